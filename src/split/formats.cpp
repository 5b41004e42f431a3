#include "split/formats.h"

#include "split/usererror.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace formats {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr int kSignificantDigits = 15;
// Room for the 309 integer digits of the largest double, a carry and the decimals.
constexpr int kMaxDecimals = 15;
constexpr int kDigitRoom = 310 + 1 + kMaxDecimals;

// Most values the table writes are far from a half: then taking them to 15 significant digits
// cannot change the outcome, and the binary product rounds to the same integer as the decimal
// digits would. Taking the value to 15 digits moves it by at most 5e-15 of itself, the product
// below adds 2^-53; a margin of 1e-13 of the product around the half covers both with room.
// Past 5e12 the margin reaches the half and nothing takes this way. `scaled` is set to the
// rounded magnitude times 10^decimals.
bool roundsDirectly(double magnitude, int decimals, unsigned long long &scaled)
{
    static constexpr double kScale[] = {1.0, 10.0, 100.0};
    if (decimals > 2 || !(magnitude < 1e13))
        return false;
    const double t = magnitude * kScale[decimals];
    const double whole = std::floor(t);
    const double frac = t - whole; // exact for every double
    if (std::fabs(frac - 0.5) <= t * 1e-13)
        return false;
    scaled = static_cast<unsigned long long>(whole) + (frac > 0.5 ? 1 : 0);
    return true;
}

// |value| in fixed notation: taken to 15 significant digits first, then rounded half away from
// zero to `decimals` places. Working on the decimal digits rather than on the binary value is
// what makes 1.005 come out as 1.01.
struct FixedDigits
{
    char digits[kDigitRoom];
    int intLen = 1; // digits before the separator, at least one
    int fracLen = 0; // digits after it
    bool nonZero = false;
    // The rounded magnitude times 10^decimals where roundsDirectly gave the digits, else -1.
    long long direct = -1;

    FixedDigits(double magnitude, int decimals)
    {
        unsigned long long scaled = 0;
        if (roundsDirectly(magnitude, decimals, scaled)) {
            setScaled(scaled, decimals);
            direct = static_cast<long long>(scaled);
        } else {
            setExact(magnitude, decimals);
        }
    }

private:
    // `scaled` is the rounded value times 10^decimals.
    void setScaled(unsigned long long scaled, int decimals)
    {
        nonZero = scaled != 0;
        char reversed[24];
        int len = 0;
        do {
            reversed[len++] = char('0' + scaled % 10);
            scaled /= 10;
        } while (scaled);
        while (len <= decimals)
            reversed[len++] = '0';
        for (int i = 0; i < len; ++i)
            digits[i] = reversed[len - 1 - i];
        intLen = len - decimals;
        fracLen = decimals;
    }

    void setExact(double magnitude, int decimals)
    {
        char sci[40];
        const auto res = std::to_chars(sci, sci + sizeof sci, magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
        char mant[kSignificantDigits];
        int n = 0;
        const char *p = sci;
        for (; p < res.ptr && *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9' && n < kSignificantDigits)
                mant[n++] = *p;
        }
        while (n < kSignificantDigits)
            mant[n++] = '0';
        int exponent = 0;
        if (p < res.ptr && *p == 'e') {
            ++p;
            const bool negative = p < res.ptr && *p == '-';
            if (p < res.ptr && (*p == '-' || *p == '+'))
                ++p;
            for (; p < res.ptr; ++p)
                exponent = exponent * 10 + (*p - '0');
            if (negative)
                exponent = -exponent;
        }
        if (magnitude == 0)
            exponent = 0;

        // The first significant digit stands `leading` places after the start of the text.
        const int sigIntDigits = exponent + 1;
        intLen = std::max(sigIntDigits, 1);
        fracLen = decimals;
        const int leading = intLen - sigIntDigits;
        int total = intLen + fracLen;
        for (int i = 0; i < total; ++i) {
            const int j = i - leading;
            digits[i] = (j >= 0 && j < kSignificantDigits) ? mant[j] : '0';
        }
        const int roundAt = total - leading;
        if (roundAt >= 0 && roundAt < kSignificantDigits && mant[roundAt] >= '5') {
            int i = total - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::copy_backward(digits, digits + total, digits + total + 1);
                digits[0] = '1';
                ++intLen;
                ++total;
            }
        }
        nonZero = std::any_of(digits, digits + total, [](char c) { return c != '0'; });
    }
};

// Room for the text of any double in fixed notation, sign and thousands separators included.
constexpr int kTextRoom = 1 + kDigitRoom + kDigitRoom / 3 + 1;
static_assert(kTextRoom <= kCellRoom, "a cell writer may write more than its caller has room for");

qsizetype writeNonFinite(char16_t *out, double value)
{
    const char *text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    qsizetype n = 0;
    while (text[n]) {
        out[n] = char16_t(text[n]);
        ++n;
    }
    return n;
}

// Writes value with `decimals` decimals; trailing zeros beyond `minDecimals` are dropped, and the
// separator with them when none remain. `group` (when not null) separates thousands.
// `direct`, when given, is set to the written magnitude times 10^decimals where the digits came
// straight from it, else to -1.
qsizetype writeFixed(char16_t *out, double value, int minDecimals, int decimals, QChar group,
                     const RegionalSettings &rs, long long *direct = nullptr)
{
    if (direct)
        *direct = -1;
    if (!std::isfinite(value))
        return writeNonFinite(out, value);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    minDecimals = std::clamp(minDecimals, 0, decimals);
    const FixedDigits f(std::fabs(value), decimals);
    if (direct)
        *direct = f.direct;

    int fracLen = f.fracLen;
    while (fracLen > minDecimals && f.digits[f.intLen + fracLen - 1] == '0')
        --fracLen;

    qsizetype n = 0;
    // No "-0.00": a value that rounds to zero has no sign.
    if (std::signbit(value) && f.nonZero)
        out[n++] = u'-';
    const bool grouping = !group.isNull();
    for (int i = 0; i < f.intLen; ++i) {
        if (grouping && i > 0 && (f.intLen - i) % 3 == 0)
            out[n++] = group.unicode();
        out[n++] = char16_t(f.digits[i]);
    }
    if (fracLen) {
        out[n++] = rs.decimalSeparator.unicode();
        for (int i = 0; i < fracLen; ++i)
            out[n++] = char16_t(f.digits[f.intLen + i]);
    }
    return n;
}

QString fixedText(double value, int minDecimals, int decimals, QChar group,
                  const RegionalSettings &rs)
{
    char16_t buf[kTextRoom];
    const qsizetype n = writeFixed(buf, value, minDecimals, decimals, group, rs);
    return QString(reinterpret_cast<const QChar *>(buf), n);
}

constexpr long long kMaxSeconds = kMaxHours * 3600LL + 3599;
// "99999:59:59": the most a time's text holds.
constexpr int kTimeRoom = 11;

// `secondsOut`, when given, is set to the seconds written.
qsizetype writeTime(char16_t *out, double days, bool twoDigitHours, const RegionalSettings &rs,
                    long long *secondsOut = nullptr)
{
    long long seconds = 0;
    if (std::isfinite(days)) {
        // Compared as a double first: a value past the longest time may not fit an integer, or
        // even a double once in milliseconds.
        const double whole = std::round(std::fabs(days) * kMsPerDay);
        seconds = whole < double(kMaxSeconds + 1) * 1000.0 ? static_cast<long long>(whole) / 1000
                                                           : kMaxSeconds;
    }
    if (secondsOut)
        *secondsOut = seconds;
    const int h = int(seconds / 3600);
    const int m = int(seconds / 60 % 60);
    const int s = int(seconds % 60);
    const char16_t sep = rs.timeSeparator.unicode();

    qsizetype n = 0;
    char16_t hours[8];
    int digits = 0;
    for (int rest = h; rest > 0 || digits < (twoDigitHours ? 2 : 1); rest /= 10)
        hours[digits++] = char16_t(u'0' + rest % 10);
    while (digits > 0)
        out[n++] = hours[--digits];
    out[n++] = sep;
    out[n++] = char16_t(u'0' + m / 10);
    out[n++] = char16_t(u'0' + m % 10);
    out[n++] = sep;
    out[n++] = char16_t(u'0' + s / 10);
    out[n++] = char16_t(u'0' + s % 10);
    return n;
}
static_assert(kTimeRoom <= kCellRoom, "a time may not fit where a cell writer writes it");

QString timeText(double days, bool twoDigitHours, const RegionalSettings &rs)
{
    char16_t buf[kTimeRoom];
    const qsizetype n = writeTime(buf, days, twoDigitHours, rs);
    return QString(reinterpret_cast<const QChar *>(buf), n);
}

inline bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

inline bool isBlank(QChar c)
{
    return c.unicode() == u' ';
}

} // namespace

QString timeHms(double days, const RegionalSettings &rs)
{
    return timeText(days, true, rs);
}

QString timeHmsShort(double days, const RegionalSettings &rs)
{
    return timeText(days, false, rs);
}

QString timeLong(double days, const RegionalSettings &rs)
{
    return timeText(days, rs.longTimePattern.contains(QLatin1String("HH")), rs);
}

QString fixed2(double value, const RegionalSettings &rs)
{
    return fixedText(value, 2, 2, QChar(), rs);
}

QString fixed1(double value, const RegionalSettings &rs)
{
    return fixedText(value, 1, 1, QChar(), rs);
}

QString upTo2(double value, const RegionalSettings &rs)
{
    return fixedText(value, 0, 2, QChar(), rs);
}

bool writeTimeHms(char16_t *&out, double days, const RegionalSettings &rs, double &readBack)
{
    long long seconds = 0;
    const qsizetype n = writeTime(out, days, true, rs, &seconds);
    const QStringView text(reinterpret_cast<const QChar *>(out), n);
    out += n;
    // "hh:mm:ss" of the seconds: the time converter reads exactly these seconds back, in the
    // same arithmetic, unless the separator reads as a digit or a blank.
    const QChar sep = rs.timeSeparator;
    if (!isAsciiDigit(sep) && !isBlank(sep)) {
        readBack = (double(seconds) * 1000.0) / kMsPerDay;
        return true;
    }
    return tryParseTime(text, rs, readBack);
}

namespace {

bool writeFixedReadBack(char16_t *&out, double value, int minDecimals, const RegionalSettings &rs,
                        double &readBack)
{
    long long scaled = -1;
    const qsizetype n = writeFixed(out, value, minDecimals, 2, QChar(), rs, &scaled);
    const QStringView text(reinterpret_cast<const QChar *>(out), n);
    out += n;
    // The digits of `scaled` (below 2^53) with two decimals, the trailing zeros perhaps dropped,
    // and a minus sign when not zero: the number converter divides that integer by its power of
    // ten, which rounds correctly, so whichever zeros were dropped it reads scaled / 100 back.
    // Unless the decimal separator reads as something else.
    const QChar sep = rs.decimalSeparator;
    if (scaled >= 0 && !isAsciiDigit(sep) && !isBlank(sep) && sep != u'+' && sep != u'-'
        && sep != u'e' && sep != u'E') {
        const double magnitude = double(scaled) / 100.0;
        readBack = scaled != 0 && std::signbit(value) ? -magnitude : magnitude;
        return true;
    }
    return tryParseNumber(text, rs, readBack);
}

} // namespace

bool writeFixed2(char16_t *&out, double value, const RegionalSettings &rs, double &readBack)
{
    return writeFixedReadBack(out, value, 2, rs, readBack);
}

bool writeUpTo2(char16_t *&out, double value, const RegionalSettings &rs, double &readBack)
{
    return writeFixedReadBack(out, value, 0, rs, readBack);
}

QString grouped(double value, int maxDecimals, const RegionalSettings &rs)
{
    const QChar group =
            rs.thousandSeparator == rs.decimalSeparator ? QChar() : rs.thousandSeparator;
    return fixedText(value, 0, maxDecimals, group, rs);
}

bool tryParseTime(QStringView text, const RegionalSettings &rs, double &days)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    // One part, blanks around it; large values saturate so the range check rejects them.
    const auto part = [&](int &value) {
        skipBlanks();
        const qsizetype start = i;
        int v = 0;
        while (i < n && isAsciiDigit(text[i])) {
            if (v <= kMaxHours)
                v = v * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (i == start)
            return false;
        value = v;
        skipBlanks();
        return true;
    };

    int h = 0;
    int m = 0;
    int s = 0;
    if (!part(h))
        return false;
    if (i < n && text[i] == rs.timeSeparator) {
        ++i;
        if (!part(m))
            return false;
        if (i < n && text[i] == rs.timeSeparator) {
            ++i;
            if (!part(s))
                return false;
        }
    }
    if (i != n || h > kMaxHours || m >= 60 || s >= 60)
        return false;
    // The same arithmetic as the cell writer's read-back, so both give the same double.
    const long long seconds = h * 3600LL + m * 60 + s;
    days = (double(seconds) * 1000.0) / kMsPerDay;
    return true;
}

double parseTime(QStringView text, const RegionalSettings &rs)
{
    double days = 0;
    if (!tryParseTime(text, rs, days))
        throw UserError(invalidTimeMessage(text));
    return days;
}

bool tryParseNumber(QStringView text, const RegionalSettings &rs, double &value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;

    // Decimal magnitude of the mantissa, used only to tell an overflow from an underflow.
    qsizetype intDigits = 0;
    qsizetype leadingZeros = 0;
    bool seenNonZero = false;
    qsizetype digits = 0;
    // The digits as one integer while it stays exact, for the short way below.
    constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;
    std::uint64_t mantissa = 0;
    bool mantissaExact = true;
    qsizetype fracDigits = 0;
    const auto addDigit = [&](char16_t c) {
        if (mantissaExact) {
            mantissa = mantissa * 10 + (c - u'0');
            mantissaExact = mantissa <= kExactLimit;
        }
    };
    while (i < n && isAsciiDigit(text[i])) {
        if (text[i] != u'0')
            seenNonZero = true;
        if (seenNonZero)
            ++intDigits;
        addDigit(text[i].unicode());
        ++digits;
        ++i;
    }
    if (i < n && text[i] == rs.decimalSeparator) {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            if (text[i] != u'0')
                seenNonZero = true;
            else if (!seenNonZero)
                ++leadingZeros;
            addDigit(text[i].unicode());
            ++fracDigits;
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        const qsizetype expStart = i;
        while (i < n && isAsciiDigit(text[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (i == expStart)
            return false;
        if (negative)
            exponent = -exponent;
    }
    const qsizetype end = i;
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return false;

    // An exact integer and an exact power of ten give a correctly rounded result in one
    // operation, the same double from_chars finds.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long long scale = exponent - (long long)fracDigits;
    if (mantissaExact && scale >= -22 && scale <= 22) {
        const double m = double(mantissa);
        const double magnitude = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
        value = text[start] == u'-' ? -magnitude : magnitude;
        return true;
    }

    // The validated text, in the C notation that from_chars reads.
    char small[96];
    std::string large;
    char *buf = small;
    const qsizetype len = end - start;
    if (len > qsizetype(sizeof small)) {
        large.resize(size_t(len));
        buf = large.data();
    }
    qsizetype out = 0;
    for (qsizetype k = start; k < end; ++k) {
        const QChar c = text[k];
        if (c == u'+')
            continue;
        buf[out++] = c == rs.decimalSeparator ? '.' : char(c.unicode());
    }
    double result = 0;
    const auto res = std::from_chars(buf, buf + out, result, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        const long long magnitude =
                (intDigits > 0 ? (long long)intDigits : -(long long)leadingZeros) + exponent;
        if (magnitude > 0)
            return false;
        result = buf[0] == '-' ? -0.0 : 0.0;
    } else if (res.ec != std::errc() || res.ptr != buf + out) {
        return false;
    }
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

double parseNumber(QStringView text, const RegionalSettings &rs)
{
    double value = 0;
    if (!tryParseNumber(text, rs, value))
        throw UserError(invalidNumberMessage(text));
    return value;
}

bool tryParseInteger(QStringView text, int &value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == n)
        return false;
    long long v = 0;
    for (; i < n; ++i) {
        if (!isAsciiDigit(text[i]))
            return false;
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return false;
    value = int(v);
    return true;
}

QString invalidTimeMessage(QStringView text)
{
    return QLatin1Char('\'') + text.toString() + QLatin1String("' is not a valid time");
}

QString invalidNumberMessage(QStringView text)
{
    return QLatin1Char('\'') + text.toString()
            + QLatin1String("' is not a valid floating point value");
}

} // namespace formats
