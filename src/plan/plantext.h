#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QString>

// The distance unit a plan is written in, and its short name.
namespace plantext {

// The distance unit whose UnitsPerKm is given (the nearest of the four).
units::DistanceUnit distanceUnit(double unitsPerKm);
// Its short name, "m", "km", "yd" or "mi", in the lookup's language.
QString unitName(double unitsPerKm, const i18n::StringLookup &lookup);

} // namespace plantext
