/*
 * Gives the number of distance units in a kilometre and rescales per-kilometre paces and speeds.
 * convertToSpeedUnit works in place, so a second call on the same values would convert them again.
 */
#include "split/units.h"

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
    return 1000;
}

void convertToSpeedUnit(SpeedUnit unit, double &splitPace, double &totalPace, double &splitSpeed,
                        double &totalSpeed)
{
    // Tested in the order of the menu's mile and 100 m items; km/h with min/km converts nothing.
    if (unit == SpeedUnit::Mph) {
        // Pace grows with the longer mile while speed shrinks: 300 s per km becomes 482.7 s, 12
        // km/h about 7.46 mph.
        splitPace *= kKmPerMile;
        totalPace *= kKmPerMile;
        splitSpeed /= kKmPerMile;
        totalSpeed /= kKmPerMile;
    } else if (unit == SpeedUnit::KmtMin100m) {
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
