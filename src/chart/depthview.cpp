#include "chart/depthview.h"

#include "chart/chartgraph.h"
#include "chart/chartmodel.h"

#include <cmath>

namespace {

// The screen points of a series, thinned to what a pixel column can show: per column the first,
// the lowest, the highest and the last point, in their order along the line.
QVector<QPointF> columnPoints(const ChartGraph &graph)
{
    const QCPAxis *keyAxis = graph.keyAxis();
    const QCPAxis *valueAxis = graph.valueAxis();
    QVector<QPointF> out;
    const auto data = graph.data();
    if (data->isEmpty())
        return out;
    // One column beyond each side, so lines leaving the view are drawn up to its edge.
    const QCPRange range = keyAxis->range();
    auto begin = data->findBegin(range.lower, true);
    auto end = data->findEnd(range.upper, true);
    out.reserve(
            int(std::min<qsizetype>(end - begin, 4 * qsizetype(keyAxis->axisRect()->width()) + 8)));

    int column = std::numeric_limits<int>::min();
    QPointF first, low, high, last;
    int lowAt = 0, highAt = 0, count = 0;
    auto flush = [&] {
        if (count == 0)
            return;
        out.append(first);
        if (count > 1) {
            // Low and high in the order they came.
            if (lowAt <= highAt) {
                out.append(low);
                out.append(high);
            } else {
                out.append(high);
                out.append(low);
            }
            out.append(last);
        }
    };
    int index = 0;
    for (auto it = begin; it != end; ++it, ++index) {
        if (!std::isfinite(it->key) || !std::isfinite(it->value))
            continue;
        const QPointF p(keyAxis->coordToPixel(it->key), valueAxis->coordToPixel(it->value));
        const int c = int(std::floor(p.x()));
        if (c != column) {
            flush();
            column = c;
            first = low = high = last = p;
            lowAt = highAt = index;
            count = 1;
            continue;
        }
        ++count;
        last = p;
        if (p.y() > low.y()) { // screen y grows downwards
            low = p;
            lowAt = index;
        }
        if (p.y() < high.y()) {
            high = p;
            highAt = index;
        }
    }
    flush();
    return out;
}

} // namespace

DepthView::DepthView(QCustomPlot *plot, const ChartModel &model, QList<ChartGraph *> graphsInOrder)
    : QCPLayerable(plot, QStringLiteral("main")), m_model(model), m_graphs(std::move(graphsInOrder))
{ }

int DepthView::depthFor(const QSize &chartSize)
{
    return qBound(8, int(std::lround(std::min(chartSize.width(), chartSize.height()) * 0.06)), 40);
}

void DepthView::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    applyAntialiasingHint(painter, true, QCP::aeOther);
}

void DepthView::draw(QCPPainter *painter)
{
    if (!m_model.view3D || m_graphs.isEmpty())
        return;
    const QRect front = m_graphs.first()->keyAxis()->axisRect()->rect();
    const int depth = depthFor(mParentPlot->viewport().size());
    drawWalls(painter, front, depth);

    QList<const ChartGraph *> shown;
    for (const ChartGraph *g : m_graphs)
        if (g->series().active)
            shown.append(g);
    if (shown.isEmpty())
        return;
    const double slice = double(depth) / shown.size();
    // The box the data lives in: the front plane swept back to the back wall.
    painter->setClipRect(front.adjusted(0, -depth, depth, 0));
    for (int k = int(shown.size()) - 1; k >= 0; --k)
        drawRibbon(painter, *shown[k], k * slice, slice);
}

void DepthView::drawWalls(QCPPainter *painter, const QRect &front, int depth) const
{
    const QColor silver(192, 192, 192);
    const QPointF back(depth, -depth);
    const QPointF tl = front.topLeft(), bl = front.bottomLeft(), br = front.bottomRight();
    painter->setPen(QPen(silver.darker(140), 1));

    painter->setBrush(Qt::NoBrush); // the back wall is not filled
    painter->drawRect(QRectF(front).translated(back));

    painter->setBrush(silver);
    const QPointF leftWall[] = {tl, tl + back, bl + back, bl};
    painter->drawPolygon(leftWall, 4);
    const QPointF floor[] = {bl, bl + back, br + back, br};
    painter->drawPolygon(floor, 4);
}

void DepthView::drawRibbon(QCPPainter *painter, const ChartGraph &graph, double offset,
                           double thickness) const
{
    const QVector<QPointF> pts = columnPoints(graph);
    if (pts.isEmpty())
        return;
    const QPointF near(offset, -offset);
    const QPointF far(offset + thickness, -(offset + thickness));
    const QColor color = graph.pen().color();
    const QColor edge = color.darker(150);
    const bool dotted = graph.pen().style() != Qt::SolidLine;

    // Faces that rise are turned away from the light and drawn a little darker.
    QColor face = color;
    if (dotted)
        face.setAlpha(110);
    const QColor shaded = face.darker(115);
    // The faces meet edge to edge; smoothing them only costs time (the edges drawn after are
    // smoothed).
    painter->setPen(Qt::NoPen);
    painter->setAntialiasing(false);
    for (int i = 0; i + 1 < pts.size(); ++i) {
        const QPointF a = pts[i] + near, b = pts[i + 1] + near;
        const QPointF quad[] = {a, b, pts[i + 1] + far, pts[i] + far};
        painter->setBrush(b.y() < a.y() ? shaded : face);
        painter->drawConvexPolygon(quad, 4);
    }

    painter->setAntialiasing(true);

    // The back edge, thin, so the ribbon reads as a solid band.
    QPolygonF backLine;
    backLine.reserve(pts.size());
    for (const QPointF &p : pts)
        backLine.append(p + far);
    painter->setPen(QPen(edge, 0.6));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(backLine);

    // The front edge, so the line reads as clearly as in the flat chart.
    QPen front = graph.pen();
    front.setColor(edge);
    front.setWidthF(qMax(1.0, front.widthF()));
    painter->setPen(front);
    painter->setBrush(Qt::NoBrush);
    QPolygonF line;
    line.reserve(pts.size());
    for (const QPointF &p : pts)
        line.append(p + near);
    painter->drawPolyline(line);

    if (graph.series().pointerVisible && !graph.scatterStyle().isNone()) {
        const QCPScatterStyle marker = graph.scatterStyle();
        marker.applyTo(painter, graph.pen());
        const int step = graph.scatterSkip() + 1;
        for (int i = 0; i < line.size(); i += step)
            marker.drawShape(painter, line[i]);
    }
}
