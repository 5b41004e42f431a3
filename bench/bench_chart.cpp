// The chart's cost on a long table: the table-to-points pass with a full redraw, the pass alone,
// and a bare parse of the same lines (cut at tabs, strtod every cell) to compare the pass with.
#include "chartbuilder.h"
#include "chartmodel.h"
#include "chartview.h"
#include "chartwidget.h"
#include "regionalsettings.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kRows = 10000;

QString hms(int seconds)
{
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60,
                             seconds % 60);
}

// A long run of 400 m splits around 1:40 each, as Insert writes them.
const QStringList &table()
{
    static const QStringList lines = [] {
        QStringList out {QStringLiteral(
                "#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed")};
        out.reserve(kRows + 1);
        int total = 0;
        for (int i = 1; i <= kRows; ++i) {
            const int split = 95 + (i * 7) % 13;
            total += split;
            const double km = 0.4, totalKm = 0.4 * i;
            out.append(QStringList {
                    QString::number(i), hms(split), QStringLiteral("400.00"), hms(int(split / km)),
                    QString::number(km / (split / 3600.0), 'f', 2), hms(total),
                    QString::number(i * 400) + QStringLiteral(".00"), hms(int(total / totalKm)),
                    QString::number(totalKm / (total / 3600.0), 'f', 2)}
                               .join(QLatin1Char('\t')));
        }
        return out;
    }();
    return lines;
}

void BM_RebuildChartAndReplot(benchmark::State &state)
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartWidget chart(rs);
    chart.resize(415, 326);
    chartview::apply3DButton(chart.model(), state.range(0) != 0);
    chart.show();
    chartbuilder::StatusTexts panels;
    for (auto _ : state) {
        chartbuilder::rebuildChart(chart.model(), table(), DisplayMode::Pace, kRows, rs, panels);
        chart.refresh();
        chart.replot(QCustomPlot::rpImmediateRefresh);
    }
    if (chart.model().series(SeriesId::Series3).count() != kRows)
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
    chartbuilder::StatusTexts panels;
    for (auto _ : state) {
        chartbuilder::rebuildChart(model, table(), DisplayMode::Pace, kRows, rs, panels);
        benchmark::DoNotOptimize(model.series(SeriesId::Series4).count());
    }
    if (model.series(SeriesId::Series3).count() != kRows)
        state.SkipWithError("rows were not read");
}
BENCHMARK(BM_RebuildChartModelPass)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

// The least any reader must do: find the tabs and turn every cell's text into a number.
void BM_BareParseBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        double sum = 0;
        const QStringList &lines = table();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringView line = lines.at(i);
            char buffer[64];
            qsizetype start = 0;
            while (start <= line.size()) {
                qsizetype end = line.indexOf(QLatin1Char('\t'), start);
                if (end < 0)
                    end = line.size();
                const QStringView cell = line.mid(start, end - start);
                const qsizetype n = std::min<qsizetype>(cell.size(), sizeof buffer - 1);
                for (qsizetype k = 0; k < n; ++k)
                    buffer[k] = char(cell[k].unicode());
                buffer[n] = 0;
                sum += std::strtod(buffer, nullptr);
                start = end + 1;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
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
