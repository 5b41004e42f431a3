/*
 * Paints a chart widget into a report band. The takeOver methods copy settings from another chart
 * into the inner one, and draw then converts the control's millimetres to device pixels and
 * renders there. The inner chart is held by reference, so it must outlive this control.
 */
#include "report/reportchart.h"

#include "chart/chartwidget.h"

ReportChart::ReportChart(QString name, ChartWidget &inner)
    : ReportControl(std::move(name)), m_chart(inner)
{ }

void ReportChart::draw(const ReportCanvas &canvas)
{
    const QRectF box = canvas.toDevice(left, top, width, height);
    // The takeOver methods only set values and ask for no redraw, so the chart is refreshed at
    // each drawing.
    m_chart.refresh();
    // Rounds outwards to whole pixels: 10.4 to 20.6 becomes 10 to 21.
    m_chart.render(canvas.painter, box.toAlignedRect());
}

void ReportChart::takeOverTitle(const ChartWidget &from)
{
    m_chart.model().title = from.model().title;
    m_chart.model().titleVisible = from.model().titleVisible;
}

void ReportChart::takeOverAxis(AxisId axis, const ChartWidget &from)
{
    ChartModel &to = m_chart.model();
    to.zoom().axis(axis) = from.model().zoom().axis(axis);
    // The title is copied for the right and bottom axes only.
    if (axis == AxisId::Right)
        to.rightAxisTitle = from.model().rightAxisTitle;
    else if (axis == AxisId::Bottom)
        to.bottomAxisTitle = from.model().bottomAxisTitle;

    const QCPAxis *source = from.qcpAxis(axis);
    QCPAxis *target = m_chart.qcpAxis(axis);
    target->setVisible(source->visible());
    target->setLabelFont(source->labelFont());
    target->setLabelColor(source->labelColor());
    target->setTickLabelFont(source->tickLabelFont());
    target->setTickLabelColor(source->tickLabelColor());
    target->setBasePen(source->basePen());
    target->setTickPen(source->tickPen());
    target->setSubTickPen(source->subTickPen());
    target->setSubTicks(source->subTicks());
    target->grid()->setVisible(source->grid()->visible());
    target->grid()->setPen(source->grid()->pen());
}

void ReportChart::takeOverLegend(const ChartWidget &from)
{
    QCPLegend *target = m_chart.legend;
    const QCPLegend *source = from.legend;
    target->setVisible(source->visible());
    target->setFont(source->font());
    target->setTextColor(source->textColor());
    target->setBorderPen(source->borderPen());
    target->setBrush(source->brush());
    target->setIconSize(source->iconSize());
}
