#pragma once

#include "i18n/lookup.h"
#include "plan/raceplan.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QString>
#include <optional>

// Where a run stands against its plan.
struct Standing
{
    // The run's time less the plan's time at the run's distance, to the whole second: below 0
    // the runner is ahead, above 0 behind.
    double difference = 0;
    // The pace, in days per kilometre or per mile (a mile for the two mph speed units), that the
    // rest of the race needs to finish at the goal; none when no distance or no time is left.
    std::optional<double> needsPace;
    // The finish time at the run's average pace so far, in days; none before any distance.
    std::optional<double> finish;

    // The run's totals: time in days, distance in the distance unit of unitsPerKm (the plan's
    // own may be another).
    static Standing of(const RacePlan &plan, double totalTime, double totalDistance,
                       double unitsPerKm, units::SpeedUnit unit);

    // "Ahead 0:00:05, needs 0:05:01, finish 0:49:38", "Behind …", "On plan, …" in the lookup's
    // language; the parts that are missing left out.
    QString text(const RegionalSettings &rs, const i18n::StringLookup &lookup) const;
};
