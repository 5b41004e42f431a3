#pragma once

#include "i18n/lookup.h"
#include "plan/planrequest.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QStringList>
#include <vector>

// A race plan: where each split ends and when the runner means to be there. Its table is the
// split file's own: the rows Insert writes for those splits (SplitRecorder::enterSplits), so it
// is saved, opened and charted like any run.
class RacePlan
{
public:
    // The end of a split, counted from the start: its distance in the plan's distance unit (to
    // the two decimals the table keeps) and its target time in whole seconds.
    struct SplitEnd
    {
        double distance = 0;
        double seconds = 0;
    };

    // More splits than anyone reads off a table, and than a pace band can show.
    static constexpr int kMaxSplits = 10000;

    // The plan of a request in the given distance unit (UnitsPerKm) and speed unit. The race is
    // cut into splits of the split length, the last one shorter when the race is not a whole
    // number of them; the split ends get the times of the strategy, rounded to the second, the
    // last one the goal. Throws UserError, with the text in the lookup's language, for no race
    // distance, no split length, a split longer than the race, more than kMaxSplits splits, a
    // goal of no time or longer than the table's times (formats::kMaxHours), a percentage
    // outside 0 to 50 (NegativeSplit) and a profile without distance or time (LikeSavedRun).
    static RacePlan make(const PlanRequest &request, double unitsPerKm, units::SpeedUnit unit,
                         const RegionalSettings &rs, const i18n::StringLookup &lookup);

    const PlanRequest &request() const { return m_request; }
    double unitsPerKm() const { return m_unitsPerKm; }
    units::SpeedUnit speedUnit() const { return m_unit; }
    const std::vector<SplitEnd> &ends() const { return m_ends; }
    // The race distance (the last split end) and the goal, in seconds.
    double distance() const { return m_ends.back().distance; }
    double goalSeconds() const { return m_ends.back().seconds; }

    // The header and one row per split, in the plan's units, as Insert writes them.
    const QStringList &lines() const { return m_lines; }
    // The same splits written in another distance and speed unit: the run's, to chart the plan
    // on the run's scale.
    QStringList linesIn(double unitsPerKm, units::SpeedUnit unit, const RegionalSettings &rs,
                        const i18n::StringLookup &lookup) const;

    // The plan's time, in seconds, at `distance` (plan unit) from the start: linear between the
    // split ends, past the last one at the plan's average pace; 0 at and before the start.
    double secondsAt(double distance) const;
    // From `distance` to the next split end lying beyond it by at least a hundredth; 0 when
    // `distance` is at or past the end of the race.
    double nextSplit(double distance) const;

private:
    RacePlan() = default;

    PlanRequest m_request;
    double m_unitsPerKm = 1000;
    units::SpeedUnit m_unit = units::SpeedUnit::Kmt;
    std::vector<SplitEnd> m_ends;
    QStringList m_lines;
};
