#include "chart/chartgraph.h"

#include "chart/chartseries.h"
#include "chart/chartwidget.h"

#include <algorithm>
#include <cmath>
#include <vector>

ChartGraph::ChartGraph(QCPAxis *keyAxis, QCPAxis *valueAxis, ChartSeries &series)
    : QCPGraph(keyAxis, valueAxis), m_series(series)
{
    setObjectName(series.objectName);
    setName(series.title);
}

QString ChartGraph::title() const
{
    return m_series.title;
}

void ChartGraph::setTitle(const QString &title)
{
    m_series.title = title;
    setName(title);
    if (auto *chart = qobject_cast<ChartWidget *>(mParentPlot))
        chart->requestReplot();
    else if (mParentPlot)
        mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

QString ChartGraph::valueFormat() const
{
    return m_series.valueFormat;
}

void ChartGraph::setValueFormat(const QString &format)
{
    m_series.valueFormat = format;
}

void ChartGraph::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    QPen pen = mPen;
    pen.setColor(m_legendColor);
    // Thin pens are widened for the legend only: 1 becomes 1.5, while 2 stays.
    pen.setWidthF(qMax(pen.widthF(), 1.5));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
    if (!mScatterStyle.isNone()) {
        QCPScatterStyle marker = mScatterStyle;
        marker.setPen(QPen(m_legendColor));
        marker.setBrush(QBrush(m_legendColor));
        marker.applyTo(painter, QPen(m_legendColor));
        marker.drawShape(painter, rect.center());
    }
}

bool ChartGraph::crowded(const QVector<QPointF> &lines, double columns)
{
    if (lines.size() > columns + 2)
        return true;
    // The pixels a polyline through the points would stroke, against the columns it covers.
    double length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const double step = std::max(std::fabs(lines[i].x() - lines[i - 1].x()),
                                     std::fabs(lines[i].y() - lines[i - 1].y()));
        if (std::isfinite(step))
            length += step;
    }
    return length > kCrowdedPixelsPerColumn * columns;
}

void ChartGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0 || lines.size() < 2)
        return;
    const double columns = std::fabs(lines.constLast().x() - lines.constFirst().x()) + 1;
    if (painter->modes().testFlag(QCPPainter::pmVectorized) || pen.style() != Qt::SolidLine
        || pen.widthF() > 1 || !crowded(lines, columns)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    // Crowded: the line runs up and down its pixel columns many times over (more points than
    // columns, of which the adaptive sampling left up to four a column, or fewer points each
    // far above or below the one before, as a long run's split paces are), and a polyline
    // strokes every pixel on the way, blended. What the eye sees is the span of each column the
    // line passes through, from the highest to the lowest place it reaches there, the stretch
    // on to the next column's first point counted half to each; drawn as that, each pixel is
    // written once.
    struct Span
    {
        double column;
        double low; // in screen y, which grows downwards: low is the upper end
        double high;
        bool startsPiece; // the first column after a gap in the data (or of the line)
    };
    std::vector<Span> spans;
    spans.reserve(std::size_t(columns) + 4);
    bool afterGap = true;
    // The screen's pixel rows and columns: QCustomPlot's coordinates put a pixel's centre on
    // the whole number while it smooths (as it does when it draws the line itself).
    const auto pixelOf = [](double v) {
        return std::floor(v + 0.5);
    };
    // Where the line reaches in column c between screen y a and b.
    const auto reach = [&](double c, double a, double b) {
        if (spans.empty() || afterGap || spans.back().column != c) {
            spans.push_back({c, std::min(a, b), std::max(a, b), afterGap});
            afterGap = false;
            return;
        }
        Span &s = spans.back();
        s.low = std::min(s.low, std::min(a, b));
        s.high = std::max(s.high, std::max(a, b));
    };
    bool havePrevious = false;
    QPointF previous;
    for (const QPointF &p : lines) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            // A gap in the data: the line stops and starts again after it.
            havePrevious = false;
            afterGap = true;
            continue;
        }
        if (!havePrevious) {
            reach(pixelOf(p.x()), p.y(), p.y());
        } else {
            // The stretch from the previous point, column by column: the keys are sorted, so
            // it runs left to right.
            const QPointF a = previous.x() <= p.x() ? previous : p;
            const QPointF b = previous.x() <= p.x() ? p : previous;
            const double width = b.x() - a.x();
            const auto yAt = [&](double x) {
                return width > 0 ? a.y() + (b.y() - a.y()) * (x - a.x()) / width : b.y();
            };
            for (double c = pixelOf(a.x()); c <= pixelOf(b.x()); ++c) {
                const double from = std::max(a.x(), c - 0.5);
                const double to = std::min(b.x(), c + 0.5);
                reach(c, width > 0 ? yAt(from) : a.y(), width > 0 ? yAt(to) : b.y());
            }
        }
        previous = p;
        havePrevious = true;
    }
    double length = 0; // the pixels the spans cover
    double steps = 0; // how far their ends move from one column to the next
    for (std::size_t i = 0; i < spans.size(); ++i) {
        length += spans[i].high - spans[i].low + 1;
        if (i > 0 && !spans[i].startsPiece)
            steps += std::fabs(spans[i].low - spans[i - 1].low)
                    + std::fabs(spans[i].high - spans[i - 1].high);
    }

    // Unsmoothed, QCustomPlot's coordinates are the device's: pixel c runs from c to c + 1.
    applyDefaultAntialiasingHint(painter);
    painter->setAntialiasing(false);
    // A tall band whose ends move little from column to column (a long run's noisy splits
    // seen whole) is filled as one area, row by row; spans whose ends jump about are cheaper
    // as one vertical stroke each, since a filled area pays for every edge on every row.
    if (length > 4 * steps) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(pen.color());
        QVector<QPointF> area;
        area.reserve(int(4 * spans.size()) + 4);
        std::size_t first = 0;
        for (std::size_t i = 0; i <= spans.size(); ++i) {
            if (i < spans.size() && (i == first || !spans[i].startsPiece))
                continue;
            // Spans [first, i) are one piece: along the upper ends, back along the lower,
            // around the whole pixels they reach, so a flat stretch is still a line one pixel
            // high.
            area.clear();
            for (std::size_t k = first; k < i; ++k) {
                area.append(QPointF(spans[k].column, pixelOf(spans[k].low)));
                area.append(QPointF(spans[k].column + 1, pixelOf(spans[k].low)));
            }
            for (std::size_t k = i; k-- > first;) {
                area.append(QPointF(spans[k].column + 1, pixelOf(spans[k].high) + 1));
                area.append(QPointF(spans[k].column, pixelOf(spans[k].high) + 1));
            }
            if (!area.isEmpty())
                painter->drawPolygon(area.constData(), int(area.size()));
            first = i;
        }
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pen);
        return;
    }
    QVector<QLineF> strokes;
    strokes.reserve(int(spans.size()));
    for (const Span &s : spans)
        strokes.append(QLineF(s.column + 0.5, pixelOf(s.low) + 0.5, s.column + 0.5,
                              pixelOf(s.high) + 0.5));
    painter->drawLines(strokes);
}

void ChartGraph::takePoints(const ChartSeries &series)
{
    // The model keeps ascending x with ties in the order added; handing the points over as
    // already sorted keeps exactly that order (QCustomPlot's own sort is not stable).
    QVector<QCPGraphData> points(series.count());
    for (int i = 0; i < series.count(); ++i)
        points[i] = QCPGraphData(series.point(i).x, series.point(i).y);
    mDataContainer->set(points, true);
    m_blocks.clear();
    m_summarized = 0;
}

void ChartGraph::takePointsFrom(const ChartSeries &series, int from)
{
    // The container's own add puts a point whose key is not below the last one on the end,
    // as the model does.
    for (int i = from; i < series.count(); ++i)
        mDataContainer->add(QCPGraphData(series.point(i).x, series.point(i).y));
}

void ChartGraph::summarize() const
{
    const int n = mDataContainer->size();
    const QCPGraphData *data = n > 0 ? &*mDataContainer->constBegin() : nullptr;
    // Points only ever go on the end; anything else (fewer points, another array after a
    // set) is summarized again from the first point. An append that moved the array does too,
    // as seldom as the array grows.
    if (n < m_summarized || data != m_summaryOf) {
        m_summarized = 0;
        m_summaryOf = data;
    }
    // The whole blocks stay; a last one that was partial is made again.
    const int from = m_summarized - m_summarized % kBlock;
    m_blocks.resize(std::size_t(from / kBlock));
    for (int start = from; start < n; start += kBlock) {
        Block b {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                 -1, -1};
        const int stop = std::min(n, start + kBlock);
        for (int i = start; i < stop; ++i) {
            const double v = data[i].value;
            if (!std::isfinite(v))
                continue;
            if (b.lowAt < 0 || v < b.low) {
                b.low = v;
                b.lowAt = i;
            }
            if (b.highAt < 0 || v > b.high) {
                b.high = v;
                b.highAt = i;
            }
        }
        m_blocks.push_back(b);
    }
    m_summarized = n;
}

bool ChartGraph::lowAndHigh(int from, int to, int &lowAt, int &highAt) const
{
    const QCPGraphData *data = m_summaryOf;
    lowAt = highAt = -1;
    const auto takePoint = [&](int i) {
        const double v = data[i].value;
        if (!std::isfinite(v))
            return;
        if (lowAt < 0 || v < data[lowAt].value)
            lowAt = i;
        if (highAt < 0 || v > data[highAt].value)
            highAt = i;
    };
    int i = from;
    for (; i < to && i % kBlock != 0; ++i)
        takePoint(i);
    for (; i + kBlock <= to; i += kBlock) {
        const Block &b = m_blocks[std::size_t(i / kBlock)];
        if (b.lowAt < 0)
            continue;
        if (lowAt < 0 || b.low < data[lowAt].value)
            lowAt = b.lowAt;
        if (highAt < 0 || b.high > data[highAt].value)
            highAt = b.highAt;
    }
    for (; i < to; ++i)
        takePoint(i);
    return lowAt >= 0;
}

void ChartGraph::getOptimizedLineData(QVector<QCPGraphData> *lineData,
                                      const QCPGraphDataContainer::const_iterator &begin,
                                      const QCPGraphDataContainer::const_iterator &end) const
{
    const QCPAxis *keyAxis = mKeyAxis.data();
    const int count = int(end - begin);
    if (!lineData || !keyAxis || !mAdaptiveSampling || count < 2
        || keyAxis->scaleType() != QCPAxis::stLinear) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    const double firstPixel = keyAxis->coordToPixel(begin->key);
    const double lastPixel = keyAxis->coordToPixel((end - 1)->key);
    const double columns = std::fabs(lastPixel - firstPixel) + 1;
    if (!std::isfinite(columns) || count <= 2 * columns + 2) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    summarize();
    const QCPGraphData *data = m_summaryOf;
    const int first = int(begin - mDataContainer->constBegin());
    const int last = first + count; // one past
    lineData->clear();
    lineData->reserve(int(4 * columns) + 8);
    // Column by column along the keys: the points of a column are those whose pixel rounds
    // down to it; its end is found by halving, as the keys are sorted.
    const bool reversed = keyAxis->rangeReversed();
    int at = first;
    while (at < last) {
        const double pixel = std::floor(keyAxis->coordToPixel(data[at].key) + 0.5);
        // The key where the next column begins.
        const double bound = keyAxis->pixelToCoord(reversed ? pixel - 0.5 : pixel + 0.5);
        int stop =
                int(std::lower_bound(data + at + 1, data + last, bound,
                                     [](const QCPGraphData &d, double key) { return d.key < key; })
                    - data);
        // Rounding at the bound: a point that still maps into this column stays in it.
        while (stop < last && std::floor(keyAxis->coordToPixel(data[stop].key) + 0.5) == pixel)
            ++stop;
        lineData->append(data[at]);
        if (stop - at > 2) {
            int lowAt = 0, highAt = 0;
            if (lowAndHigh(at + 1, stop - 1, lowAt, highAt)) {
                lineData->append(data[std::min(lowAt, highAt)]);
                if (highAt != lowAt)
                    lineData->append(data[std::max(lowAt, highAt)]);
            }
        }
        if (stop - at > 1)
            lineData->append(data[stop - 1]);
        at = stop;
    }
}

void ChartGraph::drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                                 const QCPScatterStyle &style) const
{
    applyScattersAntialiasingHint(painter);
    // Only where a copy lands on whole pixels as drawn: no scaling, no rotation.
    if (scatters.size() < kStampedMarkers || style.isNone()
        || style.shape() == QCPScatterStyle::ssPixmap
        || painter->modes().testFlag(QCPPainter::pmVectorized)
        || painter->transform().type() > QTransform::TxTranslate) {
        QCPGraph::drawScatterPlot(painter, scatters, style);
        return;
    }
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    const QPen pen = style.isPenDefined() ? style.pen() : mPen;
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                .arg(int(style.shape()))
                                .arg(style.size())
                                .arg(pen.color().rgba())
                                .arg(pen.widthF())
                                .arg(style.brush().color().rgba())
                                .arg(smooth);
    // Room for the marker and its outline all round; the centre on a pixel's centre.
    const int side = (int(std::ceil(style.size() + pen.widthF())) + 4) | 1;
    const double centre = side / 2;
    if (key != m_stampKey) {
        m_stamp = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        m_stamp.fill(Qt::transparent);
        QCPPainter stamp(&m_stamp);
        stamp.setAntialiasing(smooth);
        style.applyTo(&stamp, mPen);
        style.drawShape(&stamp, centre, centre);
        stamp.end();
        m_stampKey = key;
    }
    // Each copy goes where its centre pixel holds the marker's centre: the stamp's centre is
    // a pixel's middle when smoothed (QCustomPlot's coordinates then put pixel centres on whole
    // numbers), else a pixel's corner.
    const QTransform toDevice = painter->transform();
    const double bias = smooth ? 0.0 : 0.5;
    painter->save();
    painter->resetTransform();
    for (const QPointF &p : scatters) {
        const QPointF at = toDevice.map(p);
        painter->drawImage(QPoint(int(std::floor(at.x() + bias)) - int(centre),
                                  int(std::floor(at.y() + bias)) - int(centre)),
                           m_stamp);
    }
    painter->restore();
}

void ChartGraph::getOptimizedScatterData(QVector<QCPGraphData> *scatterData,
                                         QCPGraphDataContainer::const_iterator begin,
                                         QCPGraphDataContainer::const_iterator end) const
{
    if (!scatterData || mScatterSkip <= 0) {
        QCPGraph::getOptimizedScatterData(scatterData, begin, end);
        return;
    }
    // Every (skip + 1)-th point counted from the first of all, as without sampling.
    const int modulo = mScatterSkip + 1;
    const int from = int(begin - mDataContainer->constBegin());
    const int to = int(end - mDataContainer->constBegin());
    const int start = from + (modulo - from % modulo) % modulo;
    scatterData->clear();
    scatterData->reserve((to - start) / modulo + 1);
    for (int i = start; i < to; i += modulo)
        scatterData->append(*(mDataContainer->constBegin() + i));
}
