/*
 * Tests the conversions between doubles and text in formats, in both directions, for numbers,
 * integers and times held as fractions of a day. Fixed rows pin down single rounding, separator
 * and error cases. Large generated sets go from familyValues through toDecimal15 and
 * referenceFixed, which work out the expected text with string arithmetic, and are compared with
 * the formatter's output. The remaining slots check that written cells report the value their text
 * parses to, and that text survives being read and written again. The bulk loops count mismatches
 * and report the first ten, so one run shows a pattern.
 */
#include "decimalrows.h"
#include "split/formats.h"
#include "split/usererror.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Times are passed as days, so a count of seconds is multiplied by this: 300 * kSecond is five
// minutes.
constexpr double kSecond = 1.0 / 86400;

// Starts from the comma settings and changes the time separator alone; the decimal separator stays
// a comma.
RegionalSettings withTimeSeparator(QChar sep)
{
    RegionalSettings rs = RegionalSettings::withComma();
    rs.timeSeparator = sep;
    return rs;
}

// Writes "." patterns in the expected texts; under the comma settings the separator swaps.
QString underComma(QString text)
{
    // The parameter is a copy, so the caller's text keeps its points; 1234567.89 comes back as
    // 1234567,89.
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A value taken to 15 significant digits: digits x 10^exponent, worked out from the exact
// decimal expansion that printf gives of a double (ties to even, as correct rounding does).
struct Decimal15
{
    // Holds 15 digits as a rule, a single 0 for zero, and 16 when rounding carries out of a row of
    // nines.
    std::string digits;
    // The power of ten of the last digit, not of the first: 12.25 is 122500000000000 with exponent
    // -13.
    int exponent = 0;
};

// Expects a finite value that is not negative, since each printed character other than the point
// is read as a digit. Callers pass the absolute value and keep the sign apart.
Decimal15 toDecimal15(double magnitude)
{
    // frexp gives the binary exponent that sets how many decimals are printed: for 0.125 it is -2,
    // so 55 places are asked for, more than the three the value needs.
    int e2 = 0;
    std::frexp(magnitude, &e2);
    // A double has at most 53 - e2 fractional binary digits, so as many decimal ones at most.
    const int precision = std::max(0, 53 - e2);
    // Kept between calls so that millions of conversions do not each allocate. It grows when
    // needed and is never shrunk.
    static std::vector<char> buf;
    // The 400 extra characters leave room for the integer part, which has up to 309 digits for a
    // double, and for the point and the terminator.
    buf.resize(std::max(buf.size(), size_t(precision) + 400));
    const int len = std::snprintf(buf.data(), buf.size(), "%.*f", precision, magnitude);
    // Taken after the resize, which may have moved the buffer.
    const char *const text = buf.data();
    // Equals len when the precision is 0, because printf then writes no point.
    const int pointAt = int(std::find(text, text + len, '.') - text);
    // The digits without the point, by index.
    const auto digitAt = [&](int i) {
        // Skips over the point: in 12.5 the point is at 2, so index 2 reads the character at 3,
        // the 5.
        return i < pointAt ? text[i] : text[i + 1];
    };
    // The point is not a digit, so it is left out of the count when there is one.
    const int digitCount = pointAt < len ? len - 1 : len;
    // Significant digits start at the first one that is not zero; for 0.05 the digits run 005 and
    // so on, and first ends at 2.
    int first = 0;
    while (first < digitCount && digitAt(first) == '0')
        ++first;
    Decimal15 d;
    // Nothing but zeros was printed, so there is no significant digit to start from. The exponent
    // stays 0.
    if (first == digitCount) {
        d.digits = "0";
        return d;
    }
    std::string sig(15, '0');
    for (int i = 0; i < 15 && first + i < digitCount; ++i)
        sig[size_t(i)] = digitAt(first + i);
    // Worked out from where the point stood: for 0.05, pointAt is 1 and first is 2, which gives
    // -16, and 500000000000000 x 10^-16 is 0.05 again.
    d.exponent = pointAt - first - 15;
    const int restAt = first + 15;
    bool up = false;
    // The 16th significant digit decides. The double nearest 1.005 is 1.00499999999999989...,
    // whose 16th digit is 9, so it rounds up and becomes exactly 1.005 in 15 digits.
    if (restAt < digitCount && digitAt(restAt) >= '5') {
        // A 5 is a tie only if zeros follow it to the end, so the rest of the expansion is
        // searched for another digit before the tie rule applies.
        bool beyondHalf = digitAt(restAt) > '5';
        for (int i = restAt + 1; i < digitCount && !beyondHalf; ++i)
            beyondHalf = digitAt(i) != '0';
        // On an exact tie the last kept digit ends up even: it goes up when it is odd and stays
        // when it is even.
        up = beyondHalf || (sig.back() - '0') % 2 == 1;
    }
    if (up) {
        // Carries through trailing nines by hand. If all 15 are nines, a 1 goes in front; the
        // exponent still holds, since the last digit keeps its place.
        int i = 14;
        while (i >= 0 && sig[size_t(i)] == '9')
            sig[size_t(i--)] = '0';
        if (i >= 0)
            ++sig[size_t(i)];
        else
            sig.insert(sig.begin(), '1');
    }
    d.digits = sig;
    return d;
}

// The text the formatters must give, from a Decimal15 of |value|: half away from zero to
// `decimals` places, trailing zeros beyond `minDecimals` dropped, no sign on a zero.
std::string referenceFixed(bool negative, const Decimal15 &d, int minDecimals, int decimals)
{
    // Works on a copy of the digits as an integer and places the point at the end, so no binary
    // arithmetic can disturb the rounding.
    std::string n = d.digits;
    // Tells how far the last digit lies from the last wanted decimal. With two decimals, 1.005 has
    // exponent -14, so the shift is -12 and twelve digits must go.
    const int shift = d.exponent + decimals;
    if (shift >= 0) {
        // The digits stop above the last decimal, so zeros fill the gap: 123456789012346 with
        // exponent 3 and two decimals gets five, giving 123456789012346000.00.
        n.append(size_t(shift), '0');
    } else {
        const size_t drop = size_t(-shift);
        // Leaves at least one digit after the drop and keeps the index below in range. For 0.001
        // at two decimals 15 of 15 digits would go, so one zero is put in front.
        if (n.size() < drop + 1)
            n.insert(0, drop + 1 - n.size(), '0');
        // Looking at the first dropped digit is enough for half away from zero, because the sign
        // is handled apart. For 1.005 that digit is the 5, so 100 becomes 101 and the text 1.01.
        const bool up = n[n.size() - drop] >= '5';
        n.resize(n.size() - drop);
        if (up) {
            // The carry may lengthen the number: 0.995 leaves 99 with a 5 dropped, which turns
            // into 100 and is written 1.00.
            int i = int(n.size()) - 1;
            while (i >= 0 && n[size_t(i)] == '9')
                n[size_t(i--)] = '0';
            if (i >= 0)
                ++n[size_t(i)];
            else
                n.insert(n.begin(), '1');
        }
    }
    // Makes sure that one integer digit stands before the decimals: a lone 5 at two decimals
    // becomes 005, written 0.05.
    if (n.size() < size_t(decimals) + 1)
        n.insert(0, size_t(decimals) + 1 - n.size(), '0');
    std::string intPart = n.substr(0, n.size() - size_t(decimals));
    std::string fracPart = n.substr(n.size() - size_t(decimals));
    // Removes leading zeros but keeps the last digit, so an all-zero integer part stays as 0. In
    // that case the search finds nothing and the minimum falls back to the size less one.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
    // Decided after rounding, so -0.001 at two decimals counts as zero and loses its sign. It also
    // has to come before the decimals are trimmed.
    const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    // With minDecimals 0 the text 12.50 shortens to 12.5 and 1.00 to 1; with minDecimals equal to
    // decimals nothing is removed.
    while (int(fracPart.size()) > minDecimals && fracPart.back() == '0')
        fracPart.pop_back();
    std::string text = negative && !zero ? "-" : "";
    text += intPart;
    // The point is written only when decimals remain, so a whole number does not end in one.
    if (!fracPart.empty())
        text += '.' + fracPart;
    return text;
}

// Families of values for the formatter check; each appends its values to `out`.
enum class ValueFamily {
    RandomMagnitudes,
    RandomBits,
    Hundredths,
    Thousandths,
    HalfHundredths,
    NearHalves,
    NearHalvesLarge,
    Large,
};

// Adds three values a call; the minimum counts in numbersMatchReference_data build on that.
void addWithNeighbours(std::vector<double> &out, double v)
{
    out.push_back(std::nextafter(v, -1.0));
    out.push_back(v);
    out.push_back(std::nextafter(v, 1e300));
}

// Walks one representable double at a time in both directions, so it adds 2 * ulps + 1 values: 101
// for 50 steps.
void addWithinUlps(std::vector<double> &out, double v, int ulps)
{
    out.push_back(v);
    double below = v;
    double above = v;
    for (int i = 0; i < ulps; ++i) {
        below = std::nextafter(below, -1e300);
        above = std::nextafter(above, 1e300);
        out.push_back(below);
        out.push_back(above);
    }
}

std::vector<double> familyValues(ValueFamily family)
{
    // The fixed seed gives the same generator sequence on each run, so a mismatch can be
    // reproduced. Adding the family gives each its own sequence, which also means that reordering
    // the enumerators changes the values.
    std::mt19937_64 random(20240611u + unsigned(family));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> out;
    // Negates about one value in four and draws from the generator at each call, so adding or
    // removing a call shifts the random values after it.
    const auto sign = [&](double v) {
        return random() % 4 == 0 ? -v : v;
    };
    switch (family) {
    case ValueFamily::RandomMagnitudes:
        // Spreads the values evenly over 17 decades, 100000 in each, where a single range up to
        // 1e13 would hardly produce small numbers.
        for (int m = -3; m <= 13; ++m) {
            const double lo = std::pow(10.0, m - 1);
            const double hi = std::pow(10.0, m);
            for (int i = 0; i < 100000; ++i)
                out.push_back(sign(lo + unit(random) * (hi - lo)));
        }
        break;
    case ValueFamily::RandomBits:
        for (int i = 0; i < 300000; ++i) {
            // Treats 64 random bits as a double, which reaches tiny and huge exponents that the
            // other families leave out.
            const std::uint64_t bits = random();
            double v = 0;
            std::memcpy(&v, &bits, sizeof v);
            // Drops infinities and NaN, which have no decimal expansion for toDecimal15 to read;
            // nonFinite covers them.
            if (std::isfinite(v))
                out.push_back(v);
        }
        break;
    case ValueFamily::Hundredths:
    case ValueFamily::Thousandths:
    case ValueFamily::HalfHundredths: {
        // Dividing by 200 makes each odd k a tie at two decimals: k = 201 gives 1.005.
        const double divisor = family == ValueFamily::Hundredths ? 100
                : family == ValueFamily::Thousandths             ? 1000
                                                                 : 200;
        // The 1,000,001 steps give 3,000,003 values, just above the minimum that the rows ask for.
        for (int k = 0; k <= 1000000; ++k)
            addWithNeighbours(out, sign(k / divisor));
        break;
    }
    case ValueFamily::NearHalves:
        // Where taking the value to 15 digits first decides the rounding, a few dozen ulps
        // from the half, and the room beyond.
        for (int k = 0; k < 10000; ++k) {
            // An odd number over 200 is a half at the second decimal (0.005, 0.015), and over 20 a
            // half at the first (0.05, 0.15), so both fixed2 and fixed1 meet their ties.
            addWithinUlps(out, sign((2 * k + 1) / 200.0), 50);
            addWithinUlps(out, sign((2 * k + 1) / 20.0), 50);
            // Beyond the 50 single steps the distance doubles from 64 to 4096 ulps, seven sizes on
            // each side, to reach values that 15 digits do tell from the half.
            for (int ulps = 64; ulps <= 4096; ulps *= 2) {
                const double h = (2 * k + 1) / 200.0;
                out.push_back(h + ulps * (std::nextafter(h, 1e300) - h));
                out.push_back(h - ulps * (h - std::nextafter(h, -1e300)));
            }
        }
        break;
    case ValueFamily::NearHalvesLarge: {
        std::uniform_int_distribution<long long> k(0, 2000000000000LL);
        for (int i = 0; i < 10000; ++i) {
            // The random shift by 0 to 39 bits spreads the sizes; without it nearly all numbers
            // would lie close to the upper limit.
            const long long n = k(random) >> (random() % 40);
            addWithinUlps(out, sign((2 * n + 1) / 200.0), 40);
            addWithinUlps(out, sign((2 * n + 1) / 2.0), 40);
        }
        break;
    }
    case ValueFamily::Large:
        // Both zeros go in, because the sign bit of -0.0 reaches the formatter and must not show
        // in the text.
        out.push_back(0.0);
        out.push_back(-0.0);
        for (int i = 0; i < 200000; ++i)
            out.push_back(sign(1e12 + unit(random) * 9e12));
        // Binary fractions are exact ties at the 15th digit up there.
        for (long long i = 0; i < 20000; ++i) {
            // A whole number of 13 digits leaves room for two decimals within 15 digits, so
            // eighths fall on ties that go to even: .125 becomes .12 and .375 becomes .38.
            const double base = 1e12 + double(random() % 9000000000000ULL);
            out.push_back(sign(base + (i % 8) / 8.0));
        }
        // Where fast and exact ways of writing could part: 5e10, 5e11, 5e12, 1e13.
        for (double edge : {5e10, 5e11, 5e12, 1e13, 1e12}) {
            // Covers 10 on each side of an edge in steps of 0.005 and, with the sign turned, 250
            // on each side in steps of 0.125.
            for (int i = -2000; i <= 2000; ++i) {
                addWithNeighbours(out, edge + i * 0.005);
                addWithNeighbours(out, -(edge + i * 0.125));
            }
        }
        break;
    }
    return out;
}

// One of the cell writers Update builds its rows with, appended to `out` as it would stand in
// the row.
template<typename Write>
bool appendCell(QString &out, Write write, double v, const RegionalSettings &rs, double &read)
{
    // The writer is given no length, so kCellRoom has to hold the longest text it can produce.
    // RandomBits brings numbers hundreds of digits long.
    char16_t buf[formats::kCellRoom];
    char16_t *end = buf;
    // The writer moves end past what it wrote, so end - buf is the length of the cell. It puts the
    // value the text reads back as into read and returns whether the text converts at all.
    const bool converts = write(end, v, rs, read);
    out.append(reinterpret_cast<const QChar *>(buf), end - buf);
    return converts;
}

} // namespace

// Lets ValueFamily travel in a test data column; addColumn and QFETCH need the type known to the
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ValueFamily)

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and first calls the slot of the same name ending in
    // _data to fill its rows. A renamed test must keep the pair matching, or its QFETCH finds no
    // data.
    void timeHms_data();
    void timeHms();
    void timeHmsShort_data();
    void timeHmsShort();
    void timeLongTakesTheHourDigits_data();
    void timeLongTakesTheHourDigits();
    void timeUsesTimeSeparator();
    void timeMatchesReference();

    void numbers_data();
    void numbers();
    void grouped_data();
    void grouped();
    void nonFinite();
    void numbersMatchReference_data();
    void numbersMatchReference();
    void appendedCellsReadBackAsParsed_data();
    void appendedCellsReadBackAsParsed();

    void parseTime_data();
    void parseTime();
    void parseTimeMessage();

    void parseNumber_data();
    void parseNumber();
    void parseNumberMessage();
    void parseNumberKeepsDigits();
    void parseNumberMatchesStrtod_data();
    void parseNumberMatchesStrtod();

    void parseInteger_data();
    void parseInteger();

    void numberRoundTrip_data();
    void numberRoundTrip();
};

// The rows fix two steps in order: round to whole milliseconds, then drop the milliseconds. So
// 299.9996 s becomes 300.000 s and shows 00:05:00, while 299.9994 s becomes 299.999 s and shows
// 00:04:59.
void TestFormats::timeHms_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("five minutes") << 300 * kSecond << "00:05:00";
    QTest::newRow("milliseconds dropped") << 299.6 * kSecond << "00:04:59";
    QTest::newRow("rounded to the ms first") << 299.9996 * kSecond << "00:05:00";
    QTest::newRow("just below the ms half") << 299.9994 * kSecond << "00:04:59";
    QTest::newRow("hours two digits") << (13 * 3600 + 5 * 60 + 7) * kSecond << "13:05:07";
    // Hours count on past a day and do not start again at zero, and the field widens beyond two
    // digits when it must.
    QTest::newRow("25 h counted on") << 25 * 3600 * kSecond << "25:00:00";
    QTest::newRow("exactly a day") << 1.0 << "24:00:00";
    QTest::newRow("a day and a bit") << (86400 + 3661) * kSecond << "25:01:01";
    QTest::newRow("most the fields take") << (99 * 3600 + 59 * 60 + 59) * kSecond << "99:59:59";
    QTest::newRow("100 h, three digits") << 100 * 3600 * kSecond << "100:00:00";
    QTest::newRow("a week, milliseconds dropped") << (168 * 3600 + 59.6) * kSecond << "168:00:59";
    QTest::newRow("negative past a day") << -26 * 3600 * kSecond << "26:00:00";
    // The sign is dropped from the text, so a negative time reads the same as its positive size.
    QTest::newRow("negative shows its size") << -300 * kSecond << "00:05:00";
    QTest::newRow("negative, milliseconds dropped") << -299.6 * kSecond << "00:04:59";
    QTest::newRow("last second of a day") << 86399.4 * kSecond << "23:59:59";
    QTest::newRow("rounds into the next day") << 86399.9996 * kSecond << "24:00:00";
    QTest::newRow("longest") << (99999 * 3600.0 + 3599) * kSecond << "99999:59:59";
    QTest::newRow("longest, milliseconds dropped")
            << (99999 * 3600.0 + 3599.9994) * kSecond << "99999:59:59";
    // From here on the value is held at the longest time. The larger rows would overflow an
    // integer count of milliseconds, so the limit has to apply before any such conversion.
    QTest::newRow("past the longest") << 100000 * 3600.0 * kSecond << "99999:59:59";
    QTest::newRow("many days") << 1000000.5 << "99999:59:59";
    QTest::newRow("past an integer of ms") << 1e300 << "99999:59:59";
    QTest::newRow("largest") << 1.7976931348623157e308 << "99999:59:59";
}

// The two settings must agree here: a time has no decimals, so the decimal separator has no part
// in it.
void TestFormats::timeHms()
{
    QFETCH(double, days);
    QFETCH(QString, text);
    QCOMPARE(formats::timeHms(days, RegionalSettings::withPoint()), text);
    QCOMPARE(formats::timeHms(days, RegionalSettings::withComma()), text);
}

// The number of h letters in the pattern sets the least number of hour digits: one gives 0:05:00,
// two give 00:05:00. The case of the letter makes no difference, and 25 hours stay 25 with either.
void TestFormats::timeLongTakesTheHourDigits_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("h:mm:ss") << "h:mm:ss" << QChar(':') << 300.0 << "0:05:00";
    QTest::newRow("HH:mm:ss") << "HH:mm:ss" << QChar(':') << 300.0 << "00:05:00";
    QTest::newRow("HH.mm.ss") << "HH.mm.ss" << QChar('.') << 3723.0 << "01.02.03";
    QTest::newRow("H:mm:ss, past noon") << "H:mm:ss" << QChar(':') << 13 * 3600.0 << "13:00:00";
    QTest::newRow("HH:mm:ss, a day counted on")
            << "HH:mm:ss" << QChar(':') << 25 * 3600.0 << "25:00:00";
    QTest::newRow("h:mm:ss, a day counted on")
            << "h:mm:ss" << QChar(':') << 25 * 3600.0 << "25:00:00";
    QTest::newRow("H.mm.ss, 100 h") << "H.mm.ss" << QChar('.') << 100 * 3600.0 << "100.00.00";
}

void TestFormats::timeLongTakesTheHourDigits()
{
    QFETCH(QString, pattern);
    QFETCH(QChar, separator);
    QFETCH(double, seconds);
    QFETCH(QString, text);
    RegionalSettings rs = RegionalSettings::withPoint();
    // Pattern and separator are set together, as the rows with points pair an HH.mm.ss pattern
    // with a point.
    rs.longTimePattern = pattern;
    rs.timeSeparator = separator;
    QCOMPARE(formats::timeLong(seconds / formats::kSecondsPerDay, rs), text);
}

// Differs from timeHms in the hour alone, which gets no leading zero; minutes and seconds keep two
// digits.
void TestFormats::timeHmsShort_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0:00:00";
    QTest::newRow("five minutes") << 300 * kSecond << "0:05:00";
    QTest::newRow("ten hours") << 36000 * kSecond << "10:00:00";
    QTest::newRow("a day counted on") << 26 * 3600 * kSecond << "26:00:00";
    QTest::newRow("100 h") << 100 * 3600 * kSecond << "100:00:00";
    QTest::newRow("negative") << -3661 * kSecond << "1:01:01";
}

void TestFormats::timeHmsShort()
{
    QFETCH(double, days);
    QFETCH(QString, text);
    QCOMPARE(formats::timeHmsShort(days, RegionalSettings::withPoint()), text);
}

void TestFormats::timeUsesTimeSeparator()
{
    const RegionalSettings rs = withTimeSeparator(QLatin1Char('.'));
    QCOMPARE(formats::timeHms(3723 * kSecond, rs), QStringLiteral("01.02.03"));
    QCOMPARE(formats::timeHmsShort(3723 * kSecond, rs), QStringLiteral("1.02.03"));
    QCOMPARE(formats::parseTime(u"01.02.03", rs), 3723 * kSecond);
    // Once the separator is a point, the usual colon is refused and not taken as a second choice.
    QVERIFY_THROWS_EXCEPTION(UserError, formats::parseTime(u"01:02:03", rs));
}

void TestFormats::timeMatchesReference()
{
    // Random sizes from microseconds to far beyond what an integer count of milliseconds
    // holds (about 1e11 days), against the hours, minutes and seconds worked out in floating
    // point: counted on, and the longest time for anything longer.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const RegionalSettings rs = RegionalSettings::withPoint();
    int failures = 0;
    QString report;
    for (int i = 0; i < 300000; ++i) {
        // The exponent is drawn evenly from -10 to 15, so short times are tested as often as
        // absurdly long ones; 1e-10 days is 8.64 microseconds.
        double days = std::pow(10.0, -10 + 25 * unit(random));
        if (i % 3 == 0)
            days = 1.0675e11 * (0.99 + 0.02 * unit(random)); // 2^63 ms, give or take
        if (i % 5 == 0)
            days = -days;
        // 99999:59:59 in seconds, 359,999,999, the same limit that the fixed rows expect.
        const double longest = formats::kMaxHours * 3600.0 + 3599;
        // Follows the formatter's rule in floating point: round to milliseconds, cut to whole
        // seconds, then cap. 299.9996 s gives 300000 ms and so 300 s.
        const double seconds =
                std::min(std::floor(std::round(std::fabs(days) * 86400000.0) / 1000), longest);
        char want[24];
        // The width of 2 is a minimum, so hours of three to five digits print in full.
        std::snprintf(want, sizeof want, "%02.0f:%02.0f:%02.0f", std::floor(seconds / 3600),
                      std::fmod(std::floor(seconds / 60), 60), std::fmod(seconds, 60));
        const QString got = formats::timeHms(days, rs);
        // The counter rises only on a mismatch, because the right side of the && runs only then.
        // Later mismatches are counted but not listed.
        if (got != QLatin1String(want) && ++failures <= 10)
            report += QString::asprintf("\n%.17g: got %s, want %s", days, qPrintable(got), want);
    }
    if (failures)
        QFAIL(qPrintable(QString::number(failures) + QStringLiteral(" mismatches:") + report));
}

void TestFormats::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("two"); // "###0.00"
    QTest::addColumn<QString>("upTo"); // "###0.##"
    QTest::addColumn<QString>("one"); // "##0.0"
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("zero") << 0.0 << "0.00" << "0" << "0.0";
    QTest::newRow("integer") << 1000.0 << "1000.00" << "1000" << "1000.0";
    QTest::newRow("half") << 0.5 << "0.50" << "0.5" << "0.5";
    QTest::newRow("two decimals") << 12.25 << "12.25" << "12.25" << "12.3";
    QTest::newRow("1.005 up") << 1.005 << "1.01" << "1.01" << "1.0";
    QTest::newRow("0.125 up") << 0.125 << "0.13" << "0.13" << "0.1";
    QTest::newRow("2.675 up") << 2.675 << "2.68" << "2.68" << "2.7";
    QTest::newRow("0.05 one decimal") << 0.05 << "0.05" << "0.05" << "0.1";
    QTest::newRow("1.0049 down") << 1.0049 << "1.00" << "1" << "1.0";
    // The carry runs through the nines into the integer part, and upTo2 then drops both zeros.
    QTest::newRow("0.995 carries") << 0.995 << "1.00" << "1" << "1.0";
    QTest::newRow("999.995 carries a digit") << 999.995 << "1000.00" << "1000" << "1000.0";
    QTest::newRow("0.005") << 0.005 << "0.01" << "0.01" << "0.0";
    QTest::newRow("0.0049") << 0.0049 << "0.00" << "0" << "0.0";
    QTest::newRow("tiny") << 1e-300 << "0.00" << "0" << "0.0";
    QTest::newRow("negative") << -12.345 << "-12.35" << "-12.35" << "-12.3";
    QTest::newRow("negative half") << -0.125 << "-0.13" << "-0.13" << "-0.1";
    // A value that rounds to zero loses its sign. The row for -0.04 shows that this depends on the
    // decimals: -0.04 with two, 0.0 with one.
    QTest::newRow("negative rounding to zero") << -0.001 << "0.00" << "0" << "0.0";
    QTest::newRow("negative zero") << -0.0 << "0.00" << "0" << "0.0";
    QTest::newRow("-0.04 one decimal") << -0.04 << "-0.04" << "-0.04" << "0.0";
    // One unit of distance in 5 minutes, as a speed per hour. The division by a fraction of a day
    // may miss 12 by a few ulps, and the 15 digit step hides that.
    QTest::newRow("speed 12") << (1.0 / (5.0 / 1440 * 24)) << "12.00" << "12" << "12.0";
    QTest::newRow("sum 0.1+0.2") << (0.1 + 0.2) << "0.30" << "0.3" << "0.3";
    QTest::newRow("no thousands separator") << 1234567.891 << "1234567.89" << "1234567.89"
                                            << "1234567.9";
    // Digits after the 15th are written as zeros, so the text does not pretend to more precision
    // than the format keeps.
    QTest::newRow("15 digits only") << 123456789012345678.0 << "123456789012346000.00"
                                    << "123456789012346000" << "123456789012346000.0";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000.00" << "100000000000000000000"
                          << "100000000000000000000.0";
    // clang-format on
}

void TestFormats::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, two);
    QFETCH(QString, upTo);
    QFETCH(QString, one);
    const RegionalSettings point = RegionalSettings::withPoint();
    const RegionalSettings comma = RegionalSettings::withComma();
    QCOMPARE(formats::fixed2(value, point), two);
    QCOMPARE(formats::upTo2(value, point), upTo);
    QCOMPARE(formats::fixed1(value, point), one);
    QCOMPARE(formats::fixed2(value, comma), underComma(two));
    QCOMPARE(formats::upTo2(value, comma), underComma(upTo));
    QCOMPARE(formats::fixed1(value, comma), underComma(one));
}

// decimals is an upper limit here: 12.5 with two decimals stays 12.5, while 1234567.125 rounds to
// .13. The groups use the opposite separator of the decimals, so both settings have their own
// column.
void TestFormats::grouped_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("small") << 12.5 << 2 << "12.5" << "12,5";
    QTest::newRow("thousand") << 1000.0 << 2 << "1,000" << "1.000";
    QTest::newRow("below thousand") << 999.0 << 2 << "999" << "999";
    QTest::newRow("million") << 1234567.125 << 2 << "1,234,567.13" << "1.234.567,13";
    QTest::newRow("six digits") << 100000.0 << 1 << "100,000" << "100.000";
    QTest::newRow("ten digits") << 1234567890.5 << 2 << "1,234,567,890.5" << "1.234.567.890,5";
    QTest::newRow("negative") << -12345.0 << 0 << "-12,345" << "-12.345";
    // Rounding comes before grouping: 2499.5 without decimals is 2500 and then 2,500.
    QTest::newRow("no decimals rounds") << 2499.5 << 0 << "2,500" << "2.500";
    QTest::newRow("zero") << 0.0 << 2 << "0" << "0";
    // clang-format on
}

void TestFormats::grouped()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QCOMPARE(formats::grouped(value, decimals, RegionalSettings::withPoint()), point);
    QCOMPARE(formats::grouped(value, decimals, RegionalSettings::withComma()), comma);
}

// Numbers show a word for values that are not finite, while times fall back to zero. That differs
// from huge finite times, which show the longest time.
void TestFormats::nonFinite()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    const double inf = std::numeric_limits<double>::infinity();
    QCOMPARE(formats::fixed2(inf, rs), QStringLiteral("INF"));
    QCOMPARE(formats::fixed2(-inf, rs), QStringLiteral("-INF"));
    QCOMPARE(formats::upTo2(std::numeric_limits<double>::quiet_NaN(), rs), QStringLiteral("NAN"));
    QCOMPARE(formats::timeHms(inf, rs), QStringLiteral("00:00:00"));
    QCOMPARE(formats::timeHms(std::numeric_limits<double>::quiet_NaN(), rs),
             QStringLiteral("00:00:00"));
}

// Sanitizer builds run each value many times slower: there the check takes every n-th value of
// each family, n prime so the sample does not keep to one neighbour of each value.
#ifndef STRIDEMARK_FORMAT_SAMPLE_STRIDE
#define STRIDEMARK_FORMAT_SAMPLE_STRIDE 1
#endif
constexpr size_t kSampleStride = STRIDEMARK_FORMAT_SAMPLE_STRIDE;

// The minimum count guards against a family that shrinks unnoticed and lets the test pass on few
// values. RandomBits asks for 290000 of 300000 because patterns that are not finite are dropped.
void TestFormats::numbersMatchReference_data()
{
    QTest::addColumn<ValueFamily>("family");
    QTest::addColumn<int>("minimumCount");
    QTest::newRow("random, 1e-4 to 1e13") << ValueFamily::RandomMagnitudes << 1700000;
    QTest::newRow("random bit patterns") << ValueFamily::RandomBits << 290000;
    QTest::newRow("k/100 and neighbours") << ValueFamily::Hundredths << 3000000;
    QTest::newRow("k/1000 and neighbours") << ValueFamily::Thousandths << 3000000;
    QTest::newRow("k/200 and neighbours") << ValueFamily::HalfHundredths << 3000000;
    QTest::newRow("near .xx5 and .x5") << ValueFamily::NearHalves << 2000000;
    QTest::newRow("near halves, large") << ValueFamily::NearHalvesLarge << 1500000;
    QTest::newRow("0, -0, 1e12 to 1e13, edges") << ValueFamily::Large << 250000;
}

void TestFormats::numbersMatchReference()
{
    // Every value against the digits worked out from its exact decimal expansion: whichever
    // way the formatter takes for a value, the text must be the same.
    QFETCH(ValueFamily, family);
    QFETCH(int, minimumCount);
    const std::vector<double> values = familyValues(family);
    QVERIFY(values.size() >= size_t(minimumCount));
    const RegionalSettings point = RegionalSettings::withPoint();
    const RegionalSettings comma = RegionalSettings::withComma();
    int failures = 0;
    QString report;
    const auto check = [&](const char *what, double v, const QString &got,
                           const std::string &want) {
        if (got == QLatin1String(want.data(), qsizetype(want.size())))
            return;
        if (++failures <= 10)
            report += QString::asprintf("\n%s(%.17g): got %s, want %s", what, v, qPrintable(got),
                                        want.c_str());
    };
    for (size_t i = 0; i < values.size(); i += kSampleStride) {
        const double v = values[i];
        // signbit is used because -0.0 < 0 is false; the reference gets the sign and drops it
        // itself for a zero.
        const bool negative = std::signbit(v);
        // The 15 digits are worked out once and shared by the three formats, since the exact
        // expansion is the costly part.
        const Decimal15 d = toDecimal15(std::fabs(v));
        const std::string two = referenceFixed(negative, d, 2, 2);
        check("fixed2", v, formats::fixed2(v, point), two);
        check("upTo2", v, formats::upTo2(v, point), referenceFixed(negative, d, 0, 2));
        check("fixed1", v, formats::fixed1(v, point), referenceFixed(negative, d, 1, 1));
        // The comma and grouping checks run on each 16th index, enough to cover them without
        // doubling the time.
        if (i % 16 == 0) {
            const QString got = formats::fixed2(v, comma);
            std::string want = two;
            std::replace(want.begin(), want.end(), '.', ',');
            check("fixed2, comma", v, got, want);
            const std::string noGroups = referenceFixed(negative, d, 0, 0);
            // A text of fewer than four characters cannot need a thousands separator, so the plain
            // reference also fits grouped. The sign counts as a character, so -123 is left out.
            if (noGroups.size() < 4)
                check("grouped(0)", v, formats::grouped(v, 0, point), noGroups);
        }
    }
    if (failures)
        QFAIL(qPrintable(QString::number(failures) + QStringLiteral(" mismatches:") + report));
}

// Crosses six families with both settings. HalfHundredths and Thousandths are left out, and the
// odd separators run on one family.
void TestFormats::appendedCellsReadBackAsParsed_data()
{
    QTest::addColumn<RegionalSettings>("rs");
    QTest::addColumn<ValueFamily>("family");
    const RegionalSettings point = RegionalSettings::withPoint();
    const RegionalSettings comma = RegionalSettings::withComma();
    for (const auto &[name, family] :
         {std::pair {"random magnitudes", ValueFamily::RandomMagnitudes},
          std::pair {"random bits", ValueFamily::RandomBits},
          std::pair {"hundredths", ValueFamily::Hundredths},
          std::pair {"near halves", ValueFamily::NearHalves},
          std::pair {"near halves, large", ValueFamily::NearHalvesLarge},
          std::pair {"large and edges", ValueFamily::Large}}) {
        QTest::addRow("point, %s", name) << point << family;
        QTest::addRow("comma, %s", name) << comma << family;
    }
    // Separators that read as something else: the texts are parsed then.
    for (const QChar sep :
         {QLatin1Char(' '), QLatin1Char('5'), QLatin1Char('-'), QLatin1Char('e')}) {
        // A blank, a digit, a minus and an e each have a meaning of their own in a number, so the
        // written text may parse to another value or not at all. The writer has to report what the
        // parser would say.
        RegionalSettings odd = RegionalSettings::withPoint();
        odd.decimalSeparator = sep;
        odd.timeSeparator = sep;
        QTest::addRow("separator '%c'", sep.toLatin1()) << odd << ValueFamily::Hundredths;
    }
}

void TestFormats::appendedCellsReadBackAsParsed()
{
    // The value an appended cell reports must be exactly what the converter makes of its text,
    // sign of a zero included, and the text exactly the string formatter's.
    QFETCH(RegionalSettings, rs);
    QFETCH(ValueFamily, family);
    const std::vector<double> values = familyValues(family);
    int failures = 0;
    QString report;
    // The text must equal the string formatter's, both must agree on whether it converts, and the
    // values are compared only if it does. The sign bit is compared as well because 0.0 == -0.0
    // holds.
    const auto check = [&](const char *what, double v, const QString &text, bool ok, double read,
                           bool wantOk, double want, const QString &plain) {
        if (text == plain && ok == wantOk
            && (!ok || (read == want && std::signbit(read) == std::signbit(want))))
            return;
        if (++failures <= 10)
            report += QString::asprintf("\n%s(%.17g) '%s': read %d %.17g, parsed %d %.17g", what, v,
                                        qPrintable(text), ok, read, wantOk, want);
    };
    // Takes each fourth value with the default stride. Hundredths come in groups of three, and
    // steps of four move through all three places in turn.
    for (size_t i = 0; i < values.size(); i += kSampleStride * 4) {
        const double v = values[i];
        for (int kind = 0; kind < 3; ++kind) {
            // Starts with a character already in the row, so the check also shows that the cell is
            // added behind existing text.
            QString text = QStringLiteral("x");
            QString plain = text;
            double read = 0;
            double want = 0;
            bool ok = false;
            bool wantOk = false;
            if (kind == 0) {
                ok = appendCell(text, formats::writeFixed2, v, rs, read);
                plain += formats::fixed2(v, rs);
            } else if (kind == 1) {
                ok = appendCell(text, formats::writeUpTo2, v, rs, read);
                plain += formats::upTo2(v, rs);
            } else {
                // Days: the values stand for times of a few seconds up to whole days.
                ok = appendCell(text, formats::writeTimeHms, v / 1000, rs, read);
                plain += formats::timeHms(v / 1000, rs);
            }
            // Cuts off the leading x, which is not part of the cell and would make the parser
            // refuse it.
            const QStringView cell = QStringView(text).mid(1);
            wantOk = kind == 2 ? formats::tryParseTime(cell, rs, want)
                               : formats::tryParseNumber(cell, rs, want);
            check(kind == 0           ? "writeFixed2"
                          : kind == 1 ? "writeUpTo2"
                                      : "writeTimeHms",
                  v, text, ok, read, wantOk, want, plain);
        }
    }
    // The families hold finite values only, so infinities and NaN are tried here for the number
    // writer and the time writer.
    for (const double v :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        QString text;
        double read = 0;
        double want = 0;
        const bool ok = appendCell(text, formats::writeFixed2, v, rs, read);
        check("writeFixed2", v, text, ok, read, formats::tryParseNumber(text, rs, want), want,
              formats::fixed2(v, rs));
        // appendCell adds to what is there, so the number has to go before the time is written.
        text.clear();
        const bool timeOk = appendCell(text, formats::writeTimeHms, v, rs, read);
        check("writeTimeHms", v, text, timeOk, read, formats::tryParseTime(text, rs, want), want,
              formats::timeHms(v, rs));
    }
    if (failures)
        QFAIL(qPrintable(QString::number(failures) + QStringLiteral(" mismatches:") + report));
}

// Seconds are the expected result for valid rows; for the others the 0 is a filler that parseTime
// does not compare.
void TestFormats::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("seconds");
    QTest::newRow("hh:mm:ss") << "00:05:00" << true << 300;
    QTest::newRow("h:mm:ss") << "1:02:03" << true << 3723;
    // Parts are read from the hours down and missing ones count as zero, so 5 means 18000 seconds,
    // not 5.
    QTest::newRow("hours only") << "5" << true << 5 * 3600;
    QTest::newRow("hours and minutes") << "5:30" << true << 5 * 3600 + 30 * 60;
    // Blanks around a part are skipped, but a blank within one makes the text invalid, as a later
    // row shows.
    QTest::newRow("blanks around parts") << " 1 : 05 : 09 " << true << 3909;
    QTest::newRow("mask with empty first hour") << " 0:15:00" << true << 900;
    QTest::newRow("last valid") << "23:59:59" << true << 86399;
    QTest::newRow("leading zeros") << "007:0059:0001" << true << 7 * 3600 + 59 * 60 + 1;
    QTest::newRow("24 hours") << "24:00:00" << true << 86400;
    QTest::newRow("25 hours") << "25:00:00" << true << 25 * 3600;
    QTest::newRow("most the fields take") << "99:59:59" << true << 99 * 3600 + 59 * 60 + 59;
    QTest::newRow("three-digit hours") << "100:00:00" << true << 100 * 3600;
    QTest::newRow("hours only, past a day") << "36" << true << 36 * 3600;
    QTest::newRow("longest") << "99999:59:59" << true << 99999 * 3600 + 3599;
    // The limit applies to the value of the hours and not to the number of digits, so leading
    // zeros do no harm.
    QTest::newRow("longest, leading zeros") << "0099999:59:59" << true << 99999 * 3600 + 3599;
    // Reading refuses what lies past the longest time, whereas timeHms caps it.
    QTest::newRow("past the longest") << "100000:00:00" << false << 0;
    QTest::newRow("24 hours, 60 minutes") << "24:60:00" << false << 0;
    QTest::newRow("60 minutes") << "00:60:00" << false << 0;
    QTest::newRow("60 seconds") << "00:00:60" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks") << "   " << false << 0;
    QTest::newRow("empty mask") << "::" << false << 0;
    QTest::newRow("mask placeholders") << "_0:15:00" << false << 0;
    // A separator promises another part, so an empty part is an error even though leaving the part
    // out altogether is allowed.
    QTest::newRow("trailing separator") << "5:" << false << 0;
    QTest::newRow("missing minutes") << "5::00" << false << 0;
    QTest::newRow("four parts") << "1:02:03:04" << false << 0;
    QTest::newRow("letters") << "ab:cd:ef" << false << 0;
    QTest::newRow("sign") << "-1:00:00" << false << 0;
    QTest::newRow("blank inside a part") << "1 0:00:00" << false << 0;
    // The hours exceed any integer type in use, so this must fail and not wrap round to a small
    // number.
    QTest::newRow("huge hours") << "99999999999999999999:00" << false << 0;
    // The character is a digit to Unicode, and QChar::isDigit accepts it, but only 0 to 9 count
    // here.
    QTest::newRow("non-ascii digits") << QString::fromUtf8("\u0661:00:00") << false << 0;
}

void TestFormats::parseTime()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, seconds);
    for (const RegionalSettings &rs :
         {RegionalSettings::withPoint(), RegionalSettings::withComma()}) {
        // No valid row gives -1, so finding it unchanged afterwards shows that a failed parse
        // leaves the caller's variable alone.
        double days = -1;
        QCOMPARE(formats::tryParseTime(text, rs, days), valid);
        if (valid) {
            QCOMPARE(days, seconds / 86400.0);
            QCOMPARE(formats::parseTime(text, rs), days);
        } else {
            QCOMPARE(days, -1.0);
            QVERIFY_THROWS_EXCEPTION(UserError, formats::parseTime(text, rs));
        }
    }
}

void TestFormats::parseTimeMessage()
{
    try {
        // The leading blank must come back inside the quotes: the message shows the text as it was
        // typed, not a trimmed copy.
        formats::parseTime(u" 25:60:00", RegionalSettings::withPoint());
        QFAIL("no error");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), QStringLiteral("' 25:60:00' is not a valid time"));
    }
}

// The value column is compared for valid rows only. The rows accept plain decimal notation with an
// optional sign and exponent, and blanks on the outside.
void TestFormats::parseNumber_data()
{
    QTest::addColumn<QString>("text"); // "." stands for the decimal separator
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "1000" << true << 1000.0;
    QTest::newRow("two decimals") << "1000.00" << true << 1000.0;
    QTest::newRow("blanks") << " 2.5 " << true << 2.5;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("exponent with sign") << "2.5E-2" << true << 0.025;
    QTest::newRow("exponent plus") << "1e+2" << true << 100.0;
    QTest::newRow("minus") << "-1" << true << -1.0;
    QTest::newRow("plus") << "+1.5" << true << 1.5;
    QTest::newRow("no integer digits") << ".5" << true << 0.5;
    QTest::newRow("no decimals") << "5." << true << 5.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("0.125") << "0.125" << true << 0.125;
    // Too small a number is taken as zero, while too large a one, 1e400 below, is an error.
    QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
    // 149 zeros and then a 1 put the digit at the 150th decimal, so zeros must not use up the
    // digits the parser keeps.
    QTest::newRow("long zeros then digit")
            << (QStringLiteral("0.") + QString(149, QLatin1Char('0')) + QStringLiteral("1")) << true
            << 1e-150;
    QTest::newRow("largest") << "1.7976931348623157e308" << true << 1.7976931348623157e308;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "  " << false << 0.0;
    QTest::newRow("two separators") << "1.2.3" << false << 0.0;
    QTest::newRow("separator only") << "." << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    QTest::newRow("blank after sign") << "- 1" << false << 0.0;
    QTest::newRow("letter") << "12a" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent sign only") << "1e-" << false << 0.0;
    QTest::newRow("exponent alone") << "e5" << false << 0.0;
    QTest::newRow("fractional exponent") << "1e2.5" << false << 0.0;
    // The C library's strtod reads inf, nan and hexadecimal numbers; none of them may pass as a
    // typed number here.
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("INF") << "INF" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("infinity") << "-Infinity" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("overflow by digits") << QString(400, QLatin1Char('9')) << false << 0.0;
    // Blanks at the ends are allowed, but a tab is not one of them.
    QTest::newRow("tab") << "\t1" << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << 0.0;
}

void TestFormats::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const RegionalSettings point = RegionalSettings::withPoint();
    const RegionalSettings comma = RegionalSettings::withComma();
    // The same row runs in both notations, so the comma settings need no rows of their own.
    for (const auto &[rs, input] : {std::pair(point, text), std::pair(comma, underComma(text))}) {
        // A marker that no row produces; a failed parse must leave it in place.
        double result = -42;
        QCOMPARE(formats::tryParseNumber(input, rs, result), valid);
        if (valid) {
            // QCOMPARE allows doubles a small relative difference. The bit for bit comparison is
            // made in parseNumberMatchesStrtod.
            QCOMPARE(result, value);
        } else {
            QCOMPARE(result, -42.0);
            QVERIFY_THROWS_EXCEPTION(UserError, formats::parseNumber(input, rs));
        }
    }
}

void TestFormats::parseNumberMessage()
{
    // The other locale's separators are not numbers here: no thousands separator either.
    const struct
    {
        RegionalSettings rs;
        QString text;
    } cases[] = {
            {RegionalSettings::withPoint(), QStringLiteral("1,000")},
            {RegionalSettings::withPoint(), QStringLiteral("2,5")},
            {RegionalSettings::withComma(), QStringLiteral("2.5")},
            {RegionalSettings::withComma(), QStringLiteral("1.000,5")},
            {RegionalSettings::withPoint(), QString()},
    };
    // Each text must be quoted unchanged in the message, the empty one as two quotes with nothing
    // between them.
    for (const auto &c : cases) {
        try {
            formats::parseNumber(c.text, c.rs);
            // Reached only if the text was accepted; the failure then names the text.
            QFAIL(qPrintable(c.text));
        } catch (const UserError &e) {
            QCOMPARE(e.text(),
                     QLatin1Char('\'') + c.text
                             + QStringLiteral("' is not a valid floating point value"));
        }
    }
}

void TestFormats::parseNumberKeepsDigits()
{
    // Long texts take another path through the converter than short ones.
    const QString longText =
            QStringLiteral("1") + QString(120, QLatin1Char('0')) + QStringLiteral(".5");
    // The added half is far below what a double of this size can hold, so the text of 123
    // characters must give 1e120.
    QCOMPARE(formats::parseNumber(longText, RegionalSettings::withPoint()), 1e120);
    QCOMPARE(formats::parseNumber(u"123456.789", RegionalSettings::withPoint()), 123456.789);
    QCOMPARE(formats::parseNumber(u"123456,789", RegionalSettings::withComma()), 123456.789);
}

void TestFormats::parseNumberMatchesStrtod_data()
{
    // printf formats that make the texts: short and long mantissas, with and without exponents,
    // so both the short way through the converter and the general one are taken.
    QTest::addColumn<QString>("format");
    QTest::newRow("%.2f") << "%.2f";
    QTest::newRow("%.6f") << "%.6f";
    QTest::newRow("%.15g") << "%.15g";
    QTest::newRow("%.16g") << "%.16g";
    QTest::newRow("%.17g") << "%.17g";
    QTest::newRow("%.3e") << "%.3e";
    QTest::newRow("%.15e") << "%.15e";
    // Small magnitudes give many leading zeros after the point here, and large ones give more than
    // 40 digits.
    QTest::newRow("%.20f") << "%.20f";
}

void TestFormats::parseNumberMatchesStrtod()
{
    QFETCH(QString, format);
    const QByteArray fmt = format.toLatin1();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const RegionalSettings comma = RegionalSettings::withComma();
    int failures = 0;
    QString report;
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes from 1e-25 to 1e25, a quarter of them negative.
        const double magnitude = std::pow(10.0, -25 + 50 * unit(random)) * unit(random);
        const double v = random() % 4 == 0 ? -magnitude : magnitude;
        char text[512];
        // The format comes from the data rows, so each row must take exactly one double and
        // nothing else.
        std::snprintf(text, sizeof text, fmt.constData(), v);
        // The reference is what strtod makes of the printed text, not v itself, since %.2f and the
        // like have already dropped digits.
        const double want = std::strtod(text, nullptr);
        QString input = QString::fromLatin1(text);
        input.replace(QLatin1Char('.'), QLatin1Char(','));
        double got = 0;
        const bool ok = formats::tryParseNumber(input, comma, got);
        // Compares the bits, so an error of one ulp counts, and so does the sign of a zero: a
        // small negative value prints as -0.00 with %.2f and must read as -0.0.
        if (!ok || std::memcmp(&got, &want, sizeof got) != 0) {
            if (++failures <= 10)
                report += QString::asprintf("\n%s: got %.17g, want %.17g", text, got, want);
        }
    }
    if (failures)
        QFAIL(qPrintable(QString::number(failures) + QStringLiteral(" mismatches:") + report));
}

// The limits of int are valid and one past them is not. There are no settings to pass, and neither
// decimals nor exponents are accepted, even where the value would be whole.
void TestFormats::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("one") << "1" << true << 1;
    QTest::newRow("hundreds") << "105" << true << 105;
    QTest::newRow("negative") << "-3" << true << -3;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int before the minus applies, so the literal is a long long and
    // is converted back.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("too big") << "2147483648" << false << 0;
    QTest::newRow("far too big") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("letter") << "a" << false << 0;
    QTest::newRow("decimal") << "1.0" << false << 0;
    QTest::newRow("exponent") << "1e2" << false << 0;
}

void TestFormats::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    int result = -7;
    QCOMPARE(formats::tryParseInteger(text, result), valid);
    // One comparison for both cases: a failed parse must leave the -7 that result started with.
    QCOMPARE(result, valid ? value : -7);
}

void TestFormats::numberRoundTrip_data()
{
    // The rows have to supply a RegionalSettings column named rs, which numberRoundTrip fetches.
    addDecimalRows();
}

void TestFormats::numberRoundTrip()
{
    // What the table writes, the table reads back: two decimals survive unchanged.
    QFETCH(RegionalSettings, rs);
    for (double v : {0.0, 0.01, 1.005, 1000.0, 12.25, -3.5, 1e17, 123456.78}) {
        const QString text = formats::fixed2(v, rs);
        // Compares texts and not values, because writing rounds: 1.005 becomes 1.01 and stays 1.01
        // from then on.
        QCOMPARE(formats::fixed2(formats::parseNumber(text, rs), rs), text);
        const QString shortText = formats::upTo2(v, rs);
        QCOMPARE(formats::upTo2(formats::parseNumber(shortText, rs), rs), shortText);
    }
    // Includes both sides of midnight, 25:01:01 (90061 s), 100 hours and the longest time, so
    // counting on past a day is checked in both directions.
    for (int s : {0, 1, 59, 3600, 86399, 86400, 90061, 360000, 99999 * 3600 + 3599}) {
        const QString text = formats::timeHms(s / 86400.0, rs);
        QCOMPARE(formats::parseTime(text, rs), s / 86400.0);
        QCOMPARE(formats::parseTime(formats::timeHmsShort(s / 86400.0, rs), rs), s / 86400.0);
    }
}

// Provides main without a GUI application, which these text conversions do not need, so the test
// runs without a display.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
