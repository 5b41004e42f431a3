#pragma once

#include "split/regionalsettings.h"

#include <QString>
#include <QStringView>

// Writing and reading the values of the split table. Times and paces are doubles counting days
// (one second is 1/86400). Every function takes the regional settings it works under.
namespace formats {

constexpr double kSecondsPerDay = 86400.0;

// The most hours a time is written and read with: 99999:59:59, some eleven years. Up to there
// a time read and written again keeps its every second (its milliseconds stay below 2^51, where
// the day fraction and back cannot move them by half a millisecond).
constexpr int kMaxHours = 99999;

// "hh:mm:ss": rounded to the millisecond, then the milliseconds dropped; the size of the value
// is shown (-5 min gives 00:05:00), with the hours counted on past a day (25 h gives 25:00:00,
// 100 h 100:00:00). A longer time is written as the longest, 99999:59:59; a value that is no
// number, or an infinite one, as 00:00:00.
QString timeHms(double days, const RegionalSettings &rs);
// "h:mm:ss": the same with the hours written without a leading zero.
QString timeHmsShort(double days, const RegionalSettings &rs);
// The long time format of the regional settings without its AM/PM part: its hour digits (two
// where it writes "HH", counted on past a day), the time separator, two-digit minutes and
// seconds.
QString timeLong(double days, const RegionalSettings &rs);

// "###0.00" / "####0.00": two decimals, half away from zero after taking the value to 15
// significant digits (so 1.005 gives 1.01), no thousands separator. A value that rounds to zero
// has no minus sign. Infinities and NaN come out as "INF", "-INF" and "NAN".
QString fixed2(double value, const RegionalSettings &rs);
// "##0.0": the same with one decimal.
QString fixed1(double value, const RegionalSettings &rs);
// "###0.##" / "####0.##": at most two decimals, trailing zeros and a bare separator dropped.
QString upTo2(double value, const RegionalSettings &rs);
// "#,##0.##"-style axis labels: thousands separator, at most maxDecimals decimals.
QString grouped(double value, int maxDecimals, const RegionalSettings &rs);

// timeHms, fixed2 and upTo2 written at `out`, which has room for kCellRoom characters, and moved
// past what they wrote: a long table's rows are built without a string call per cell. They also
// give what the converter below makes of the text written, without reading it: true with
// readBack set when it converts, false when it does not.
constexpr int kCellRoom = 440;
bool writeTimeHms(char16_t *&out, double days, const RegionalSettings &rs, double &readBack);
bool writeFixed2(char16_t *&out, double value, const RegionalSettings &rs, double &readBack);
bool writeUpTo2(char16_t *&out, double value, const RegionalSettings &rs, double &readBack);

// The time converter: hours, then optionally minutes and seconds, separated by the time
// separator; hours up to kMaxHours (a run of a day and more counts its hours on), minutes and
// seconds < 60; blanks around the parts allowed.
// Throws UserError "'%s' is not a valid time".
double parseTime(QStringView text, const RegionalSettings &rs);
bool tryParseTime(QStringView text, const RegionalSettings &rs, double &days);

// The number converter: optional sign, digits with at most one decimal separator, optional
// exponent, blanks before and after; no thousands separator.
// Throws UserError "'%s' is not a valid floating point value".
double parseNumber(QStringView text, const RegionalSettings &rs);
bool tryParseNumber(QStringView text, const RegionalSettings &rs, double &value);

// The row number converter: optional sign and decimal digits (32-bit range).
bool tryParseInteger(QStringView text, int &value);

QString invalidTimeMessage(QStringView text);
QString invalidNumberMessage(QStringView text);

} // namespace formats
