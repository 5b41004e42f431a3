/*
 * Names the distance unit that a UnitsPerKm value stands for.
 */
#include "plan/plantext.h"

QString plantext::unitName(double unitsPerKm, const i18n::StringLookup &lookup)
{
    return units::shortName(units::distanceUnit(unitsPerKm), lookup);
}
