#include "chart/chartgraph.h"

#include "chart/chartseries.h"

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
    if (mParentPlot)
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

void ChartGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0 || lines.size() < 2)
        return;
    const double columns = std::fabs(lines.constLast().x() - lines.constFirst().x()) + 1;
    if (painter->modes().testFlag(QCPPainter::pmVectorized) || pen.style() != Qt::SolidLine
        || pen.widthF() > 1 || lines.size() <= columns + 2) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    // Dense: more points than pixel columns, so the adaptive sampling left several a column
    // (first, lowest, highest, last), and a polyline through them strokes up and down each
    // column, every pixel on the way blended. What the eye sees is the span each column
    // covers, from its lowest to its highest point and on to where the line enters the next
    // column; drawn as that, each pixel is written once.
    struct Span
    {
        double column;
        double low; // in screen y, which grows downwards: low is the upper end
        double high;
        bool startsPiece; // the first column after a gap in the data (or of the line)
    };
    std::vector<Span> spans;
    spans.reserve(std::size_t(columns) + 4);
    bool inColumn = false;
    bool afterGap = true;
    Span current {};
    double lastY = 0;
    double length = 0; // the pixels the spans cover
    double steps = 0; // how far their ends move from one column to the next
    const auto closeColumn = [&] {
        if (!inColumn)
            return;
        if (!spans.empty() && !current.startsPiece) {
            steps += std::fabs(current.low - spans.back().low)
                    + std::fabs(current.high - spans.back().high);
        }
        length += current.high - current.low + 1;
        spans.push_back(current);
    };
    for (const QPointF &p : lines) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            // A gap in the data: the line stops and starts again after it.
            closeColumn();
            inColumn = false;
            afterGap = true;
            continue;
        }
        const double c = std::floor(p.x());
        if (!inColumn || c != current.column) {
            closeColumn();
            // The stretch from the last point of the column before belongs to this one, so
            // the spans stay joined where the line rises or falls steeply.
            const double from = inColumn ? lastY : p.y();
            current = {c, std::min(from, p.y()), std::max(from, p.y()), afterGap};
            inColumn = true;
            afterGap = false;
        } else {
            current.low = std::min(current.low, p.y());
            current.high = std::max(current.high, p.y());
        }
        lastY = p.y();
    }
    closeColumn();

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
            // half a pixel beyond each, so a flat stretch is still a line one pixel high.
            area.clear();
            for (std::size_t k = first; k < i; ++k) {
                area.append(QPointF(spans[k].column, spans[k].low - 0.5));
                area.append(QPointF(spans[k].column + 1, spans[k].low - 0.5));
            }
            for (std::size_t k = i; k-- > first;) {
                area.append(QPointF(spans[k].column + 1, spans[k].high + 0.5));
                area.append(QPointF(spans[k].column, spans[k].high + 0.5));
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
        strokes.append(QLineF(s.column + 0.5, s.low, s.column + 0.5, s.high));
    painter->drawLines(strokes);
}
