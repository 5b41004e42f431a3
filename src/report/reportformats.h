#pragma once

#include "split/regionalsettings.h"

#include <QDate>
#include <QString>
#include <QTime>

// Dates and times as the system's regional settings write them.
namespace reportformats {

QString shortDate(const QDate &date, const RegionalSettings &rs);
// The time of day in the locale's long time format, AM/PM included where it has one (the
// clock pattern of the regional settings, which carries the time separator already).
QString longTime(const QTime &time, const RegionalSettings &rs);

} // namespace reportformats
