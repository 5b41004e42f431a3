#pragma once

// What every race plan must be, however it was asked for: checked by fuzz_planrequest and
// fuzz_paceprofile on each plan RacePlan::make gives.
#include "i18n/lookup.h"
#include "plan/raceplan.h"
#include "split/formats.h"
#include "split/regionalsettings.h"
#include "split/splittable.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace planchecks {

inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "race plan: %s\n", what);
        std::abort();
    }
}

// A row of the plan's table as every reader reads it: its totals are the split end's.
inline void checkRow(const QString &line, const RacePlan::SplitEnd &end, const RegionalSettings &rs)
{
    using namespace splittable;
    constexpr CellSet cells = cellBit(Number) | cellBit(SplitTime) | cellBit(SplitDistance)
            | cellBit(TotalTime) | cellBit(TotalDistance);
    const std::optional<Row> row = readRow(line, cells, rs);
    check(row.has_value(), "a row of the plan does not read");
    check(std::fabs(row->totalTime * formats::kSecondsPerDay - end.seconds) < 0.5,
          "a row's total time is not its split end's");
    check(std::fabs(row->totalDistance - end.distance) < 0.0051 + std::fabs(end.distance) * 1e-12,
          "a row's total distance is not its split end's");
}

// The plan of `request`: its split ends in order up to the race and the goal, its table one row
// a split end, its time along the race rising from nothing to the goal.
inline void checkPlan(const RacePlan &plan, const PlanRequest &request, const RegionalSettings &rs)
{
    const std::vector<RacePlan::SplitEnd> &ends = plan.ends();
    check(!ends.empty() && ends.size() <= std::size_t(RacePlan::kMaxSplits), "number of splits");
    check(plan.lines().size() == qsizetype(ends.size()) + 1, "a row for every split");
    const double goal = std::round(request.goalTime * formats::kSecondsPerDay);
    check(plan.goalSeconds() == goal, "the last split end is not the goal");
    check(plan.distance() == std::round(request.raceDistance * 100) / 100,
          "the last split end is not the race");
    double distance = 0;
    double seconds = 0;
    for (const RacePlan::SplitEnd &end : ends) {
        check(std::isfinite(end.distance) && end.distance > distance, "split ends not in order");
        check(std::isfinite(end.seconds) && end.seconds >= seconds && end.seconds <= goal,
              "split end times not in order");
        check(end.seconds == std::round(end.seconds), "a split end between two seconds");
        distance = end.distance;
        seconds = end.seconds;
    }
    // The rows at the start, the end and a few between; every row costs a read.
    const std::size_t n = ends.size();
    for (const std::size_t i : {std::size_t(0), n / 3, n / 2, n - 1})
        checkRow(plan.lines().at(qsizetype(i) + 1), ends[i], rs);

    std::vector<double> along {-1.0,
                               0.0,
                               ends.front().distance / 2,
                               ends.front().distance,
                               ends[n / 2].distance,
                               plan.distance() - 0.005,
                               plan.distance(),
                               plan.distance() * 1.5};
    std::sort(along.begin(), along.end());
    double last = 0;
    for (const double d : along) {
        const double at = plan.secondsAt(d);
        check(std::isfinite(at) && at >= last - 1e-6 * std::fabs(last), "time along the race");
        last = at;
        const double next = plan.nextSplit(d);
        check(std::isfinite(next) && next >= 0, "the next split");
    }
    check(plan.secondsAt(std::nan("")) == 0, "time at no distance");
}

} // namespace planchecks
