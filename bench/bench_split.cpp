// The table's core paths against the cheapest conceivable reading of the same lines.
//
// Every benchmark runs at 1,000, 10,000 and 100,000 rows and reports its time per row
// (per_row). BM_Baseline splits the same lines at tabs and parses each cell with
// std::from_chars, on UTF-8 std::strings: nothing real can be much cheaper. BM_RtfSave writes
// the file as Save does (the RTF, then the write through the save file that replaces the old
// one), beside BM_PlainWrite, the same lines written to a file as bare UTF-8. After the run a
// summary gives each benchmark's time per row as a multiple of the baseline's at the same size.
#include "benchmain.h"
#include "benchtables.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/regionalsettings.h"
#include "split/runningstate.h"
#include "split/splitfile.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "split/units.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using benchtables::settings;
using benchtables::table;

void perRow(benchmark::State &state, int rows)
{
    state.SetItemsProcessed(state.iterations() * rows);
    // Seconds per row, shown with an SI prefix ("650ns").
    state.counters["per_row"] = benchmark::Counter(double(rows),
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}

void BM_Baseline(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const std::vector<std::string> lines = benchtables::utf8Lines(table(rows));
    for (auto _ : state)
        benchmark::DoNotOptimize(benchtables::bareParse(lines));
    perRow(state, rows);
}

void BM_ReadRow(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QStringList &lines = table(rows);
    const RegionalSettings &rs = settings();
    for (auto _ : state) {
        double sum = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (const auto row = splittable::readRow(lines.at(i), splittable::kChartCells, rs))
                sum += row->totalDistance;
        }
        benchmark::DoNotOptimize(sum);
    }
    perRow(state, rows);
}

void BM_Update(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QStringList &lines = table(rows);
    MemoryLineStore store;
    MemoryEntryFields fields;
    RunningState running;
    SplitRecorder recorder(store, fields, running, settings(), benchtables::english());
    for (auto _ : state) {
        store.setLines(lines); // shares the list: no copy until Update writes
        recorder.update(units::SpeedUnit::Kmt);
        benchmark::DoNotOptimize(running.SplitCount);
    }
    // Past 24 hours the total time cells wrap, and a row whose wrapped total reads 00:00:00 is
    // rightly skipped; any more than a few skipped would mean the rows were not read at all.
    if (running.SplitCount < rows - rows / 100)
        state.SkipWithError("Update did not count the rows");
    perRow(state, rows);
}

void BM_RtfSave(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QStringList &lines = table(rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    for (auto _ : state)
        splitfile::save(path, lines);
    if (QFileInfo(path).size() == 0)
        state.SkipWithError("nothing was written");
    perRow(state, rows);
}

void BM_PlainWrite(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QStringList &lines = table(rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    for (auto _ : state) {
        if (!benchtables::writePlain(path, lines)) {
            state.SkipWithError("cannot write");
            break;
        }
    }
    perRow(state, rows);
}

void BM_RtfOpen(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray rtf = splitfile::toRtf(table(rows));
    for (auto _ : state) {
        const QStringList lines = splitfile::decode(rtf);
        benchmark::DoNotOptimize(lines.constData());
    }
    if (splitfile::decode(rtf) != table(rows))
        state.SkipWithError("the RTF did not read back");
    perRow(state, rows);
}

#define SPLIT_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Baseline) SPLIT_SIZES;
BENCHMARK(BM_ReadRow) SPLIT_SIZES;
BENCHMARK(BM_Update) SPLIT_SIZES;
BENCHMARK(BM_RtfSave) SPLIT_SIZES;
BENCHMARK(BM_PlainWrite) SPLIT_SIZES;
BENCHMARK(BM_RtfOpen) SPLIT_SIZES;

// Prints the usual table, then each benchmark's time per row over the baseline's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string family = name.substr(0, slash);
            const long rows = std::atol(name.c_str() + slash + 1);
            const auto counter = run.counters.find("per_row");
            if (counter == run.counters.end())
                continue;
            // With repetitions, the fastest: on a shared machine the others measure the load.
            const double ns = counter->second.value * 1e9;
            auto &slot = m_perRow[family];
            if (!slot.count(rows) || ns < slot[rows])
                slot[rows] = ns;
            if (std::find(m_order.begin(), m_order.end(), family) == m_order.end())
                m_order.push_back(family);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto base = m_perRow.find("BM_Baseline");
        if (base == m_perRow.end())
            return;
        std::printf("\n%-12s %8s %12s %12s %8s\n", "benchmark", "rows", "ns/row", "base ns/row",
                    "ratio");
        for (const std::string &family : m_order) {
            for (const auto &[rows, ns] : m_perRow[family]) {
                const auto b = base->second.find(rows);
                if (b == base->second.end())
                    continue;
                std::printf("%-12s %8ld %12.1f %12.1f %8.2f\n", family.c_str(), rows, ns, b->second,
                            ns / b->second);
            }
        }
    }

private:
    std::map<std::string, std::map<long, double>> m_perRow;
    std::vector<std::string> m_order;
};

} // namespace

int main(int argc, char **argv)
{
    const benchmain::TemporaryHome home;
    return benchmain::run<RatioReporter>(argc, argv);
}
