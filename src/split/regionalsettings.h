#pragma once

#include <QChar>
#include <QString>

class QLocale;

// The parts of the system's regional settings that numbers, times and dates are written and read
// with. Filled once from the system locale at start-up; tests build their own. Nothing in the
// program reads the locale except through one of these.
struct RegionalSettings
{
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar timeSeparator = QLatin1Char(':');
    // The long time pattern, always in its 24-hour form (AM/PM markers removed): "h:mm:ss".
    // The time fields and the table write their hours so.
    QString longTimePattern = QStringLiteral("h:mm:ss");
    // The long time pattern as the locale writes a time of day, AM/PM markers kept and the time
    // zone left out, in QLocale's notation ("h:mm:ss AP"), and the locale's AM and PM texts.
    QString clockTimePattern = QStringLiteral("h:mm:ss");
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
    // The short date pattern in QLocale's notation, e.g. "dd-MM-yyyy".
    QString shortDatePattern = QStringLiteral("dd-MM-yyyy");

    static RegionalSettings fromLocale(const QLocale &locale);
    // The two kinds every behaviour is tested under: decimal point and decimal comma.
    static RegionalSettings withPoint();
    static RegionalSettings withComma();
};
