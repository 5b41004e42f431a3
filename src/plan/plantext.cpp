#include "plan/plantext.h"

units::DistanceUnit plantext::distanceUnit(double unitsPerKm)
{
    return units::distanceUnit(unitsPerKm);
}

QString plantext::unitName(double unitsPerKm, const i18n::StringLookup &lookup)
{
    return units::shortName(units::distanceUnit(unitsPerKm), lookup);
}
