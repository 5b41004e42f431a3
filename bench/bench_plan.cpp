// Race day's arithmetic, each case beside a yardstick of the same work done bare, in the same
// run:
// - making a marathon plan in 100 m splits (422 rows written through Insert), beside a loop
//   that works out the same split ends and formats the same nine cells with the table's
//   formats, joined by tabs, with no recorder and no entry fields between;
// - the plan panel's text after an Insert into a table of 10,000 (and 100,000) rows, beside
//   the same reading of the last row, the same search of the plan and three durations put
//   together with QString::asprintf;
// - Insert in the real main window (offscreen, idle to idle) at 10,000 rows with a marathon plan
//   in 100 m splits, its panel and its series on the chart, beside the same Insert without a
//   plan.
// The summary gives each median and its ratio to its yardstick's.
#include "benchtables.h"
#include "benchwindow.h"
#include "plan/raceday.h"
#include "plan/raceplan.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/runningstate.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "widgets/maskedit.h"
#include "widgetsmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using benchtables::english;
using benchtables::settings;

constexpr double kMarathon = 42195;
constexpr double kGoalSeconds = 3 * 3600 + 30 * 60;

PlanRequest marathon(double split)
{
    PlanRequest r;
    r.raceDistance = kMarathon;
    r.splitLength = split;
    r.goalTime = kGoalSeconds / formats::kSecondsPerDay;
    return r;
}

void BM_MarathonPlan100m(benchmark::State &state)
{
    const PlanRequest request = marathon(100);
    for (auto _ : state) {
        const RacePlan plan =
                RacePlan::make(request, 1000, units::SpeedUnit::Kmt, settings(), english());
        benchmark::DoNotOptimize(plan.lines().size());
    }
}

void BM_MarathonPlan100mYardstick(benchmark::State &state)
{
    const RegionalSettings &rs = settings();
    for (auto _ : state) {
        QStringList lines;
        lines << splittable::headerLine(english());
        double lastSeconds = 0;
        double lastDistance = 0;
        for (int i = 1; i <= 422; ++i) {
            const double distance = std::min(i * 100.0, kMarathon);
            const double seconds = std::round(kGoalSeconds * distance / kMarathon);
            const double splitTime = (seconds - lastSeconds) / formats::kSecondsPerDay;
            const double splitDistance = distance - lastDistance;
            const double totalTime = seconds / formats::kSecondsPerDay;
            const QString cells[splittable::kCellCount] = {
                    QString::number(i),
                    formats::timeHms(splitTime, rs),
                    formats::fixed2(splitDistance, rs),
                    formats::timeHms(splitTime / (splitDistance / 1000), rs),
                    formats::fixed2(splitDistance / 1000 / (splitTime * 24), rs),
                    formats::timeHms(totalTime, rs),
                    formats::fixed2(distance, rs),
                    formats::timeHms(totalTime / (distance / 1000), rs),
                    formats::fixed2(distance / 1000 / (totalTime * 24), rs),
            };
            lines << splittable::joinCells(cells);
            lastSeconds = seconds;
            lastDistance = distance;
        }
        benchmark::DoNotOptimize(lines.size());
    }
}

// A table of `rows` rows, and one more inserted as Insert does it.
struct TableAfterInsert
{
    explicit TableAfterInsert(int rows) : store(benchtables::table(rows))
    {
        state.TotalTime = 0;
        SplitRecorder recorder(store, fields, state, settings(), english());
        recorder.update(units::SpeedUnit::Kmt);
        fields.setText(EntryFields::SplitTime, QStringLiteral("00:04:58"));
        fields.setText(EntryFields::SplitDistance, QStringLiteral("1000"));
        recorder.insert(units::SpeedUnit::Kmt);
    }
    MemoryLineStore store;
    MemoryEntryFields fields;
    RunningState state;
};

// A plan the run is in the middle of: 10,000 rows of a kilometre each are far past a marathon,
// so the plan is as long as the run.
PlanRequest planFor(int rows)
{
    PlanRequest r;
    r.raceDistance = (rows + 1000) * 1000.0;
    r.splitLength = std::ceil(r.raceDistance / RacePlan::kMaxSplits);
    r.goalTime = 0.99;
    return r;
}

void BM_PlanPanelAfterInsert(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const TableAfterInsert t(rows);
    class NoClock final : public ClockSource
    {
    public:
        qint64 milliseconds() const override { return 0; }
    } clock;
    RaceDay day(clock);
    day.setPlan(RacePlan::make(planFor(rows), 1000, units::SpeedUnit::Kmt, settings(), english()));
    for (auto _ : state) {
        const QString text =
                day.panelText(t.store, 1000, units::SpeedUnit::Kmt, settings(), english());
        benchmark::DoNotOptimize(text.size());
    }
    if (day.panelText(t.store, 1000, units::SpeedUnit::Kmt, settings(), english()).isEmpty())
        state.SkipWithError("no standing");
}

QString bareDuration(double seconds)
{
    const auto s = long(seconds);
    return QString::asprintf("%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
}

void BM_PlanPanelAfterInsertYardstick(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const TableAfterInsert t(rows);
    const RacePlan plan =
            RacePlan::make(planFor(rows), 1000, units::SpeedUnit::Kmt, settings(), english());
    std::vector<double> distances, seconds;
    for (const RacePlan::SplitEnd &end : plan.ends()) {
        distances.push_back(end.distance);
        seconds.push_back(end.seconds);
    }
    const RegionalSettings &rs = settings();
    for (auto _ : state) {
        const QString last = t.store.line(t.store.count() - 1);
        const splittable::CellTexts c = splittable::cutCells(last);
        double time = 0;
        double distance = 0;
        formats::tryParseTime(c.cell[splittable::TotalTime], rs, time);
        formats::tryParseNumber(c.cell[splittable::TotalDistance], rs, distance);
        const auto next = std::upper_bound(distances.begin(), distances.end(), distance);
        const std::size_t i = std::size_t(next - distances.begin());
        const double d0 = i ? distances[i - 1] : 0;
        const double t0 = i ? seconds[i - 1] : 0;
        const double at = t0 + (seconds[i] - t0) * (distance - d0) / (distances[i] - d0);
        const double runSeconds = time * formats::kSecondsPerDay;
        const QString text = QStringLiteral("Ahead ") + bareDuration(std::fabs(runSeconds - at))
                + QStringLiteral(", needs ")
                + bareDuration((seconds.back() - runSeconds) / (distances.back() - distance) * 1000)
                + QStringLiteral(", finish ")
                + bareDuration(runSeconds * distances.back() / distance);
        benchmark::DoNotOptimize(text.size());
    }
}

// The window with a run of 10,000 rows and, when `plan`, a marathon plan in 100 m splits made
// through Race -> Plan a race, ready to insert a split of 5 m in 1 s.
struct PlannedWindow : benchwindow::Window
{
    explicit PlannedWindow(bool plan) : m_plan(plan), m_text(benchtables::table(10000).join('\n'))
    {
        reset();
    }

    // Back to 10,000 rows, so every Insert measured is one at about that size.
    void reset()
    {
        box().setPlainText(m_text);
        click("BitBtn2");
        if (m_plan && !m_planned) {
            // The stand-in user fills in the dialog and presses OK.
            platform.onModal = [](QDialog &dialog) {
                benchwindow::find<QLineEdit>(dialog, "PlanDistance")
                        .setText(QStringLiteral("42195"));
                benchwindow::find<QLineEdit>(dialog, "PlanSplit").setText(QStringLiteral("100"));
                benchwindow::find<QLineEdit>(dialog, "PlanTime")
                        .setText(QStringLiteral("03:30:00"));
                dialog.accept();
            };
            trigger("PlanRace1");
            platform.onModal = nullptr;
            m_planned = true;
        }
        type("MaskEdit1", QStringLiteral("00:00:01"));
        type("MaskEdit3", QStringLiteral("5"));
        benchwindow::settle();
    }

    bool m_plan;
    bool m_planned = false;
    QString m_text;
};

void insertAt10k(benchmark::State &state, bool plan)
{
    PlannedWindow w(plan);
    int inserted = 0;
    for (auto _ : state) {
        w.click("BitBtn1");
        benchwindow::settle();
        if (++inserted == 200) {
            state.PauseTiming();
            w.reset();
            inserted = 0;
            state.ResumeTiming();
        }
    }
    if (!w.platform.errors().isEmpty())
        state.SkipWithError("the plan was not made");
    else if (plan && w.find<QLabel>("PlanPanel").isHidden())
        state.SkipWithError("the plan panel is not shown");
}

void BM_WindowInsert10kWithPlan(benchmark::State &state)
{
    insertAt10k(state, true);
}

void BM_WindowInsert10kWithPlanYardstick(benchmark::State &state)
{
    insertAt10k(state, false);
}

BENCHMARK(BM_MarathonPlan100mYardstick)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_MarathonPlan100m)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlanPanelAfterInsertYardstick)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
BENCHMARK(BM_PlanPanelAfterInsert)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
BENCHMARK(BM_WindowInsert10kWithPlanYardstick)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_WindowInsert10kWithPlan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The usual table, then each median beside its yardstick's.
class RatioReporter final : public benchmain::MedianReporter
{
public:
    using MedianReporter::MedianReporter;

protected:
    void summary() override
    {
        const auto line = [this](const std::string &what, const std::string &name,
                                 const std::string &yardstickName) {
            const double figure = median(name);
            const double yardstick = median(yardstickName);
            std::printf("%-44s median %9.2f us, yardstick %9.2f us, ratio %.2fx\n", what.c_str(),
                        figure, yardstick, yardstick > 0 ? figure / yardstick : 0.0);
        };
        std::printf("\n");
        line("Marathon plan in 100 m splits (422 rows)", "BM_MarathonPlan100m",
             "BM_MarathonPlan100mYardstick");
        for (const std::string rows : {"10000", "100000"})
            line("Plan panel after an Insert at " + rows + " rows",
                 "BM_PlanPanelAfterInsert/" + rows, "BM_PlanPanelAfterInsertYardstick/" + rows);
        line("Window Insert at 10000 rows, with a plan", "BM_WindowInsert10kWithPlan",
             "BM_WindowInsert10kWithPlanYardstick");
    }
};

} // namespace

int main(int argc, char **argv)
{
    return benchmain::runWidgets<RatioReporter>(argc, argv);
}
