#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QString>

// The short name of the distance unit a plan is written in.
namespace plantext {

// The short name of the unit whose UnitsPerKm is given (the nearest of the four: see
// units::distanceUnit), "m", "km", "yd" or "mi", in the lookup's language.
QString unitName(double unitsPerKm, const i18n::StringLookup &lookup);

} // namespace plantext
