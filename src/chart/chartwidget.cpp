#include "chart/chartwidget.h"

#include "chart/chartgraph.h"
#include "chart/chartticker.h"
#include "chart/depthview.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QBuffer>
#include <QImage>
#include <QPicture>
#include <QPrinter>
#include <cmath>

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;
constexpr int kZoomMilliseconds = 200;
constexpr int kMarkerHalfSizeScale = 2; // marker size in the model is half the width

QColor toQColor(ChartColor c)
{
    return QColor(chartRed(c), chartGreen(c), chartBlue(c));
}

QCPScatterStyle::ScatterShape shapeOf(ChartSeries::Marker m)
{
    switch (m) {
    case ChartSeries::Marker::Triangle:
        return QCPScatterStyle::ssTriangle;
    case ChartSeries::Marker::Rectangle:
        return QCPScatterStyle::ssSquare;
    case ChartSeries::Marker::Circle:
        return QCPScatterStyle::ssDisc;
    case ChartSeries::Marker::None:
        break;
    }
    return QCPScatterStyle::ssNone;
}

// The chart's white, drawn first into the layers' buffer: with every pixel of the buffer
// opaque, a paint copies it to the screen instead of blending it over a white fill.
class OpaqueBackground final : public QCPLayerable
{
public:
    explicit OpaqueBackground(QCustomPlot *plot) : QCPLayerable(plot, QStringLiteral("background"))
    {
        moveToLayer(layer(), true);
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        applyAntialiasingHint(painter, false, QCP::aeNone);
    }
    void draw(QCPPainter *painter) override
    {
        painter->fillRect(mParentPlot->viewport(), Qt::white);
    }
};

// The graphs draw the points in the colour the points carry; a series' points all share one.
QColor pointColor(const ChartSeries &s)
{
    return toQColor(s.isEmpty() ? s.color : s.point(0).color);
}

} // namespace

ChartWidget::ChartWidget(const RegionalSettings &rs, QWidget *parent)
    : ChartWidget(rs, ChartModel(), parent)
{ }

ChartWidget::ChartWidget(const RegionalSettings &rs, ChartModel model, QWidget *parent)
    : QCustomPlot(parent), m_model(std::move(model)), m_rs(rs)
{
    // QCustomPlot queues a first replot as it is made, which would draw the chart before the
    // window has put anything in it; the first paint draws it instead (see requestReplot).
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    mReplotQueued = false;
    setObjectName(QStringLiteral("Chart1"));
    setBackground(Qt::white);
    setNoAntialiasingOnDrag(true);
    // One buffer for all layers: the overlay's own (it holds nothing here) would be cleared and
    // blended over the rest on every paint, a whole chart's pixels each time.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    new OpaqueBackground(this);

    // Bottom: total distance from 0, labels a distance unit apart at least, no vertical grid.
    auto bottom = QSharedPointer<ChartTicker>::create(m_rs, 3, 1.0);
    m_tickers[std::size_t(AxisId::Bottom)] = bottom.get();
    xAxis->setTicker(bottom);
    xAxis->grid()->setVisible(false);
    xAxis->setSubTicks(false);
    // Right: the current run; left: the comparison runs. Labels at least a second apart.
    auto right = QSharedPointer<ChartTicker>::create(m_rs, 2, kOneSecond);
    m_tickers[std::size_t(AxisId::Right)] = right.get();
    yAxis2->setTicker(right);
    yAxis2->setVisible(true);
    yAxis2->grid()->setVisible(true);
    yAxis2->grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
    yAxis2->setLabelFont(QFont(QStringLiteral("Comic Sans MS"), 8));
    yAxis2->setLabelColor(Qt::black);
    auto left = QSharedPointer<ChartTicker>::create(m_rs, 3, kOneSecond);
    m_tickers[std::size_t(AxisId::Left)] = left.get();
    yAxis->setTicker(left);
    yAxis->grid()->setVisible(false);
    auto top = QSharedPointer<ChartTicker>::create(m_rs, 3, 0.0);
    m_tickers[std::size_t(AxisId::Top)] = top.get();
    xAxis2->setTicker(top);
    xAxis2->setVisible(false);

    for (AxisId a : kAllAxes)
        m_tickers[std::size_t(a)]->setAxis(qcpAxis(a));

    QList<ChartGraph *> inOrder;
    for (SeriesId id : m_model.seriesOrder()) {
        ChartSeries &s = m_model.series(id);
        auto *g = new ChartGraph(xAxis, s.verticalAxis == AxisId::Right ? yAxis2 : yAxis, s);
        m_graphs[std::size_t(int(id) - 1)] = g;
        inOrder.append(g);
    }
    m_depth = new DepthView(this, m_model, inOrder);

    // The legend runs along the bottom, below the plot, one entry per shown series.
    axisRect()->insetLayout()->take(legend);
    plotLayout()->addElement(1, 0, legend);
    plotLayout()->setRowStretchFactor(1, 0.001);
    plotLayout()->setRowSpacing(2);
    legend->setVisible(true);
    legend->setFillOrder(QCPLegend::foColumnsFirst);
    legend->setIconSize(18, 9);
    legend->setBorderPen(QPen(QColor(160, 160, 160)));
    legend->setMargins(QMargins(4, 2, 4, 2));
    legend->setRowSpacing(0);
    legend->setColumnSpacing(6);
    plotLayout()->setAutoMargins(QCP::msNone);

    m_zoomAnimation.setDuration(kZoomMilliseconds);
    m_zoomAnimation.setStartValue(0.0);
    m_zoomAnimation.setEndValue(1.0);
    m_zoomAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_zoomAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const double t = v.toDouble();
        ZoomState::Ranges frame;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            frame[i].minimum =
                    m_zoomFrom[i].minimum + (m_zoomTo[i].minimum - m_zoomFrom[i].minimum) * t;
            frame[i].maximum =
                    m_zoomFrom[i].maximum + (m_zoomTo[i].maximum - m_zoomFrom[i].maximum) * t;
        }
        applyRanges(frame);
        replot(rpQueuedReplot);
    });
    connect(&m_zoomAnimation, &QVariantAnimation::finished, this, [this] {
        applyRanges(m_zoomTo);
        replot(rpQueuedReplot);
    });

    layoutFor(size());
    refresh();
    connect(this, &QCustomPlot::beforeReplot, this, [this] { m_replotBeforePaint = false; });
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setRegionalSettings(const RegionalSettings &rs)
{
    m_rs = rs;
    for (ChartTicker *t : m_tickers)
        t->setRegionalSettings(rs);
}

QCPAxis *ChartWidget::qcpAxis(AxisId axis) const
{
    switch (axis) {
    case AxisId::Left:
        return yAxis;
    case AxisId::Right:
        return yAxis2;
    case AxisId::Top:
        return xAxis2;
    case AxisId::Bottom:
        break;
    }
    return xAxis;
}

void ChartWidget::refresh()
{
    syncSeries();
    syncAxes();
    if (!isZoomAnimating())
        applyRanges(m_model.currentRanges());
    layoutFor(size());
    requestReplot();
}

void ChartWidget::requestReplot()
{
    if (!m_painted) {
        // Until the chart is first on screen, whatever changes before it gets there (the
        // series' titles, the window's first activation rebuilding it) is drawn once, by that
        // first paint.
        m_replotBeforePaint = true;
        update();
        return;
    }
    replot(rpQueuedReplot);
}

void ChartWidget::syncSeries()
{
    legend->clearItems();
    for (SeriesId id : m_model.seriesOrder()) {
        const std::size_t slot = std::size_t(int(id) - 1);
        ChartGraph *g = m_graphs[slot];
        const ChartSeries &s = m_model.series(id);
        if (m_uploaded[slot] != s.revision() || g->dataCount() != s.count())
            upload(*g, s, slot);
        const QColor color = pointColor(s);
        const Qt::PenStyle style = s.line == ChartSeries::Line::Dotted ? Qt::DotLine
                : s.line == ChartSeries::Line::Dashed                  ? Qt::DashLine
                                                                       : Qt::SolidLine;
        QPen pen(color, 1.0, style);
        g->setPen(pen);
        g->setLegendColor(toQColor(s.color));
        g->setName(s.title);
        if (s.pointerVisible && s.marker != ChartSeries::Marker::None)
            g->setScatterStyle(QCPScatterStyle(shapeOf(s.marker), QPen(color.darker(130)),
                                               QBrush(color),
                                               s.markerHalfSize * kMarkerHalfSizeScale + 1));
        else
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        // In 3-D the depth view draws the series; the graph stays for the legend.
        g->setVisible(s.active && !m_model.view3D);
        if (s.active)
            g->addToLegend();
    }
    legend->setVisible(legend->itemCount() > 0);
}

void ChartWidget::upload(ChartGraph &graph, const ChartSeries &s, std::size_t slot)
{
    const int held = graph.dataCount();
    // Only points added after all others since the last upload: a long run's Insert hands
    // over one point, not the whole run again.
    if (m_uploaded[slot] >= s.rewrittenAt() && held == m_uploadedCount[slot] && held <= s.count())
        graph.takePointsFrom(s, held);
    else
        graph.takePoints(s);
    m_uploaded[slot] = s.revision();
    m_uploadedCount[slot] = s.count();
}

void ChartWidget::syncAxes()
{
    yAxis2->setLabel(m_model.rightAxisTitle);
    xAxis->setLabel(m_model.bottomAxisTitle);
    for (AxisId a : {AxisId::Left, AxisId::Right}) {
        ChartTicker *t = m_tickers[std::size_t(a)];
        t->setKind(m_model.labelsAsTimes(a) ? ChartTicker::Kind::Times
                                            : ChartTicker::Kind::Numbers);
        bool used = false;
        for (SeriesId id : m_model.seriesOrder())
            used = used || (m_model.series(id).active && m_model.series(id).verticalAxis == a);
        t->setLabelsShown(used);
        // An axis no shown series uses stays a bare line: ticks without values say nothing.
        qcpAxis(a)->setTicks(used);
    }
}

void ChartWidget::applyRanges(const ZoomState::Ranges &ranges)
{
    for (AxisId a : kAllAxes) {
        const AxisRange &r = ranges[std::size_t(a)];
        // QCPAxis::setRange swaps reversed ends; zoom can never reverse them, so set verbatim.
        qcpAxis(a)->setRange(QCPRange(r.minimum, r.maximum));
    }
    updateScatterSkips(axisRect()->width() > 0 ? axisRect()->width() : width());
}

AxisRange ChartWidget::shownRange(AxisId axis) const
{
    const QCPRange r = qcpAxis(axis)->range();
    return {r.lower, r.upper};
}

void ChartWidget::zoomByPercent(double percent)
{
    finishZoomAnimation();
    for (AxisId a : kAllAxes)
        m_zoomFrom[std::size_t(a)] = shownRange(a);
    m_model.zoomByPercent(percent);
    m_zoomTo = m_model.currentRanges();
    m_zoomAnimation.start();
}

void ChartWidget::undoZoom()
{
    finishZoomAnimation();
    m_model.undoZoom();
    refresh();
}

bool ChartWidget::isZoomAnimating() const
{
    return m_zoomAnimation.state() == QAbstractAnimation::Running;
}

void ChartWidget::finishZoomAnimation()
{
    if (!isZoomAnimating())
        return;
    m_zoomAnimation.stop();
    applyRanges(m_zoomTo);
    replot(rpQueuedReplot);
}

void ChartWidget::updateScatterSkips(int plotWidth)
{
    // Markers closer than a few pixels only cost time: draw every k-th where they crowd.
    const QCPRange keys = xAxis->range();
    for (SeriesId id : m_model.seriesOrder()) {
        const ChartSeries &s = m_model.series(id);
        ChartGraph *g = m_graphs[std::size_t(int(id) - 1)];
        const auto &pts = s.points();
        const auto lo = std::lower_bound(pts.begin(), pts.end(), keys.lower,
                                         [](const ChartPoint &p, double x) { return p.x < x; });
        const auto hi = std::upper_bound(pts.begin(), pts.end(), keys.upper,
                                         [](double x, const ChartPoint &p) { return x < p.x; });
        const double visible = double(hi - lo);
        const double perPixel = visible * 3.0 / std::max(1, plotWidth);
        g->setScatterSkip(perPixel > 1.0 ? int(std::ceil(perPixel)) - 1 : 0);
    }
}

void ChartWidget::layoutFor(const QSize &size)
{
    // The chart's content reaches down to its bottom edge; the legend's frame keeps two pixels
    // free, since QCustomPlot clips every layer one pixel short of the bottom.
    plotLayout()->setMargins(QMargins(int(std::lround(size.width() * 0.03)),
                                      int(std::lround(size.height() * 0.03)),
                                      int(std::lround(size.width() * 0.05)), 2));

    const int depth = m_model.view3D ? DepthView::depthFor(size) : 0;
    yAxis2->setOffset(depth);
    axisRect()->setMinimumMargins(QMargins(0, depth + 2, 0, 0));

    // As many legend columns as fit across the chart.
    const int n = legend->itemCount();
    if (n > 0) {
        const QFontMetrics fm(legend->font());
        QVector<int> widths(n);
        for (int i = 0; i < n; ++i) {
            auto *item = qobject_cast<QCPPlottableLegendItem *>(legend->item(i));
            const QString text = item ? item->plottable()->name() : QString();
            widths[i] = fm.horizontalAdvance(text) + legend->iconSize().width()
                    + legend->iconTextPadding() + 7 + 7 + 1;
        }
        const int available = size.width() - plotLayout()->margins().left()
                - plotLayout()->margins().right() - 8 - 4;
        int columns = n;
        for (; columns > 1; --columns) {
            int total = (columns - 1) * legend->columnSpacing();
            for (int c = 0; c < columns; ++c) {
                int w = 0;
                for (int i = c; i < n; i += columns)
                    w = std::max(w, widths[i]);
                total += w;
            }
            if (total <= available)
                break;
        }
        legend->setWrap(columns);
        legend->setFillOrder(QCPLegend::foColumnsFirst, true);
    }
    updateScatterSkips(int(size.width() * 0.8));
}

void ChartWidget::resizeEvent(QResizeEvent *event)
{
    layoutFor(event->size());
    if (isVisible()) {
        QCustomPlot::resizeEvent(event);
        return;
    }
    // A hidden chart is laid out many times while its window is built and shown, and nobody
    // sees it: it is drawn once, at the size it has when it is first painted.
    setViewport(rect());
    m_replotBeforePaint = true;
}

void ChartWidget::paintEvent(QPaintEvent *event)
{
    m_painted = true;
    if (m_replotBeforePaint)
        replot(rpQueuedRefresh);
    if (mPaintBuffers.size() != 1) {
        QCustomPlot::paintEvent(event);
        return;
    }
    // The one buffer is opaque (its lowest layer is the white background): copied as it is.
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    mPaintBuffers.constFirst()->draw(&painter);
}

void ChartWidget::updateLayout()
{
    // The ticks are chosen from the axes' lengths before the layout, and the labels they give
    // change those lengths: a second pass spaces them for the sizes they end up with. When the
    // first pass left the plot where it was (as after an Insert), the ticks were chosen for the
    // lengths they have.
    const QRect before = axisRect()->rect();
    QCustomPlot::updateLayout();
    if (axisRect()->rect() != before || !m_laidOut)
        QCustomPlot::updateLayout();
    m_laidOut = true;
}

void ChartWidget::render(QPainter &painter, const QRect &target)
{
    if (target.isEmpty())
        return;
    // Lay the chart out as it would be on a screen of the device's physical size: the recorded
    // picture is replayed scaled by the ratio of the device's resolution to its own, so a printer
    // page gets the screen's fonts and markers at the same physical size.
    QPicture picture;
    const QPaintDevice *device = painter.device();
    const double ratioX = device ? double(device->logicalDpiX()) / picture.logicalDpiX() : 1.0;
    const double ratioY = device ? double(device->logicalDpiY()) / picture.logicalDpiY() : 1.0;
    const QSize logical(std::max(1, int(std::lround(target.width() / ratioX))),
                        std::max(1, int(std::lround(target.height() / ratioY))));
    {
        QCPPainter recorder(&picture);
        // On paper and in PDFs lines keep their width and dash pattern: left to itself the plot
        // draws one-pixel lines as hairlines, which at printer resolution lose both.
        if (device && device->devType() != QInternal::Image
            && device->devType() != QInternal::Pixmap && device->devType() != QInternal::Widget)
            recorder.setMode(QCPPainter::pmVectorized);
        layoutFor(logical);
        toPainter(&recorder, logical.width(), logical.height());
        recorder.end();
    }
    layoutFor(size());
    replot(rpQueuedReplot);

    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    // Only what the rounding of the logical size left over.
    painter.scale(target.width() / (logical.width() * ratioX),
                  target.height() / (logical.height() * ratioY));
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

void ChartWidget::saveBitmap(const QString &path, const i18n::StringLookup &lookup)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        render(painter, image.rect());
    }
    // Encoded whole first and written through the checked writer, so a failed write (a full
    // disk) leaves an existing bitmap of that name as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw UserError(fileio::cannotCreateMessage(path));
    fileio::writeFile(path, bytes, lookup);
}

QRect ChartWidget::printArea(const QSize &page)
{
    const int mx = int(std::lround(page.width() * 0.15));
    const int my = int(std::lround(page.height() * 0.15));
    return QRect(mx, my, page.width() - 2 * mx, page.height() - 2 * my);
}

void ChartWidget::print(QPrinter &printer)
{
    printer.setDocName(objectName());
    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(QStringLiteral("Printing failed: the printer could not be opened"));
    try {
        render(painter, printArea(QSize(printer.width(), printer.height())));
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end())
        throw UserError(QStringLiteral("Printing failed"));
}
