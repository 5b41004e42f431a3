/*
 * Checks the unit conversions against fixed factors, one table row per unit. The distance test
 * compares a factor as text. The speed test sends one set of two paces and two speeds through a
 * conversion that changes them in place, then compares them with the starting values times the
 * row's factors.
 */
#include "split/units.h"

#include <QLocale>
#include <QTest>

Q_DECLARE_METATYPE(units::DistanceUnit)
Q_DECLARE_METATYPE(units::SpeedUnit)

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void unitsPerKm_data();
    void unitsPerKm();
    void convert_data();
    void convert();
};

void TestUnits::unitsPerKm_data()
{
    QTest::addColumn<units::DistanceUnit>("unit");
    QTest::addColumn<QString>("value"); // shortest text that reads back as the same double
    QTest::newRow("Meter1") << units::DistanceUnit::Meter << "1000";
    QTest::newRow("Kilometer1") << units::DistanceUnit::Kilometer << "1";
    QTest::newRow("Yards1") << units::DistanceUnit::Yards << "1093.6132983377079";
    QTest::newRow("Miles1") << units::DistanceUnit::Miles << "0.6215040397762586";
}

void TestUnits::unitsPerKm()
{
    QFETCH(units::DistanceUnit, unit);
    QFETCH(QString, value);
    // QCOMPARE lets two doubles differ slightly, so the shortest round-trip text is compared
    // instead: it changes as soon as one bit of the value does.
    QCOMPARE(QString::number(units::unitsPerKm(unit), 'g', QLocale::FloatingPointShortest), value);
}

void TestUnits::convert_data()
{
    QTest::addColumn<units::SpeedUnit>("unit");
    QTest::addColumn<double>("paceFactor");
    QTest::addColumn<double>("speedFactor");
    QTest::newRow("Kmt1") << units::SpeedUnit::Kmt << 1.0 << 1.0;
    // A mile counts as 1.609 km, so 5 min per km becomes 8.045 min per mile, and 12 km/h becomes
    // about 7.458 mph.
    QTest::newRow("Mph1") << units::SpeedUnit::Mph << 1.609 << 1 / 1.609;
    QTest::newRow("Kmtmin100m1") << units::SpeedUnit::KmtMin100m << 0.1 << 1.0;
    QTest::newRow("Mphmin100m1") << units::SpeedUnit::MphMin100m << 0.1 << 1 / 1.609;
    QTest::newRow("none checked") << units::SpeedUnit::NoneChecked << 1.0 << 1.0;
}

void TestUnits::convert()
{
    QFETCH(units::SpeedUnit, unit);
    QFETCH(double, paceFactor);
    QFETCH(double, speedFactor);
    // Paces are fractions of a day, 5 minutes being 5/1440. They agree with the speeds below: 60/5
    // is 12 and 60/6 is 10.
    double splitPace = 5.0 / 1440;
    double totalPace = 6.0 / 1440;
    double splitSpeed = 12;
    double totalSpeed = 10;
    units::convertToSpeedUnit(unit, splitPace, totalPace, splitSpeed, totalSpeed);
    QCOMPARE(splitPace, 5.0 / 1440 * paceFactor);
    QCOMPARE(totalPace, 6.0 / 1440 * paceFactor);
    QCOMPARE(splitSpeed, 12 * speedFactor);
    QCOMPARE(totalSpeed, 10 * speedFactor);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
