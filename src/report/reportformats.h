#pragma once

#include "split/regionalsettings.h"

#include <QDate>
#include <QString>
#include <QTime>

// Dates and times as the system's regional settings write them.
namespace reportformats {

QString shortDate(const QDate &date, const RegionalSettings &rs);
// The pattern carries the regional time separator already.
QString longTime(const QTime &time, const RegionalSettings &rs);

} // namespace reportformats
