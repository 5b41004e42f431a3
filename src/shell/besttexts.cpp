/*
 * Turns a best's distance index, time and date into display text, with names from the language
 * lookup and formats from the regional settings.
 */
#include "shell/besttexts.h"

#include "i18n/stringids.h"
#include "report/reportformats.h"
#include "split/formats.h"

#include <cmath>

namespace {

// The names of the standard distances, shortest first.
const char *const kDistanceNames[] = {ids::IDS_674, ids::IDS_675, ids::IDS_676, ids::IDS_677,
                                      ids::IDS_678, ids::IDS_679, ids::IDS_680};

} // namespace

namespace besttexts {

QString distanceName(int distance, const i18n::StringLookup &lookup)
{
    // With seven names, 0 to 6 are valid; -1 or 7 gives an empty string.
    if (distance < 0 || distance >= int(std::size(kDistanceNames)))
        return QString();
    return lookup(QString::fromLatin1(kDistanceNames[distance]));
}

QString duration(double seconds, const RegionalSettings &rs)
{
    // Rounded before the division into a fraction of a day: 59.6 seconds becomes 60, a full
    // minute.
    return formats::timeHmsShort(std::round(seconds) / formats::kSecondsPerDay, rs);
}

QString day(const QDateTime &date, const RegionalSettings &rs)
{
    return reportformats::shortDate(date.toLocalTime().date(), rs);
}

} // namespace besttexts
