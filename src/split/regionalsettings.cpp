#include "split/regionalsettings.h"

#include <QLocale>

namespace {

bool isPatternLetter(QChar c)
{
    return c.isLetter();
}

// The character that follows the hours in a time pattern, skipping quoted text; ':' when the
// pattern has none.
QChar separatorAfterHours(const QString &pattern)
{
    const qsizetype h = pattern.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (h < 0)
        return QLatin1Char(':');
    qsizetype i = h;
    while (i < pattern.size() && pattern.at(i).toLower() == QLatin1Char('h'))
        ++i;
    if (i < pattern.size() && pattern.at(i) == QLatin1Char('\''))
        ++i;
    if (i < pattern.size() && !isPatternLetter(pattern.at(i)) && !pattern.at(i).isSpace()
        && pattern.at(i) != QLatin1Char('\''))
        return pattern.at(i);
    return QLatin1Char(':');
}

// The 24-hour form of a long time pattern: AM/PM markers and the time zone go, and the hours are
// always counted to 24, since the fields that show such a time take no AM/PM text.
QString twentyFourHourPattern(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size());
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted) {
            out += c;
            continue;
        }
        if (c == QLatin1Char('a') || c == QLatin1Char('A') || c == QLatin1Char('p')
            || c == QLatin1Char('P') || c == QLatin1Char('t'))
            continue;
        out += c == QLatin1Char('h') ? QLatin1Char('H') : c;
    }
    out = out.simplified();
    // Left-over blanks or separators at either end once the markers are gone.
    while (!out.isEmpty() && !out.front().isLetterOrNumber() && out.front() != QLatin1Char('\''))
        out.remove(0, 1);
    while (!out.isEmpty() && !out.back().isLetterOrNumber() && out.back() != QLatin1Char('\''))
        out.chop(1);
    if (!out.contains(QLatin1Char('H')))
        return QString();
    return out;
}

// A long time pattern without its time zone: the zone's letters go with the blanks and the comma
// that part them from the rest ("h:mm:ss AP, t" gives "h:mm:ss AP", "t HH:mm:ss" "HH:mm:ss").
QString withoutTimeZone(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size());
    bool quoted = false;
    bool dropBlanks = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('t')) {
            while (!out.isEmpty() && (out.back().isSpace() || out.back() == QLatin1Char(',')))
                out.chop(1);
            dropBlanks = out.isEmpty();
            continue;
        }
        if (dropBlanks && !quoted && c.isSpace())
            continue;
        dropBlanks = false;
        out += c;
    }
    return out.trimmed();
}

} // namespace

RegionalSettings RegionalSettings::fromLocale(const QLocale &locale)
{
    RegionalSettings rs;
    const QString decimal = locale.decimalPoint();
    if (decimal.size() == 1)
        rs.decimalSeparator = decimal.at(0);
    const QString group = locale.groupSeparator();
    if (group.size() == 1 && group.at(0) != rs.decimalSeparator)
        rs.thousandSeparator = group.at(0);
    else if (rs.decimalSeparator == QLatin1Char(','))
        rs.thousandSeparator = QLatin1Char('.');

    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    rs.timeSeparator = separatorAfterHours(longTime);
    const QString pattern = twentyFourHourPattern(longTime);
    rs.longTimePattern = pattern.isEmpty() ? QStringLiteral("h:mm:ss") : pattern;
    const QString clock = withoutTimeZone(longTime);
    rs.clockTimePattern =
            clock.contains(QLatin1Char('h'), Qt::CaseInsensitive) ? clock : rs.longTimePattern;
    rs.amText = locale.amText();
    rs.pmText = locale.pmText();

    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    if (!shortDate.isEmpty())
        rs.shortDatePattern = shortDate;
    return rs;
}

RegionalSettings RegionalSettings::withPoint()
{
    RegionalSettings rs;
    rs.decimalSeparator = QLatin1Char('.');
    rs.thousandSeparator = QLatin1Char(',');
    rs.timeSeparator = QLatin1Char(':');
    rs.longTimePattern = QStringLiteral("h:mm:ss");
    rs.clockTimePattern = rs.longTimePattern;
    rs.shortDatePattern = QStringLiteral("M/d/yyyy");
    return rs;
}

RegionalSettings RegionalSettings::withComma()
{
    RegionalSettings rs;
    rs.decimalSeparator = QLatin1Char(',');
    rs.thousandSeparator = QLatin1Char('.');
    rs.timeSeparator = QLatin1Char(':');
    rs.longTimePattern = QStringLiteral("HH:mm:ss");
    rs.clockTimePattern = rs.longTimePattern;
    rs.shortDatePattern = QStringLiteral("dd-MM-yyyy");
    return rs;
}
