#include "report/reportformats.h"

#include <QLocale>

namespace reportformats {

namespace {

// The number of times `c` stands at `i` and after, at most `most`.
int runLength(const QString &pattern, qsizetype i, QChar c, int most)
{
    int n = 0;
    while (n < most && i + n < pattern.size() && pattern.at(i + n) == c)
        ++n;
    return n;
}

bool isAmPm(QChar c)
{
    return c == QLatin1Char('a') || c == QLatin1Char('A');
}

// Where an AM/PM marker starts at `i` ("AP", "ap", "Ap", "aP", "A" or "a"), its length, else 0.
int amPmLength(const QString &pattern, qsizetype i)
{
    if (!isAmPm(pattern.at(i)))
        return 0;
    const bool withP = i + 1 < pattern.size()
            && (pattern.at(i + 1) == QLatin1Char('p') || pattern.at(i + 1) == QLatin1Char('P'));
    return withP ? 2 : 1;
}

bool hasAmPm(const QString &pattern)
{
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && amPmLength(pattern, i))
            return true;
    }
    return false;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString shortDate(const QDate &date, const RegionalSettings &rs)
{
    // The C locale only spells out the pattern: month names, where a pattern has them, stay
    // those of the pattern's own notation.
    return QLocale::c().toString(date, rs.shortDatePattern);
}

QString longTime(const QTime &time, const RegionalSettings &rs)
{
    // The pattern's letters as QLocale reads them, but with the AM and PM texts of the regional
    // settings rather than the C locale's: 'h' counts to 12 where the pattern shows AM/PM, 'H'
    // always to 24; "AP" and "A" give the text in capitals, "ap" and "a" in small letters, "Ap"
    // and "aP" as it is.
    const QString &pattern = rs.clockTimePattern;
    const bool twelveHours = hasAmPm(pattern);
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text as it stands; two quotes make one.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                out += c;
                i += 2;
                continue;
            }
            ++i;
            while (i < pattern.size()) {
                if (pattern.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern.at(i++);
            }
            continue;
        }
        if (const int n = amPmLength(pattern, i)) {
            const QString &text = time.hour() < 12 ? rs.amText : rs.pmText;
            if (n == 2 && c.isUpper() != pattern.at(i + 1).isUpper())
                out += text;
            else
                out += c.isUpper() ? text.toUpper() : text.toLower();
            i += n;
            continue;
        }
        int n = 0;
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            n = runLength(pattern, i, c, 2);
            int hour = time.hour();
            if (c == QLatin1Char('h') && twelveHours)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += n == 2 ? twoDigits(hour) : QString::number(hour);
        } else if (c == QLatin1Char('m') || c == QLatin1Char('s')) {
            n = runLength(pattern, i, c, 2);
            const int value = c == QLatin1Char('m') ? time.minute() : time.second();
            out += n == 2 ? twoDigits(value) : QString::number(value);
        } else if (c == QLatin1Char('z')) {
            n = runLength(pattern, i, c, 3);
            QString ms = QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
            // "z" drops the trailing zeros, "zzz" keeps all three digits.
            while (n < 3 && ms.size() > 1 && ms.back() == QLatin1Char('0'))
                ms.chop(1);
            out += ms;
        } else if (c == QLatin1Char('t')) {
            // A time zone the settings left in: the footer shows the time of day only.
            n = runLength(pattern, i, c, 4);
        } else {
            n = 1;
            out += c;
        }
        i += n;
    }
    return out;
}

} // namespace reportformats
