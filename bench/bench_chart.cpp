// The chart's cost on a long table: the window's RebuildChart with a full redraw, the
// table-to-points pass alone, and a bare parse of the same lines (cut at tabs, std::from_chars
// on every cell) to compare the pass with.
#include "benchtables.h"
#include "chart/chartbuilder.h"
#include "chart/chartmodel.h"
#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "chart/runsummary.h"
#include "fakeplatform.h"
#include "shell/tform1.h"
#include "split/linestore.h"
#include "split/regionalsettings.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;

const QStringList &table()
{
    return benchtables::table(kRows);
}

// RebuildChart of the real window, after a hand edit of the first row (so every point is made
// again from the rows the window holds), and the chart drawn at once.
void BM_RebuildChartAndReplot(benchmark::State &state)
{
    FakePlatform platform;
    const RegionalSettings rs = RegionalSettings::withPoint();
    TForm1 form(platform, rs);
    form.show();
    QApplication::processEvents();
    form.splitTable().setLines(table());
    if (state.range(0) != 0) {
        form.SpeedButton7->setChecked(true);
        form.SpeedButton7Click();
    }
    QApplication::processEvents();
    ChartWidget &chart = *form.chart();
    QTextDocument *doc = form.RichEdit1->document();
    int edit = 0;
    for (auto _ : state) {
        // The first row's number retyped as another: the rows change from line 1 on.
        QTextCursor cursor(doc->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        cursor.insertText((++edit & 1) ? QStringLiteral("3") : QStringLiteral("2"));
        form.RebuildChart();
        chart.replot(QCustomPlot::rpImmediateRefresh);
    }
    if (chart.model().series(mainseries::CurrentSplit).count() != kRows)
        state.SkipWithError("rows were not read");
    state.counters["rows"] = kRows;
}
// Argument: 0 flat, 1 in 3-D.
BENCHMARK(BM_RebuildChartAndReplot)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

void BM_RebuildChartModelPass(benchmark::State &state)
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartModel model;
    runsummary::Panels panels;
    for (auto _ : state) {
        if (const std::optional<splittable::Row> last =
                    chartbuilder::rebuildChart(model, table(), DisplayMode::Pace, kRows, rs))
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
    const std::vector<std::string> lines = benchtables::utf8Lines(table());
    for (auto _ : state)
        benchmark::DoNotOptimize(benchtables::bareParse(lines));
}
BENCHMARK(BM_BareParseBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
