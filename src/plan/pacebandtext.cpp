#include "plan/pacebandtext.h"

#include "i18n/stringids.h"
#include "plan/plantext.h"
#include "split/formats.h"
#include "split/units.h"

#include <cmath>
#include <set>

namespace {

// The goal after the race in the title: "goal %1".
constexpr const char *kGoal = ids::IDS_762;

double days(double seconds)
{
    return seconds / formats::kSecondsPerDay;
}

} // namespace

QString PaceBandText::marker(double value, int decimals, const RegionalSettings &rs)
{
    const double scale = decimals >= 2 ? 100 : 10;
    return formats::upTo2(std::round(value * scale) / scale, rs);
}

QString PaceBandText::pace(double seconds, const RegionalSettings &rs)
{
    const long long whole = std::llround(seconds);
    if (whole >= 3600)
        return formats::timeHmsShort(days(double(whole)), rs);
    return QString::number(whole / 60) + rs.timeSeparator
            + QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'));
}

PaceBandText PaceBandText::of(const RacePlan &plan, const RegionalSettings &rs,
                              const i18n::StringLookup &lookup)
{
    // Markers in miles where the course is measured in miles or yards, paces per mile under the
    // mph units; kilometres otherwise.
    const units::DistanceUnit unit = units::distanceUnit(plan.unitsPerKm());
    const bool mileMarkers =
            unit == units::DistanceUnit::Miles || unit == units::DistanceUnit::Yards;
    const bool milePace = plan.speedUnit() == units::SpeedUnit::Mph
            || plan.speedUnit() == units::SpeedUnit::MphMin100m;
    const double markerPerKm = mileMarkers ? 1 / units::kKmPerMile : 1;
    const double paceKm = milePace ? units::kKmPerMile : 1;

    const std::vector<RacePlan::SplitEnd> &ends = plan.ends();
    const auto markerOf = [&](double distance) {
        return distance / plan.unitsPerKm() * markerPerKm;
    };
    // One decimal where the splits end on tenths (the race's own end may fall between, as a
    // half marathon's 21.1 km does); two for splits such as 250 m, or where one would make two
    // markers read alike.
    int decimals = 1;
    for (std::size_t i = 0; i + 1 < ends.size() && decimals == 1; ++i) {
        const double tenths = markerOf(ends[i].distance) * 10;
        if (std::fabs(tenths - std::round(tenths)) > 0.05)
            decimals = 2;
    }
    std::set<QString> seen;
    for (const RacePlan::SplitEnd &end : ends) {
        if (decimals == 1 && !seen.insert(marker(markerOf(end.distance), 1, rs)).second)
            decimals = 2;
    }

    PaceBandText band;
    band.markerUnit = units::shortName(
            mileMarkers ? units::DistanceUnit::Miles : units::DistanceUnit::Kilometer, lookup);
    band.race =
            marker(markerOf(plan.distance()), decimals, rs) + QLatin1Char(' ') + band.markerUnit;
    band.goal = lookup(QString::fromLatin1(kGoal))
                        .arg(formats::timeHmsShort(days(plan.goalSeconds()), rs));
    band.title = band.race + QStringLiteral(" \u00b7 ") + band.goal;
    band.paceUnit =
            QStringLiteral("min/")
            + units::shortName(
                    milePace ? units::DistanceUnit::Miles : units::DistanceUnit::Kilometer, lookup);
    band.rows.reserve(ends.size());
    RacePlan::SplitEnd before;
    for (const RacePlan::SplitEnd &end : ends) {
        // The split's own pace: its time over its length, the last short split's too.
        const double km = (end.distance - before.distance) / plan.unitsPerKm();
        const double seconds = end.seconds - before.seconds;
        const QString splitPace = km > 0 ? pace(seconds / (km / paceKm), rs) : QString();
        band.rows.push_back({marker(markerOf(end.distance), decimals, rs), splitPace,
                             formats::timeHmsShort(days(end.seconds), rs)});
        before = end;
    }
    return band;
}
