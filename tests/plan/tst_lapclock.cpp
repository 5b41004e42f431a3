// The lap clock over a clock source the test moves by hand: laps in whole seconds that add up
// to the clock, the clock's text, and the laps Lap types into the split fields.
#include "i18n/lookup.h"
#include "plan/lapclock.h"
#include "plan/raceday.h"
#include "plan/raceplan.h"

#include <QTest>

namespace {

// Stands in for real time: the reading changes only when a test assigns now, so a test gets exact
// milliseconds without waiting.
class FakeClock final : public ClockSource
{
public:
    // Starts at 0, so in tests that call start() before moving it, a value put here is also the
    // elapsed time.
    qint64 now = 0;
    qint64 milliseconds() const override { return now; }
};

// A 21097.5 m race in 1:45:00, cut into 1000 m splits: 21 full ones and a last one of 97.5 m. The
// plan is made in metres, hence 1000 units per kilometre.
RacePlan halfMarathon()
{
    PlanRequest r;
    r.raceDistance = 21097.5;
    r.splitLength = 1000;
    // Goal times are fractions of a day, so 6300 seconds are divided by 86400.
    r.goalTime = 6300.0 / 86400;
    return RacePlan::make(r, 1000, units::SpeedUnit::Kmt, RegionalSettings::withPoint(),
                          i18n::lookupIn(i18n::English));
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus _data. Each test builds its own source and clock, so no laps or time carry over
// between them.
class TestLapClock : public QObject
{
    Q_OBJECT

private slots:
    void laps_data();
    void laps();
    void notRunning();
    void stopHoldsTheTime();
    void startAgainFromZero();
    void text_data();
    void text();
    void clockText();
    void lapEntries();
};

void TestLapClock::laps_data()
{
    QTest::addColumn<QList<qint64>>("at"); // milliseconds after the start
    QTest::addColumn<QList<qint64>>("splits");
    QTest::addColumn<QList<qint64>>("totals");
    QTest::newRow("2.2 s and 3.7 s")
            << QList<qint64> {2200, 3700} << QList<qint64> {2, 2} << QList<qint64> {2, 4};
    QTest::newRow("a half rounds up") << QList<qint64> {499, 500, 1499, 1500}
                                      << QList<qint64> {0, 1, 0, 1} << QList<qint64> {0, 1, 1, 2};
    // Ten laps of 1.4 s: rounding each would give 10 s; the totals keep the clock's 14 s.
    QList<qint64> at, splits, totals;
    for (qint64 i = 1; i <= 10; ++i) {
        at << i * 1400;
        // Rounds the running total to the nearest second, halves up, in integers: 1400 ms gives 1,
        // 2800 gives 3, 4200 gives 4.
        totals << (i * 1400 + 500) / 1000;
        // The new total is already in the list at i - 1, so the previous one is at i - 2. The
        // split is the difference of two rounded totals, here 1, 2, 1 for the first three laps.
        splits << totals.back() - (i > 1 ? totals[i - 2] : 0);
    }
    QTest::newRow("no rounding adds up") << at << splits << totals;
    QTest::newRow("a long race") << QList<qint64> {3600000 * 25 + 499} << QList<qint64> {90000}
                                 << QList<qint64> {90000};
}

void TestLapClock::laps()
{
    QFETCH(QList<qint64>, at);
    QFETCH(QList<qint64>, splits);
    QFETCH(QList<qint64>, totals);
    FakeClock source;
    source.now = 123456789; // the source's zero is no business of the clock's
    LapClock clock(source);
    const qint64 start = source.now;
    clock.start();
    QVERIFY(clock.isRunning());
    qint64 sum = 0;
    for (int i = 0; i < at.size(); ++i) {
        source.now = start + at[i];
        const std::optional<LapClock::Lap> lap = clock.lap();
        // Ends the test on an empty result, before the lines below dereference it.
        QVERIFY(lap);
        QCOMPARE(lap->number, i + 1);
        QCOMPARE(lap->splitSeconds, splits[i]);
        QCOMPARE(lap->totalSeconds, totals[i]);
        sum += lap->splitSeconds;
        // Checked after each lap, not just at the end, so an error that later laps cancel out
        // still shows.
        QCOMPARE(sum, lap->totalSeconds);
    }
    QCOMPARE(clock.lapCount(), int(at.size()));
}

void TestLapClock::notRunning()
{
    FakeClock source;
    LapClock clock(source);
    QVERIFY(!clock.isRunning());
    QVERIFY(!clock.lap());
    QCOMPARE(clock.elapsedMilliseconds(), qint64(0));
    clock.stop(); // nothing to stop
    QVERIFY(!clock.isRunning());
    QCOMPARE(clock.lapCount(), 0);
}

void TestLapClock::stopHoldsTheTime()
{
    FakeClock source;
    LapClock clock(source);
    clock.start();
    source.now = 5300;
    // Nothing asks the clock meanwhile; it has gone on all the same.
    QCOMPARE(clock.elapsedMilliseconds(), qint64(5300));
    clock.stop();
    // The source runs on after the stop; the elapsed time must stay at 5300.
    source.now = 9000;
    QVERIFY(!clock.isRunning());
    QCOMPARE(clock.elapsedMilliseconds(), qint64(5300));
    QVERIFY(!clock.lap());
    clock.stop(); // a second stop keeps the first one's time
    QCOMPARE(clock.elapsedMilliseconds(), qint64(5300));
}

void TestLapClock::startAgainFromZero()
{
    FakeClock source;
    LapClock clock(source);
    clock.start();
    source.now = 2600;
    QCOMPARE(clock.lap()->totalSeconds, qint64(3));
    clock.start();
    QCOMPARE(clock.lapCount(), 0);
    QCOMPARE(clock.elapsedMilliseconds(), qint64(0));
    // 1500 ms after the second start, which rounds up to 2. Counting from the first start would
    // give a total of 4, and a leftover previous total of 3 would make the split negative.
    source.now = 4100;
    const LapClock::Lap lap = *clock.lap();
    QCOMPARE(lap.number, 1);
    QCOMPARE(lap.splitSeconds, qint64(2));
    QCOMPARE(lap.totalSeconds, qint64(2));
}

void TestLapClock::text_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    QTest::newRow("zero") << qint64(0) << "0:00:00.0"
                          << "0:00:00,0";
    QTest::newRow("tenths cut, not rounded") << qint64(62399) << "0:01:02.3"
                                             << "0:01:02,3";
    QTest::newRow("hours") << qint64(3723900) << "1:02:03.9"
                           << "1:02:03,9";
    QTest::newRow("past a day") << qint64(90000000) << "25:00:00.0"
                                << "25:00:00,0";
}

void TestLapClock::text()
{
    QFETCH(qint64, ms);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    FakeClock source;
    LapClock clock(source);
    clock.start();
    source.now = ms;
    QCOMPARE(clock.text(RegionalSettings::withPoint()), point);
    QCOMPARE(clock.text(RegionalSettings::withComma()), comma);
}

void TestLapClock::clockText()
{
    FakeClock source;
    RaceDay day(source);
    const RegionalSettings rs = RegionalSettings::withComma();
    const i18n::StringLookup english = i18n::lookupIn(i18n::English);
    const i18n::StringLookup danish = i18n::lookupIn(i18n::Danish);
    QCOMPARE(day.clockText(rs, english), QStringLiteral("Clock 0:00:00,0"));
    day.clock().start();
    // The lap at 3750 ms has a rounded total of 4 s, yet the clock's text cuts to tenths and shows
    // 3,7.
    source.now = 2200;
    day.clock().lap();
    source.now = 3750;
    day.clock().lap();
    QCOMPARE(day.clockText(rs, english), QStringLiteral("Clock 0:00:03,7, lap 2"));
    QCOMPARE(day.clockText(rs, danish), QStringLiteral("Ur 0:00:03,7, omgang 2"));
}

void TestLapClock::lapEntries()
{
    FakeClock source;
    RaceDay day(source);
    const RegionalSettings rs = RegionalSettings::withComma();
    // A lap counts once it is taken, as the window takes it once its row is written.
    const auto lap = [&](const QString &distance, double total, double perKm) {
        const std::optional<RaceDay::LapEntry> entry = day.pendingLap(distance, total, perKm, rs);
        if (entry)
            day.commitLap(entry->lap);
        return entry;
    };
    QVERIFY(!lap(QStringLiteral("400"), 0, 1000)); // not started
    day.clock().start();

    // Looking at the running lap takes nothing: it is the same lap until it is taken.
    source.now = 1500;
    QCOMPARE(day.pendingLap(QStringLiteral("400"), 0, 1000, rs)->lap.number, 1);
    QCOMPARE(day.pendingLap(QStringLiteral("400"), 0, 1000, rs)->lap.number, 1);
    QCOMPARE(day.clock().lapCount(), 0);

    // No plan: the split distance field as it stands.
    source.now = 2200;
    RaceDay::LapEntry e = *lap(QStringLiteral("400"), 0, 1000);
    QCOMPARE(e.lap.number, 1);
    QCOMPARE(e.splitTime, QStringLiteral("00:00:02"));
    QCOMPARE(e.splitDistance, QStringLiteral("400"));
    source.now = 3700;
    e = *lap(QStringLiteral("400"), 400, 1000);
    QCOMPARE(e.splitTime, QStringLiteral("00:00:02"));
    QCOMPARE(e.lap.totalSeconds, qint64(4));

    // With a plan: its next split from the run's total, in the run's unit.
    day.setPlan(halfMarathon());
    source.now = 300000;
    e = *lap(QStringLiteral("400"), 3000, 1000);
    QCOMPARE(e.splitTime, QStringLiteral("00:04:56"));
    QCOMPARE(e.splitDistance, QStringLiteral("1000,00"));
    e = *lap(QStringLiteral("400"), 3500, 1000);
    QCOMPARE(e.splitDistance, QStringLiteral("500,00"));
    e = *lap(QStringLiteral("400"), 21000, 1000);
    QCOMPARE(e.splitDistance, QStringLiteral("97,50"));
    e = *lap(QStringLiteral("400"), 21, 1); // the run kept in kilometres
    QCOMPARE(e.splitDistance, QStringLiteral("0,10"));
    // Past the plan's finish the field's text is used again.
    e = *lap(QStringLiteral("400"), 21097.5, 1000);
    QCOMPARE(e.splitDistance, QStringLiteral("400"));
}

// Runs the tests without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestLapClock)
#include "tst_lapclock.moc"
