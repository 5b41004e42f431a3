// Where a run stands against its plan: ahead, behind or on plan at its distance, the pace the
// rest needs and the finish at its pace so far, worked out by hand; the panel's text in both
// languages and the durations it is written with.
#include "i18n/lookup.h"
#include "plan/plantext.h"
#include "plan/raceday.h"
#include "plan/raceplan.h"
#include "plan/standing.h"
#include "split/linestore.h"
#include "split/splittable.h"

#include <QTest>

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMilesPerKm = 1 / 1.609;

i18n::StringLookup english()
{
    return i18n::lookupIn(i18n::English);
}

// 10 km in 50:00 at even pace, 1 km splits, in metres: 300 s a kilometre. In another unit, ten
// of that unit in 50:00.
RacePlan tenK(double unitsPerKm = 1000)
{
    PlanRequest r;
    r.raceDistance = unitsPerKm == 1000 ? 10000 : 10;
    r.splitLength = unitsPerKm == 1000 ? 1000 : 1;
    r.goalTime = 3000 * kSecond;
    return RacePlan::make(r, unitsPerKm, units::SpeedUnit::Kmt, RegionalSettings::withPoint(),
                          english());
}

class NoClock final : public ClockSource
{
public:
    qint64 milliseconds() const override { return 0; }
};

} // namespace

class TestStanding : public QObject
{
    Q_OBJECT

private slots:
    void standing_data();
    void standing();
    void figures();
    void danish();
    void panelText();
    void panelFollowsTheLastReadableRow();
    void planLinesFollowThePlanAndTheUnits();
    void unitNames();
};

void TestStanding::standing_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    const int kmt = int(units::SpeedUnit::Kmt);
    // The plan is at 600 s at 2 km; 2408 s are left for 8 km (301 a km); 592 s over 2 km is
    // 2960 s over 10.
    QTest::newRow("ahead") << 592.0 << 2000.0 << 1000.0 << kmt
                           << "Ahead 0:00:08, needs 0:05:01, finish 0:49:20";
    // 1200 s at 4 km: 1788 s left for 6 km (298); 1212 s over 4 km is 3030 s over 10.
    QTest::newRow("behind") << 1212.0 << 4000.0 << 1000.0 << kmt
                            << "Behind 0:00:12, needs 0:04:58, finish 0:50:30";
    QTest::newRow("on plan") << 1500.0 << 5000.0 << 1000.0 << kmt
                             << "On plan, needs 0:05:00, finish 0:50:00";
    // Half a second either way rounds to the nearer whole second.
    QTest::newRow("0.4 s behind is on plan")
            << 1500.4 << 5000.0 << 1000.0 << kmt << "On plan, needs 0:04:59, finish 0:50:00";
    QTest::newRow("0.6 s behind") << 1500.6 << 5000.0 << 1000.0 << kmt
                                  << "Behind 0:00:01, needs 0:04:59, finish 0:50:01";
    // Inside a split the plan's time is linear between its ends: 750 s at 2.5 km.
    QTest::newRow("between split ends")
            << 745.0 << 2500.0 << 1000.0 << kmt << "Ahead 0:00:05, needs 0:05:00, finish 0:49:40";
    // Past the finish the plan goes on at its average pace: 3300 s at 11 km. No distance is
    // left to need a pace for.
    QTest::newRow("past the finish")
            << 3250.0 << 11000.0 << 1000.0 << kmt << "Ahead 0:00:50, finish 0:49:14";
    // The goal time is used up with 1 km to go: no pace reaches it.
    QTest::newRow("no time left") << 3000.0 << 9000.0 << 1000.0 << kmt
                                  << "Behind 0:05:00, finish 0:55:33";
    // A split of time but no distance: 2970 s for 10 km, and no pace to finish at yet.
    QTest::newRow("no distance yet")
            << 30.0 << 0.0 << 1000.0 << kmt << "Behind 0:00:30, needs 0:04:57";
    // The run kept in kilometres, the plan in metres.
    QTest::newRow("run in kilometres")
            << 592.0 << 2.0 << 1.0 << kmt << "Ahead 0:00:08, needs 0:05:01, finish 0:49:20";
    // 1 mi is 1609 m, where the plan is at 482.7 s; 2520 s left for 8.391 km is 300.32 s a
    // km, 483.2 s a mile; 480 s over 1609 m is 2983.2 s over 10 km.
    QTest::newRow("run in miles, min/mile")
            << 480.0 << 1.0 << kMilesPerKm << int(units::SpeedUnit::Mph)
            << "Ahead 0:00:03, needs 0:08:03, finish 0:49:43";
    // The needed pace is per kilometre or per mile, also under the min/100m units.
    QTest::newRow("km/h, min/100m: per kilometre")
            << 592.0 << 2000.0 << 1000.0 << int(units::SpeedUnit::KmtMin100m)
            << "Ahead 0:00:08, needs 0:05:01, finish 0:49:20";
    QTest::newRow("mph, min/100m: per mile") // 301 s a km is 484.3 s a mile
            << 592.0 << 2000.0 << 1000.0 << int(units::SpeedUnit::MphMin100m)
            << "Ahead 0:00:08, needs 0:08:04, finish 0:49:20";
    // A slow start in a long race: the finish at that pace is past a day and does not wrap.
    // The plan is at 30 s at 100 m; 1500 s left for 9.9 km is 151.5 s a km.
    QTest::newRow("finish past a day")
            << 1500.0 << 100.0 << 1000.0 << kmt << "Behind 0:24:30, needs 0:02:31, finish 41:40:00";
}

void TestStanding::standing()
{
    QFETCH(double, seconds);
    QFETCH(double, distance);
    QFETCH(double, unitsPerKm);
    QFETCH(int, unit);
    QFETCH(QString, text);
    const Standing s =
            Standing::of(tenK(), seconds * kSecond, distance, unitsPerKm, units::SpeedUnit(unit));
    QCOMPARE(s.text(RegionalSettings::withPoint(), english()), text);
}

void TestStanding::figures()
{
    // The figures behind the text, in seconds and days.
    const Standing s = Standing::of(tenK(), 592 * kSecond, 2000, 1000, units::SpeedUnit::Kmt);
    QCOMPARE(s.difference, -8.0);
    QVERIFY(s.needsPace);
    QVERIFY(qAbs(*s.needsPace - 301 * kSecond) < 1e-12);
    QVERIFY(s.finish);
    QVERIFY(qAbs(*s.finish - 2960 * kSecond) < 1e-12);
    // A plan of 10 mi against a run kept in metres: on plan at 2 mi (3218 m) in 10:00.
    const RacePlan miles = tenK(kMilesPerKm);
    const Standing m = Standing::of(miles, 600 * kSecond, 2 * 1609, 1000, units::SpeedUnit::Kmt);
    QCOMPARE(m.difference, 0.0);
    QVERIFY(qAbs(*m.finish - 3000 * kSecond) < 1e-9);
}

void TestStanding::danish()
{
    const i18n::StringLookup danish = i18n::lookupIn(i18n::Danish);
    const RegionalSettings rs = RegionalSettings::withComma();
    const auto text = [&](double seconds, double distance) {
        return Standing::of(tenK(), seconds * kSecond, distance, 1000, units::SpeedUnit::Kmt)
                .text(rs, danish);
    };
    QCOMPARE(text(592, 2000), QStringLiteral("Foran 0:00:08, kræver 0:05:01, mål 0:49:20"));
    QCOMPARE(text(1212, 4000), QStringLiteral("Bagud 0:00:12, kræver 0:04:58, mål 0:50:30"));
    QCOMPARE(text(1500, 5000), QStringLiteral("Efter planen, kræver 0:05:00, mål 0:50:00"));
}

void TestStanding::panelText()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    NoClock clock;
    RaceDay day(clock);
    MemoryLineStore table(
            {splittable::headerLine(english()),
             QStringLiteral(
                     "1\t00:04:56\t1000.00\t00:04:56\t12.16\t00:04:56\t1000.00\t00:04:56\t12.16"),
             QStringLiteral(
                     "2\t00:04:56\t1000.00\t00:04:56\t12.16\t00:09:52\t2000.00\t00:04:56\t12.16")});
    // No plan: the panel is hidden.
    QVERIFY(day.panelText(table, 1000, units::SpeedUnit::Kmt, rs, english()).isEmpty());
    QVERIFY(!day.standing(table, 1000, units::SpeedUnit::Kmt, rs));
    day.setPlan(tenK());
    QVERIFY(day.hasPlan());
    QCOMPARE(day.panelText(table, 1000, units::SpeedUnit::Kmt, rs, english()),
             QStringLiteral("Ahead 0:00:08, needs 0:05:01, finish 0:49:20"));
    // No split yet: hidden too.
    const MemoryLineStore empty({splittable::headerLine(english())});
    QVERIFY(day.panelText(empty, 1000, units::SpeedUnit::Kmt, rs, english()).isEmpty());
    day.clearPlan();
    QVERIFY(!day.hasPlan());
    QVERIFY(day.plan() == nullptr);
    QVERIFY(day.panelText(table, 1000, units::SpeedUnit::Kmt, rs, english()).isEmpty());
}

void TestStanding::panelFollowsTheLastReadableRow()
{
    // As the "Total:" panel does: a last row that does not read leaves the one before it, and
    // the split distance is not read at all (an opened file may hold anything there).
    const RegionalSettings rs = RegionalSettings::withPoint();
    const MemoryLineStore table(
            {QStringLiteral("header"),
             QStringLiteral("1\t00:09:52\tx\t00:04:56\t12.16\t00:09:52\t2000\t00:04:56\t12.16"),
             QStringLiteral(
                     "2\t00:04:56\t1000\t00:04:56\t12.16\t00:14:48\t3000,5\t00:04:56\t12.16"),
             QString()});
    const std::optional<RaceDay::RunTotals> totals = RaceDay::runTotals(table, rs);
    QVERIFY(totals);
    QCOMPARE(totals->distance, 2000.0);
    QVERIFY(qAbs(totals->time - 592 * kSecond) < 1e-12);
    QVERIFY(!RaceDay::runTotals(
            MemoryLineStore({QStringLiteral(
                    "1\t00:09:52\t2000\t00:04:56\t12.16\t00:09:52\t2000\t00:04:56\t12.16")}),
            rs));
}

void TestStanding::planLinesFollowThePlanAndTheUnits()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    NoClock clock;
    RaceDay day(clock);
    QVERIFY(day.planLines(1000, units::SpeedUnit::Kmt, rs, english()).isEmpty());
    const int empty = day.planRevision();
    day.setPlan(tenK());
    QVERIFY(day.planRevision() != empty);
    QCOMPARE(day.planLines(1000, units::SpeedUnit::Kmt, rs, english()), day.plan()->lines());
    // Another unit: the same splits written in it.
    const QStringList km = day.planLines(1, units::SpeedUnit::Mph, rs, english());
    QCOMPARE(km, day.plan()->linesIn(1, units::SpeedUnit::Mph, rs, english()));
    QCOMPARE(splittable::cutCells(km[10]).cell[splittable::TotalDistance].toString(),
             QStringLiteral("10.00"));
    // A new plan in the same units is written anew.
    PlanRequest r;
    r.raceDistance = 5000;
    r.splitLength = 1000;
    r.goalTime = 1500 * kSecond;
    day.setPlan(RacePlan::make(r, 1000, units::SpeedUnit::Kmt, rs, english()));
    QCOMPARE(day.planLines(1, units::SpeedUnit::Mph, rs, english()).size(), 6);
    const int revision = day.planRevision();
    day.clearPlan();
    QVERIFY(day.planRevision() != revision);
    QVERIFY(day.planLines(1, units::SpeedUnit::Mph, rs, english()).isEmpty());
}

void TestStanding::unitNames()
{
    const i18n::StringLookup danish = i18n::lookupIn(i18n::Danish);
    QCOMPARE(plantext::unitName(1000, english()), QStringLiteral("m"));
    QCOMPARE(plantext::unitName(1, english()), QStringLiteral("km"));
    QCOMPARE(plantext::unitName(1000 / 0.9144, english()), QStringLiteral("yd"));
    QCOMPARE(plantext::unitName(kMilesPerKm, english()), QStringLiteral("mi"));
    QCOMPARE(plantext::unitName(kMilesPerKm, danish), QStringLiteral("mi"));
    QCOMPARE(plantext::unitName(1, danish), QStringLiteral("km"));
}

QTEST_GUILESS_MAIN(TestStanding)
#include "tst_standing.moc"
