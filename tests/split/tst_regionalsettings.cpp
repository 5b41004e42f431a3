/*
 * Checks what RegionalSettings::fromLocale takes from a QLocale: separators, time patterns and
 * AM/PM texts. The data functions give one row per locale, and each test builds the locale,
 * converts it and compares. The first test also writes a time and a number with the settings and
 * reads them back through formats.
 */
#include "split/formats.h"
#include "split/regionalsettings.h"

#include <QLocale>
#include <QTest>

class TestRegionalSettings : public QObject
{
    Q_OBJECT

private slots:
    void fromLocale_data();
    void fromLocale();
    void clockPatternKeepsAmPm_data();
    void clockPatternKeepsAmPm();
};

void TestRegionalSettings::fromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QChar>("time");
    QTest::addColumn<QString>("longTime");
    QTest::newRow("C") << "C" << QChar('.') << QChar(',') << QChar(':') << "HH:mm:ss";
    // The 12-hour locale is expected to give a long time pattern without its AM/PM marker; the
    // clock pattern tested below keeps it.
    QTest::newRow("en_US (12-hour)")
            << "en_US" << QChar('.') << QChar(',') << QChar(':') << "H:mm:ss";
    QTest::newRow("de_DE") << "de_DE" << QChar(',') << QChar('.') << QChar(':') << "HH:mm:ss";
    QTest::newRow("da_DK") << "da_DK" << QChar(',') << QChar('.') << QChar('.') << "HH.mm.ss";
    // The group separator is the no-break space 0xa0, so an ordinary blank would not compare
    // equal.
    QTest::newRow("fi_FI") << "fi_FI" << QChar(',') << QChar(0xa0) << QChar('.') << "H.mm.ss";
}

void TestRegionalSettings::fromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QChar, decimal);
    QFETCH(QChar, group);
    QFETCH(QChar, time);
    QFETCH(QString, longTime);
    const QLocale l(locale);
    const RegionalSettings rs = RegionalSettings::fromLocale(l);
    QCOMPARE(rs.decimalSeparator, decimal);
    QCOMPARE(rs.thousandSeparator, group);
    QCOMPARE(rs.timeSeparator, time);
    QCOMPARE(rs.longTimePattern, longTime);
    // Compared with the locale's own answer, since short date formats can differ between Qt
    // versions.
    QCOMPARE(rs.shortDatePattern, l.dateFormat(QLocale::ShortFormat));
    // What the settings write, they read.
    QCOMPARE(formats::parseTime(formats::timeHms(0.5, rs), rs), 0.5);
    QCOMPARE(formats::parseNumber(formats::fixed2(-2.5, rs), rs), -2.5);
}

void TestRegionalSettings::clockPatternKeepsAmPm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("clock");
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("C") << "C" << "HH:mm:ss";
    QTest::newRow("en_US") << "en_US" << "h:mm:ss AP";
    QTest::newRow("da_DK") << "da_DK" << "HH.mm.ss";
    QTest::newRow("zone first, zh_CN") << "zh_CN" << "HH:mm:ss";
    QTest::newRow("zone after a comma, sq_AL") << "sq_AL" << "h:mm:ss AP";
    // Text between single quotes is literal in a Qt time pattern, so it must survive unchanged.
    // The Cyrillic letter needs fromUtf8.
    QTest::newRow("quoted text kept, bg_BG") << "bg_BG" << QString::fromUtf8("H:mm:ss 'ч'.");
    // clang-format on
}

void TestRegionalSettings::clockPatternKeepsAmPm()
{
    QFETCH(QString, locale);
    QFETCH(QString, clock);
    const QLocale l(locale);
    const RegionalSettings rs = RegionalSettings::fromLocale(l);
    QCOMPARE(rs.clockTimePattern, clock);
    QCOMPARE(rs.amText, l.amText());
    QCOMPARE(rs.pmText, l.pmText());
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"
