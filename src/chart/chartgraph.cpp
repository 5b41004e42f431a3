/*
 * Draws one model series as a QCustomPlot graph. Title and value format live in the series, which
 * is held by reference and must outlive the graph; the graph's own name is a copy that setTitle
 * keeps in step.
 */
#include "chart/chartgraph.h"

#include "chart/chartseries.h"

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
    // A queued replot lets several renames in a row share one redraw.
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
