#pragma once

// What every benchmark executable shares: its reporter's output options and the run itself, and
// a console reporter that keeps the median of each case for a closing summary.

#include <benchmark/benchmark.h>

#include "temporaryhome.h"

#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchmain {

// Colours only on a terminal: the figures are often kept in a log.
inline benchmark::ConsoleReporter::OutputOptions consoleOptions()
{
    return ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                   : benchmark::ConsoleReporter::OO_Tabular;
}

// Runs the benchmarks the command line selects and reports them through `Reporter`; 1 when the
// command line holds arguments the library does not know.
template<class Reporter> int run(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter(consoleOptions());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Keeps the median of each case's repetitions, by function name and by name with arguments
// ("BM_Case" and "BM_Case/10000"), and prints summary() after the usual table.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate
                || run.aggregate_name != "median")
                continue;
            m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (!run.run_name.args.empty())
                m_medians[run.run_name.function_name + "/" + run.run_name.args] =
                        run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        summary();
    }

protected:
    virtual void summary() = 0;

    // The median of a case, in the case's time unit; -1 when it did not run.
    double median(const std::string &name) const
    {
        const auto it = m_medians.find(name);
        return it == m_medians.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace benchmain
