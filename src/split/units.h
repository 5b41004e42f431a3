#pragma once

#include "i18n/lookup.h"

#include <QString>

// Distance and speed units. The factor is 1.609 km to the mile throughout, not 1.609344:
// files written by earlier versions hold values worked out with it.
namespace units {

constexpr double kKmPerMile = 1.609;

enum class DistanceUnit { Meter, Kilometer, Yards, Miles };
// 1000, 1, 1000 / 0.9144, 1 / 1.609.
double unitsPerKm(DistanceUnit unit);
// The distance unit whose UnitsPerKm is given (the nearest of the four).
DistanceUnit distanceUnit(double unitsPerKm);
// Its short name, "m", "km", "yd" or "mi", in the lookup's language.
QString shortName(DistanceUnit unit, const i18n::StringLookup &lookup);

// The speed unit items in menu order. NoneChecked converts nothing.
enum class SpeedUnit { Kmt, Mph, KmtMin100m, MphMin100m, NoneChecked };

// Converts paces (days per km) and speeds (km/h) worked out per kilometre to the speed unit.
void convertToSpeedUnit(SpeedUnit unit, double &splitPace, double &totalPace, double &splitSpeed,
                        double &totalSpeed);

} // namespace units
