#pragma once

#include "chart/chartaxis.h"
#include "report/reportcontrol.h"

class ChartWidget;

// The chart holder of the report: draws its inner chart, a chart widget of its own that is never
// shown, through the chart's one drawing routine. The operations below copy settings from
// another chart into the inner chart, each as a whole.
class ReportChart final : public ReportControl
{
public:
    ReportChart(QString name, ChartWidget &inner);

    void draw(const ReportCanvas &canvas) override;

    // The chart title: its text and whether it is shown.
    void takeOverTitle(const ChartWidget &from);
    // An axis: its title, fonts, colours, visibility, grid, automatic flags and ends (a zoomed
    // axis therefore shows the same range).
    void takeOverAxis(AxisId axis, const ChartWidget &from);
    // The legend: visibility, font, colours, frame and symbol size.
    void takeOverLegend(const ChartWidget &from);

private:
    ChartWidget &m_chart;
};
