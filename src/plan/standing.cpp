/*
 * Compares a run's totals with its plan and words the result. The totals are first brought to the
 * plan's distance unit and to seconds; a figure that cannot be worked out stays empty, and the
 * text skips it.
 */
#include "plan/standing.h"

#include "i18n/stringids.h"
#include "split/formats.h"

#include <cmath>

Standing Standing::of(const RacePlan &plan, double totalTime, double totalDistance,
                      double unitsPerKm, units::SpeedUnit unit)
{
    constexpr double perDay = formats::kSecondsPerDay;
    // At 1 unit per km in the run and 1000 in the plan, 5 becomes 5000.
    const double distance = totalDistance / unitsPerKm * plan.unitsPerKm();
    const double seconds = totalTime * perDay;
    Standing s;
    // Rounding lets text() test for exactly 0.
    s.difference = std::round(seconds - plan.secondsAt(distance));
    const double distanceLeft = plan.distance() - distance;
    const double secondsLeft = plan.goalSeconds() - seconds;
    if (distanceLeft > 0 && secondsLeft > 0) {
        double pace = secondsLeft / perDay / (distanceLeft / plan.unitsPerKm());
        if (unit == units::SpeedUnit::Mph || unit == units::SpeedUnit::MphMin100m)
            pace *= units::kKmPerMile;
        s.needsPace = pace;
    }
    // Avoids dividing by zero; 0.02 days for 4 of 10 km gives 0.05 days.
    if (distance > 0)
        s.finish = totalTime * plan.distance() / distance;
    return s;
}

QString Standing::text(const RegionalSettings &rs, const i18n::StringLookup &lookup) const
{
    QStringList parts;
    // The sign picks the wording, so the time is passed positive.
    if (difference < 0)
        parts << lookup(ids::IDS_500)
                         .arg(formats::timeHmsShort(-difference / formats::kSecondsPerDay, rs));
    else if (difference > 0)
        parts << lookup(ids::IDS_501)
                         .arg(formats::timeHmsShort(difference / formats::kSecondsPerDay, rs));
    else
        parts << lookup(ids::IDS_502);
    if (needsPace)
        parts << lookup(ids::IDS_503).arg(formats::timeHmsShort(*needsPace, rs));
    if (finish)
        parts << lookup(ids::IDS_504).arg(formats::timeHmsShort(*finish, rs));
    return parts.join(QStringLiteral(", "));
}
