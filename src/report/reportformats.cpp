#include "report/reportformats.h"

#include <QLocale>

namespace reportformats {

QString shortDate(const QDate &date, const RegionalSettings &rs)
{
    // The C locale only spells out the pattern: month names, where a pattern has them, stay
    // those of the pattern's own notation.
    return QLocale::c().toString(date, rs.shortDatePattern);
}

QString longTime(const QTime &time, const RegionalSettings &rs)
{
    return QLocale::c().toString(time, rs.longTimePattern);
}

} // namespace reportformats
