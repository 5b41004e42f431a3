/*
 * Finds the distance unit nearest to a units-per-kilometre factor and looks up its short name.
 */
#include "plan/plantext.h"

#include <cmath>

units::DistanceUnit plantext::distanceUnit(double unitsPerKm)
{
    using units::DistanceUnit;
    // The factor need not be exact: 0.62 lies about 0.002 from the mile and 0.48 from the
    // kilometre on the log scale. Zero or a negative factor gives infinity or NaN, which beats
    // nothing, so metres stay.
    DistanceUnit nearest = DistanceUnit::Meter;
    double best = INFINITY;
    for (DistanceUnit u :
         {DistanceUnit::Meter, DistanceUnit::Kilometer, DistanceUnit::Yards, DistanceUnit::Miles}) {
        // Compared by ratio: the four lie far apart on that scale.
        const double off = std::fabs(std::log(unitsPerKm / units::unitsPerKm(u)));
        if (off < best) {
            best = off;
            nearest = u;
        }
    }
    return nearest;
}

QString plantext::unitName(double unitsPerKm, const i18n::StringLookup &lookup)
{
    switch (distanceUnit(unitsPerKm)) {
    case units::DistanceUnit::Meter:
        return lookup(QStringLiteral("IDS_512"));
    case units::DistanceUnit::Kilometer:
        return lookup(QStringLiteral("IDS_513"));
    case units::DistanceUnit::Yards:
        return lookup(QStringLiteral("IDS_514"));
    case units::DistanceUnit::Miles:
        return lookup(QStringLiteral("IDS_515"));
    }
    return QString();
}
