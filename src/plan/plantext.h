#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QString>

// Texts of race day that the table's formats do not cover.
namespace plantext {

// "h:mm:ss" of a duration of any length: the whole hours however many (a finish after a day
// does not wrap to the small hours), two-digit minutes and seconds, the regional time separator.
// Rounded to the millisecond and the milliseconds dropped, as the table's times are; a value
// below zero gives its size.
QString duration(double days, const RegionalSettings &rs);

// The distance unit whose UnitsPerKm is given (the nearest of the four).
units::DistanceUnit distanceUnit(double unitsPerKm);
// Its short name, "m", "km", "yd" or "mi", in the lookup's language.
QString unitName(double unitsPerKm, const i18n::StringLookup &lookup);

} // namespace plantext
