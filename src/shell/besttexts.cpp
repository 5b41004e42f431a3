#include "shell/besttexts.h"

#include "split/formats.h"

#include <cmath>

namespace {

// The names of the standard distances, shortest first.
const char *const kDistanceNames[] = {"IDS_674", "IDS_675", "IDS_676", "IDS_677",
                                      "IDS_678", "IDS_679", "IDS_680"};

} // namespace

namespace besttexts {

QString distanceName(int distance, const i18n::StringLookup &lookup)
{
    if (distance < 0 || distance >= int(std::size(kDistanceNames)))
        return QString();
    return lookup(QString::fromLatin1(kDistanceNames[distance]));
}

QString duration(double seconds, const RegionalSettings &rs)
{
    return formats::timeHmsShort(std::round(seconds) / formats::kSecondsPerDay, rs);
}

QString day(const QDateTime &date, const RegionalSettings &rs)
{
    return date.toLocalTime().date().toString(rs.shortDatePattern);
}

} // namespace besttexts
