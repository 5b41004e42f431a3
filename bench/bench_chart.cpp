// The chart's cost on a long table, in a chart of the size the main window gives it (415 x 326
// at the window's design size, the size it has in a maximized window): the points rebuilt from
// every row of the table as after a hand edit, with the redraw, flat and in 3-D; one row's points
// added at the end as Insert adds them, with the redraw, at 1,000, 100,000 and 300,000 rows; the
// table-to-points pass alone; and a bare parse of the same lines (cut at tabs, std::from_chars
// on every cell) to compare the pass with.
#include "benchtables.h"
#include "chart/chartbuilder.h"
#include "chart/chartmodel.h"
#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "chart/runsummary.h"
#include "split/regionalsettings.h"
#include "widgetsmain.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;

// The chart's size in the main window at its design size and maximized on a 1920 x 1080
// screen.
QSize chartSize(long maximized)
{
    return maximized ? QSize(1394, 934) : QSize(415, 326);
}

// The chart alone, shown at the size of its place in the window, holding the run of `rows` rows
// in Pace mode.
struct Chart
{
    Chart(int rows, long maximized) : chart(rs)
    {
        chart.resize(chartSize(maximized));
        chart.show();
        chartbuilder::rebuildChart(chart.model(), benchtables::table(rows), DisplayMode::Pace, rows,
                                   rs);
        chart.refresh();
        chart.replot(QCustomPlot::rpImmediateRefresh);
    }
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartWidget chart;
};

// Every point made again from the table's lines and the chart drawn at once: what a hand edit
// of the first row costs. Arguments: rows; 0 flat, 1 in 3-D.
void BM_RebuildAndReplot(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Chart c(rows, 0);
    if (state.range(1) != 0) {
        chartview::apply3DButton(c.chart.model(), true);
        c.chart.refresh();
    }
    const QStringList &lines = benchtables::table(rows);
    for (auto _ : state) {
        chartbuilder::rebuildChart(c.chart.model(), lines, DisplayMode::Pace, rows, c.rs);
        c.chart.refresh();
        c.chart.replot(QCustomPlot::rpImmediateRefresh);
    }
    if (c.chart.model().series(mainseries::CurrentSplit).count() != rows)
        state.SkipWithError("rows were not read");
}
BENCHMARK(BM_RebuildAndReplot)
        ->Args({kRows, 0})
        ->Args({kRows, 1})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

// One row's points added after the others, as Insert adds them (split, total and the average
// line), and the chart drawn at once. Arguments: rows; 0 the design size, 1 maximized.
void BM_AppendAndReplot(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Chart c(rows, state.range(1));
    ChartModel &model = c.chart.model();
    ChartSeries &split = model.series(mainseries::CurrentSplit);
    ChartSeries &total = model.series(mainseries::CurrentTotal);
    ChartSeries &average = model.series(mainseries::Average);
    double x = split.points().back().x;
    const double y = split.points().back().y;
    double replotMs = 0;
    int line = rows + 1;
    for (auto _ : state) {
        x += 5;
        split.addRowPoint(x, y, line, chartcolors::Blue);
        total.addRowPoint(x, y, line, chartcolors::Red);
        ++line;
        average.clear();
        average.addPoint(0, y, QString(), chartcolors::Maroon);
        average.addPoint(x, y, QString(), chartcolors::Maroon);
        c.chart.refresh();
        c.chart.replot(QCustomPlot::rpImmediateRefresh);
        replotMs += c.chart.replotTime(false);
    }
    state.counters["replot_ms"] = benchmark::Counter(replotMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AppendAndReplot)
        ->Args({1000, 0})
        ->Args({100000, 0})
        ->Args({300000, 0})
        ->Args({1000, 1})
        ->Args({100000, 1})
        ->Args({300000, 1})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

void BM_RebuildChartModelPass(benchmark::State &state)
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    const QStringList &table = benchtables::table(kRows);
    ChartModel model;
    runsummary::Panels panels;
    for (auto _ : state) {
        if (const std::optional<splittable::Row> last =
                    chartbuilder::rebuildChart(model, table, DisplayMode::Pace, kRows, rs))
            runsummary::write(panels, *last, kRows, rs, benchtables::english());
        benchmark::DoNotOptimize(model.series(mainseries::CurrentTotal).count());
    }
    if (model.series(mainseries::CurrentSplit).count() != kRows)
        state.SkipWithError("rows were not read");
}
BENCHMARK(BM_RebuildChartModelPass)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

// The bare reading of the same lines that the split benchmarks compare their readers with.
void BM_BareParseBaseline(benchmark::State &state)
{
    const std::vector<std::string> lines = benchtables::utf8Lines(benchtables::table(kRows));
    for (auto _ : state)
        benchmark::DoNotOptimize(benchtables::bareParse(lines));
}
BENCHMARK(BM_BareParseBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

// The usual table, then the append's cost at each length beside its cost at 1,000 rows.
class AppendReporter final : public benchmain::MedianReporter
{
public:
    using MedianReporter::MedianReporter;

protected:
    void summary() override
    {
        const double base = median("BM_AppendAndReplot/1000/0");
        std::printf("\nOne row's points added and drawn, beside the same at 1,000 rows "
                    "(%.3f ms):\n",
                    base);
        for (const char *args : {"100000/0", "300000/0", "1000/1", "100000/1", "300000/1"}) {
            const double ms = median(std::string("BM_AppendAndReplot/") + args);
            if (ms > 0 && base > 0)
                std::printf("%-10s %8.3f ms  %.2fx\n", args, ms, ms / base);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    return benchmain::runWidgets<AppendReporter>(argc, argv);
}
