/*
 * Gives each distance unit its factor and short name, finds the unit back from a factor, and
 * rescales per-kilometre paces and speeds. distanceUnit tries the factors of unitsPerKm in turn,
 * so a change to one of them shifts what is recognised.
 */
#include "split/units.h"
#include "i18n/stringids.h"

#include <cmath>

namespace units {

double unitsPerKm(DistanceUnit unit)
{
    switch (unit) {
    case DistanceUnit::Meter:
        return 1000;
    case DistanceUnit::Kilometer:
        return 1;
    case DistanceUnit::Yards:
        return 1000 / 0.9144;
    case DistanceUnit::Miles:
        return 1 / kKmPerMile;
    }
    // Reached only by a value that is none of the enumerators; it then counts as metres.
    return 1000;
}

DistanceUnit distanceUnit(double unitsPerKm)
{
    DistanceUnit nearest = DistanceUnit::Meter;
    double best = INFINITY;
    for (DistanceUnit u :
         {DistanceUnit::Meter, DistanceUnit::Kilometer, DistanceUnit::Yards, DistanceUnit::Miles}) {
        // Compared by ratio: the four lie far apart on that scale.
        const double off = std::fabs(std::log(unitsPerKm / units::unitsPerKm(u)));
        // A factor of 1093.6 is off by about 0.089 from metres and almost 0 from yards, so yards
        // win. A zero or negative factor gives infinity or NaN, which is never less, and metres
        // stay.
        if (off < best) {
            best = off;
            nearest = u;
        }
    }
    return nearest;
}

QString shortName(DistanceUnit unit, const i18n::StringLookup &lookup)
{
    switch (unit) {
    case DistanceUnit::Meter:
        return lookup(ids::IDS_512);
    case DistanceUnit::Kilometer:
        return lookup(ids::IDS_513);
    case DistanceUnit::Yards:
        return lookup(ids::IDS_514);
    case DistanceUnit::Miles:
        return lookup(ids::IDS_515);
    }
    return QString();
}

void convertToSpeedUnit(SpeedUnit unit, double &splitPace, double &totalPace, double &splitSpeed,
                        double &totalSpeed)
{
    // Tested in the order of the menu's mile and 100 m items; km/h with min/km converts nothing.
    if (unit == SpeedUnit::Mph) {
        // Pace is time per distance, so it grows with the longer unit while speed shrinks: 5
        // min/km becomes 8.045 min per mile, 16.09 km/h becomes 10 mph.
        splitPace *= kKmPerMile;
        totalPace *= kKmPerMile;
        splitSpeed /= kKmPerMile;
        totalSpeed /= kKmPerMile;
    } else if (unit == SpeedUnit::KmtMin100m) {
        // 100 m is a tenth of a kilometre: 5:00 per km becomes 0:30.
        splitPace /= 10;
        totalPace /= 10;
    } else if (unit == SpeedUnit::MphMin100m) {
        splitPace /= 10;
        totalPace /= 10;
        splitSpeed /= kKmPerMile;
        totalSpeed /= kKmPerMile;
    }
}

} // namespace units
