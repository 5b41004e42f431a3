#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"

#include <QDateTime>
#include <QString>

// How the runs window and "Plan a race…" write a best and where it came from.
namespace besttexts {

// "400 m", "1 km", "1 mile", "5 km", "10 km", "Half marathon", "Marathon" by the index of the
// standard distance (bests::kDistances).
QString distanceName(int distance, const i18n::StringLookup &lookup);
// A duration to the whole second, "h:mm:ss".
QString duration(double seconds, const RegionalSettings &rs);
// A run's day in the short date pattern.
QString day(const QDateTime &date, const RegionalSettings &rs);

} // namespace besttexts
