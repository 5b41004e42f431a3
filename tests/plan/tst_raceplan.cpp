// Race plans as tables: the splits of each strategy against values worked out by hand, the
// last short split, the units, and the refusals.
#include "i18n/lookup.h"
#include "plan/paceprofile.h"
#include "plan/raceplan.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QTest>
#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kYardsPerKm = 1000 / 0.9144;
constexpr double kMilesPerKm = 1 / 1.609;

i18n::StringLookup english()
{
    return i18n::lookupIn(i18n::English);
}

PlanRequest request(double race, double split, double goalSeconds,
                    RaceStrategy strategy = RaceStrategy::EvenPace, double percent = 0)
{
    PlanRequest r;
    r.raceDistance = race;
    r.splitLength = split;
    r.goalTime = goalSeconds * kSecond;
    r.strategy = strategy;
    r.negativePercent = percent;
    return r;
}

// "S-time S-dist. T-time T-dist." of a row, '.' standing for the decimal separator.
QString keyCells(const QString &line)
{
    const splittable::CellTexts c = splittable::cutCells(line);
    using namespace splittable;
    return QStringList {c.cell[SplitTime].toString(), c.cell[SplitDistance].toString(),
                        c.cell[TotalTime].toString(), c.cell[TotalDistance].toString()}
            .join(QLatin1Char(' '));
}

QString dec(QString text, const RegionalSettings &rs)
{
    return text.replace(QLatin1Char('.'), rs.decimalSeparator);
}

QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const UserError &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

// A split file's lines: the header and rows of the given splits typed through Insert.
QStringList typedRun(const QList<QPair<QString, QString>> &splits, const RegionalSettings &rs)
{
    MemoryLineStore table;
    MemoryEntryFields fields;
    RunningState state;
    SplitRecorder recorder(table, fields, state, rs, english());
    recorder.startNewTable();
    for (const auto &split : splits) {
        fields.setText(EntryFields::SplitTime, split.first);
        fields.setText(EntryFields::SplitDistance, dec(split.second, rs));
        recorder.insert(units::SpeedUnit::Kmt);
    }
    return table.lines();
}

} // namespace

class TestRacePlan : public QObject
{
    Q_OBJECT

private slots:
    void evenTenKilometres_data();
    void evenTenKilometres();
    void splits_data();
    void splits();
    void rowsAreTheRowsInsertWrites();
    void paceAndSpeedCellsFollowTheSpeedUnit_data();
    void paceAndSpeedCellsFollowTheSpeedUnit();
    void profileOfASplitFile();
    void likeASavedRunFromItsFile();
    void refusals_data();
    void refusals();
    void refusalsInDanish();
    void splitEndsInOrderAtAnyScale_data();
    void splitEndsInOrderAtAnyScale();
    void secondsAt_data();
    void secondsAt();
    void nextSplit_data();
    void nextSplit();
    void linesInTheRunsUnits();
};

void TestRacePlan::evenTenKilometres_data()
{
    QTest::addColumn<RegionalSettings>("rs");
    QTest::newRow("point") << RegionalSettings::withPoint();
    QTest::newRow("comma") << RegionalSettings::withComma();
}

void TestRacePlan::evenTenKilometres()
{
    QFETCH(RegionalSettings, rs);
    const RacePlan plan =
            RacePlan::make(request(10000, 1000, 3000), 1000, units::SpeedUnit::Kmt, rs, english());
    const QStringList lines = plan.lines();
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0], splittable::headerLine(english()));
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(lines[i],
                 dec(QStringLiteral(
                             "%1\t00:05:00\t1000.00\t00:05:00\t12.00\t%2\t%3.00\t00:05:00\t12.00")
                             .arg(i)
                             .arg(formats::timeHms(i * 300 * kSecond, rs))
                             .arg(i * 1000),
                     rs));
    }
    QCOMPARE(keyCells(lines[10]), dec(QStringLiteral("00:05:00 1000.00 00:50:00 10000.00"), rs));
    QCOMPARE(plan.ends().size(), std::size_t(10));
    QCOMPARE(plan.distance(), 10000.0);
    QCOMPARE(plan.goalSeconds(), 3000.0);
}

void TestRacePlan::splits_data()
{
    QTest::addColumn<PlanRequest>("req");
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<int>("rows");
    // Row number, then its split time, split distance, total time and total distance.
    QTest::addColumn<QList<QPair<int, QString>>>("expected");

    // 1:45:00 over 21097.5 m is 0.298614 s a metre: 1 km ends at 298.6 s, 2 km at 597.2 s,
    // 20 km at 5972.3 s and 21 km at 6270.9 s, so 01:44:31; the 97.5 m left take the 29 s to
    // the goal.
    QTest::newRow("half marathon keeps its short last split")
            << request(21097.5, 1000, 6300) << 1000.0 << 22
            << QList<QPair<int, QString>> {{1, "00:04:59 1000.00 00:04:59 1000.00"},
                                           {2, "00:04:58 1000.00 00:09:57 2000.00"},
                                           {21, "00:04:59 1000.00 01:44:31 21000.00"},
                                           {22, "00:00:29 97.50 01:45:00 21097.50"}};
    // Second half 50 % faster: the first half at 400 s a km, the second at 200.
    QTest::newRow("negative split 50 %")
            << request(10000, 1000, 3000, RaceStrategy::NegativeSplit, 50) << 1000.0 << 10
            << QList<QPair<int, QString>> {{1, "00:06:40 1000.00 00:06:40 1000.00"},
                                           {5, "00:06:40 1000.00 00:33:20 5000.00"},
                                           {6, "00:03:20 1000.00 00:36:40 6000.00"},
                                           {10, "00:03:20 1000.00 00:50:00 10000.00"}};
    // 10 %: the first half's rate a = 2 / 1.9 of the average. The split across the half: 0.4 a
    // of 1200 s is 505.26 s, then (0.5 + 0.9 * 0.3) a = 0.8105 of it is 972.63 s.
    QTest::newRow("negative split across the half")
            << request(5000, 2000, 1200, RaceStrategy::NegativeSplit, 10) << 1000.0 << 3
            << QList<QPair<int, QString>> {{1, "00:08:25 2000.00 00:08:25 2000.00"},
                                           {2, "00:07:48 2000.00 00:16:13 4000.00"},
                                           {3, "00:03:47 1000.00 00:20:00 5000.00"}};
    QTest::newRow("negative split of 0 % is even pace")
            << request(10000, 1000, 3000, RaceStrategy::NegativeSplit, 0) << 1000.0 << 10
            << QList<QPair<int, QString>> {{1, "00:05:00 1000.00 00:05:00 1000.00"},
                                           {10, "00:05:00 1000.00 00:50:00 10000.00"}};
    // A saved run of 4:00 then 6:00 a km, stretched over 4 km in 20:00: its first kilometre
    // covers the plan's first two.
    PlanRequest saved = request(4000, 1000, 1200, RaceStrategy::LikeSavedRun);
    saved.profile = {{1000, 240}, {2000, 600}};
    QTest::newRow("like a saved run")
            << saved << 1000.0 << 4
            << QList<QPair<int, QString>> {{1, "00:04:00 1000.00 00:04:00 1000.00"},
                                           {2, "00:04:00 1000.00 00:08:00 2000.00"},
                                           {3, "00:06:00 1000.00 00:14:00 3000.00"},
                                           {4, "00:06:00 1000.00 00:20:00 4000.00"}};
    // The saved run's own units do not count, only its shape: in miles and hours it is the
    // same run.
    saved.profile = {{0.62, 240.0 / 3600}, {1.24, 600.0 / 3600}};
    QTest::newRow("like a saved run in other units")
            << saved << 1000.0 << 4
            << QList<QPair<int, QString>> {{2, "00:04:00 1000.00 00:08:00 2000.00"},
                                           {3, "00:06:00 1000.00 00:14:00 3000.00"}};
    // A marathon in miles: 12600 s / 26.2 = 480.9 s a mile; the 0.2 mile left take 96 s.
    QTest::newRow("miles") << request(26.2, 1, 12600) << kMilesPerKm << 27
                           << QList<QPair<int, QString>> {{1, "00:08:01 1.00 00:08:01 1.00"},
                                                          {26, "00:08:01 1.00 03:28:24 26.00"},
                                                          {27, "00:01:36 0.20 03:30:00 26.20"}};
    QTest::newRow("yards") << request(440, 110, 60) << kYardsPerKm << 4
                           << QList<QPair<int, QString>> {{1, "00:00:15 110.00 00:00:15 110.00"},
                                                          {4, "00:00:15 110.00 00:01:00 440.00"}};
    // 5 km in 0.4 km splits: 96 s each, twelve of them, and 0.2 km in the 48 s left.
    QTest::newRow("kilometres") << request(5, 0.4, 1200) << 1.0 << 13
                                << QList<QPair<int, QString>> {{1, "00:01:36 0.40 00:01:36 0.40"},
                                                               {12, "00:01:36 0.40 00:19:12 4.80"},
                                                               {13, "00:00:48 0.20 00:20:00 5.00"}};
    // Times past a day are written with their hours counted on.
    QTest::newRow("past a day") << request(200, 50, 25 * 3600) << 1.0 << 4
                                << QList<QPair<int, QString>> {
                                           {1, "06:15:00 50.00 06:15:00 50.00"},
                                           {4, "06:15:00 50.00 25:00:00 200.00"}};
    QTest::newRow("one split, the whole race")
            << request(1500, 1500, 250) << 1000.0 << 1
            << QList<QPair<int, QString>> {{1, "00:04:10 1500.00 00:04:10 1500.00"}};
    // Distances are taken to the table's two decimals before the race is cut.
    QTest::newRow("distances in hundredths")
            << request(1000.004, 333.333, 300) << 1000.0 << 4
            << QList<QPair<int, QString>> {{1, "00:01:40 333.33 00:01:40 333.33"},
                                           {3, "00:01:40 333.33 00:05:00 999.99"},
                                           {4, "00:00:00 0.01 00:05:00 1000.00"}};
}

void TestRacePlan::splits()
{
    QFETCH(PlanRequest, req);
    QFETCH(double, unitsPerKm);
    QFETCH(int, rows);
    using Expected = QList<QPair<int, QString>>;
    QFETCH(Expected, expected);
    for (const RegionalSettings &rs :
         {RegionalSettings::withPoint(), RegionalSettings::withComma()}) {
        const RacePlan plan = RacePlan::make(req, unitsPerKm, units::SpeedUnit::Kmt, rs, english());
        QCOMPARE(plan.lines().size(), rows + 1);
        QCOMPARE(int(plan.ends().size()), rows);
        for (const auto &[row, cells] : expected)
            QCOMPARE(keyCells(plan.lines()[row]), dec(cells, rs));
        QCOMPARE(plan.goalSeconds(), std::round(req.goalTime * 86400));
    }
}

void TestRacePlan::rowsAreTheRowsInsertWrites()
{
    // Typed by hand, the plan's splits give the plan's table, cell for cell.
    const RegionalSettings rs = RegionalSettings::withComma();
    const RacePlan plan =
            RacePlan::make(request(21097.5, 5000, 5400, RaceStrategy::NegativeSplit, 4), 1000,
                           units::SpeedUnit::Kmt, rs, english());
    QList<QPair<QString, QString>> splits;
    for (int i = 1; i < plan.lines().size(); ++i) {
        const splittable::CellTexts c = splittable::cutCells(plan.lines()[i]);
        splits.append({c.cell[splittable::SplitTime].toString(),
                       c.cell[splittable::SplitDistance].toString().replace(rs.decimalSeparator,
                                                                            QLatin1Char('.'))});
    }
    QCOMPARE(splits.size(), 5);
    QCOMPARE(plan.lines(), typedRun(splits, rs));
}

void TestRacePlan::paceAndSpeedCellsFollowTheSpeedUnit_data()
{
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("firstRow");
    // 10 km in 50:00, 1 km splits, written in each unit.
    QTest::newRow("min/km")
            << 1000.0 << int(units::SpeedUnit::Kmt)
            << "1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00";
    // 300 s a km is 482.7 s a mile; 12 km/h is 7.46 mph.
    QTest::newRow("min/mile")
            << 1000.0 << int(units::SpeedUnit::Mph)
            << "1\t00:05:00\t1000.00\t00:08:02\t7.46\t00:05:00\t1000.00\t00:08:02\t7.46";
    QTest::newRow("min/100m")
            << 1000.0 << int(units::SpeedUnit::KmtMin100m)
            << "1\t00:05:00\t1000.00\t00:00:30\t12.00\t00:05:00\t1000.00\t00:00:30\t12.00";
    // A mile in 8:01 (the miles row above): 481 s a mile is 7.48 mph.
    QTest::newRow("miles in min/mile")
            << kMilesPerKm << int(units::SpeedUnit::Mph)
            << "1\t00:08:01\t1.00\t00:08:01\t7.48\t00:08:01\t1.00\t00:08:01\t7.48";
    // 110 yd is 100.584 m: 15 s for it is 149.1 s a km, 24.14 km/h.
    QTest::newRow("yards in min/km")
            << kYardsPerKm << int(units::SpeedUnit::Kmt)
            << "1\t00:00:15\t110.00\t00:02:29\t24.14\t00:00:15\t110.00\t00:02:29\t24.14";
}

void TestRacePlan::paceAndSpeedCellsFollowTheSpeedUnit()
{
    QFETCH(double, unitsPerKm);
    QFETCH(int, unit);
    QFETCH(QString, firstRow);
    const PlanRequest req = unitsPerKm == kMilesPerKm ? request(26.2, 1, 12600)
            : unitsPerKm == kYardsPerKm               ? request(440, 110, 60)
                                                      : request(10000, 1000, 3000);
    const RacePlan plan = RacePlan::make(req, unitsPerKm, units::SpeedUnit(unit),
                                         RegionalSettings::withPoint(), english());
    QCOMPARE(plan.lines()[1], firstRow);
    QCOMPARE(plan.unitsPerKm(), unitsPerKm);
    QCOMPARE(int(plan.speedUnit()), unit);
}

void TestRacePlan::profileOfASplitFile()
{
    const RegionalSettings rs = RegionalSettings::withComma();
    QStringList lines =
            typedRun({{"00:04:00", "1000"}, {"00:01:00", "0"}, {"00:06:00", "1000.5"}}, rs);
    lines.insert(2, QStringLiteral("not a row"));
    lines.append(QStringLiteral("5\t00:01:00\t-100\t00:00:00\t0\t00:00:00\t0\t00:00:00\t0"));
    // The stop (no distance), the line that is no row and the distance below zero are passed
    // over; the rest add up from the start.
    const std::vector<ProfilePoint> expected {{1000, 240 * kSecond}, {2000.5, 600 * kSecond}};
    const std::vector<ProfilePoint> profile = paceprofile::fromLines(lines, rs);
    QCOMPARE(profile.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(profile[i].distance, expected[i].distance);
        QVERIFY(std::fabs(profile[i].time - expected[i].time) < 1e-9);
    }
    QVERIFY(paceprofile::fromLines({splittable::headerLine(english())}, rs).empty());
    QVERIFY(paceprofile::fromLines({}, rs).empty());
}

void TestRacePlan::likeASavedRunFromItsFile()
{
    // A run whose second kilometre took twice its first, planned over 3 km in 15:00 in two
    // splits: the first half takes a third of the time, as it did in the saved run.
    const RegionalSettings rs = RegionalSettings::withPoint();
    PlanRequest req = request(3000, 1500, 900, RaceStrategy::LikeSavedRun);
    req.profile =
            paceprofile::fromLines(typedRun({{"00:04:00", "1000"}, {"00:08:00", "1000"}}, rs), rs);
    const RacePlan plan = RacePlan::make(req, 1000, units::SpeedUnit::Kmt, rs, english());
    QCOMPARE(keyCells(plan.lines()[1]), QStringLiteral("00:05:00 1500.00 00:05:00 1500.00"));
    QCOMPARE(keyCells(plan.lines()[2]), QStringLiteral("00:10:00 1500.00 00:15:00 3000.00"));
}

void TestRacePlan::refusals_data()
{
    QTest::addColumn<PlanRequest>("req");
    QTest::addColumn<QString>("message");
    const QString noDistance = QStringLiteral("Type the distance of the race");
    const QString noSplit = QStringLiteral("Type the length of a split");
    const QString noGoal = QStringLiteral("The goal time must be above zero");
    const QString percent = QStringLiteral("The second half can be 0 to 50 per cent faster");
    const QString noProfile = QStringLiteral("The chosen run holds no splits to plan by");
    QTest::newRow("no distance") << request(0, 1000, 3000) << noDistance;
    QTest::newRow("distance below a hundredth") << request(0.004, 0.001, 3000) << noDistance;
    QTest::newRow("distance below zero") << request(-10000, 1000, 3000) << noDistance;
    QTest::newRow("distance NaN") << request(NAN, 1000, 3000) << noDistance;
    QTest::newRow("distance infinite") << request(INFINITY, 1000, 3000) << noDistance;
    QTest::newRow("no split") << request(10000, 0, 3000) << noSplit;
    QTest::newRow("split below a hundredth") << request(10000, 0.004, 3000) << noSplit;
    QTest::newRow("split longer than the race")
            << request(10000, 10000.01, 3000)
            << QStringLiteral("A split cannot be longer than the race");
    QTest::newRow("too many splits")
            << request(10000, 0.99, 3000) << QStringLiteral("A plan holds at most 10000 splits");
    QTest::newRow("zero time") << request(10000, 1000, 0) << noGoal;
    QTest::newRow("time below half a second") << request(10000, 1000, 0.49) << noGoal;
    QTest::newRow("longer than the table's times")
            << request(10000, 1000, 100000.0 * 3600)
            << QStringLiteral("The goal time is longer than the table can hold");
    QTest::newRow("percentage below 0")
            << request(10000, 1000, 3000, RaceStrategy::NegativeSplit, -1) << percent;
    QTest::newRow("percentage above 50")
            << request(10000, 1000, 3000, RaceStrategy::NegativeSplit, 50.01) << percent;
    QTest::newRow("percentage NaN")
            << request(10000, 1000, 3000, RaceStrategy::NegativeSplit, NAN) << percent;
    QTest::newRow("saved run without splits")
            << request(10000, 1000, 3000, RaceStrategy::LikeSavedRun) << noProfile;
    PlanRequest noTime = request(10000, 1000, 3000, RaceStrategy::LikeSavedRun);
    noTime.profile = {{1000, 0}, {2000, 0}};
    QTest::newRow("saved run without time") << noTime << noProfile;
    PlanRequest back = request(10000, 1000, 3000, RaceStrategy::LikeSavedRun);
    back.profile = {{1000, 0.1}, {900, 0.2}};
    QTest::newRow("saved run going back") << back << noProfile;
}

void TestRacePlan::refusals()
{
    QFETCH(PlanRequest, req);
    QFETCH(QString, message);
    QCOMPARE(errorOf([&] {
                 RacePlan::make(req, 1000, units::SpeedUnit::Kmt, RegionalSettings::withPoint(),
                                english());
             }),
             message);
}

void TestRacePlan::refusalsInDanish()
{
    const auto danish = [](const PlanRequest &req) {
        return errorOf([&] {
            RacePlan::make(req, 1000, units::SpeedUnit::Kmt, RegionalSettings::withComma(),
                           i18n::lookupIn(i18n::Danish));
        });
    };
    QCOMPARE(danish(request(0, 1000, 3000)), QStringLiteral("Skriv løbets distance"));
    QCOMPARE(danish(request(10000, 0, 3000)), QStringLiteral("Skriv splitlængden"));
    QCOMPARE(danish(request(1000, 2000, 3000)),
             QStringLiteral("Et split kan ikke være længere end løbet"));
    QCOMPARE(danish(request(1000, 100, 0)), QStringLiteral("Måltiden skal være over nul"));
    QCOMPARE(danish(request(1000, 100, 300, RaceStrategy::NegativeSplit, 60)),
             QStringLiteral("Anden halvdel kan være 0 til 50 procent hurtigere"));
    QCOMPARE(danish(request(100000, 1, 300)),
             QStringLiteral("En plan kan højst have 10000 splits"));
    QCOMPARE(danish(request(1000, 100, 300, RaceStrategy::LikeSavedRun)),
             QStringLiteral("Det valgte løb har ingen splittider at planlægge efter"));
}

void TestRacePlan::splitEndsInOrderAtAnyScale_data()
{
    QTest::addColumn<PlanRequest>("req");
    QTest::addColumn<int>("rows");
    QTest::newRow("a marathon") << request(42195, 1000, 3 * 3600) << 43;
    // No race, but a saved run's distance may be anything a split file holds. Past 2^53
    // hundredths the race over the split rounded to just over five: a sixth split of no length
    // ended where the fifth did, in hundredths or once made metres again.
    QTest::newRow("2.5e16 in fifths")
            << request(2.5165813926520616e16, 5033162785304123.0, 3600) << 5;
    QTest::newRow("7.5e303 in fifths")
            << request(7.513071712473073e303, 7.513071712473073e303 / 5, 3600) << 5;
    QTest::newRow("2.3e301 in fifths")
            << request(2.300000000000001e301, 4.600000000000002e300, 3600) << 5;
    QTest::newRow("1e306 in halves") << request(1e306, 5e305, 3600) << 2;
}

void TestRacePlan::splitEndsInOrderAtAnyScale()
{
    QFETCH(PlanRequest, req);
    QFETCH(int, rows);
    // A split no run can hold (over 1,000 km) is refused as Insert refuses it, whatever its
    // scale: no plan is made of it, and none overflows on the way.
    if (req.splitLength > 1e6) {
        QVERIFY_THROWS_EXCEPTION(UserError,
                                 RacePlan::make(req, 1000, units::SpeedUnit::Kmt,
                                                RegionalSettings::withPoint(), english()));
        return;
    }
    const RacePlan plan = RacePlan::make(req, 1000, units::SpeedUnit::Kmt,
                                         RegionalSettings::withPoint(), english());
    QCOMPARE(int(plan.ends().size()), rows);
    QCOMPARE(plan.lines().size(), rows + 1);
    double distance = 0;
    double seconds = 0;
    for (const RacePlan::SplitEnd &end : plan.ends()) {
        QVERIFY(end.distance > distance);
        QVERIFY(end.seconds >= seconds);
        distance = end.distance;
        seconds = end.seconds;
    }
    QCOMPARE(plan.distance(), std::round(req.raceDistance * 100) / 100);
    QCOMPARE(plan.goalSeconds(), 3600.0 + (rows == 43 ? 7200 : 0));
}

void TestRacePlan::secondsAt_data()
{
    QTest::addColumn<PlanRequest>("req");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("seconds");
    const PlanRequest even = request(10000, 1000, 3000);
    QTest::newRow("start") << even << 0.0 << 0.0;
    QTest::newRow("before the start") << even << -5.0 << 0.0;
    QTest::newRow("inside the first split") << even << 500.0 << 150.0;
    QTest::newRow("a split end") << even << 3000.0 << 900.0;
    QTest::newRow("the finish") << even << 10000.0 << 3000.0;
    QTest::newRow("past the finish at the average pace") << even << 12000.0 << 3600.0;
    const PlanRequest negative = request(10000, 1000, 3000, RaceStrategy::NegativeSplit, 50);
    QTest::newRow("first half") << negative << 2500.0 << 1000.0;
    QTest::newRow("second half") << negative << 5500.0 << 2100.0;
    QTest::newRow("past a negative split's finish") << negative << 11000.0 << 3300.0;
    // Between the ends of the 97.5 m split: 01:44:31 at 21000 m, 01:45:00 at 21097.5.
    QTest::newRow("inside the short last split")
            << request(21097.5, 1000, 6300) << 21048.75 << 6285.5;
    // A race far beyond any (1e306 m in two splits) is refused as its splits are: see
    // splitEndsInOrderAtAnyScale.
    // A saved run whose last split took almost all of 1e307 days: its times by its distances
    // overflowed, and every split end after the first came out infinite.
    PlanRequest longRun = request(42195, 1000, 3 * 3600, RaceStrategy::LikeSavedRun);
    longRun.profile = {{1000, 0.003}, {42195, 2.247116418577895e+307}};
    QTest::newRow("a saved run of endless time") << longRun << 21500.0 << 5374.5;
}

void TestRacePlan::secondsAt()
{
    QFETCH(PlanRequest, req);
    QFETCH(double, distance);
    QFETCH(double, seconds);
    const RacePlan plan = RacePlan::make(req, 1000, units::SpeedUnit::Kmt,
                                         RegionalSettings::withPoint(), english());
    QVERIFY2(std::fabs(plan.secondsAt(distance) - seconds) < 1e-9,
             qPrintable(QString::number(plan.secondsAt(distance), 'f', 6)));
}

void TestRacePlan::nextSplit_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("next");
    QTest::newRow("start") << 0.0 << 1000.0;
    QTest::newRow("a split end") << 3000.0 << 1000.0;
    QTest::newRow("between split ends") << 3500.0 << 500.0;
    QTest::newRow("just short of an end") << 3999.99 << 0.01;
    QTest::newRow("before the last short split") << 21000.0 << 97.5;
    QTest::newRow("the finish") << 21097.5 << 0.0;
    QTest::newRow("past the finish") << 25000.0 << 0.0;
}

void TestRacePlan::nextSplit()
{
    QFETCH(double, distance);
    QFETCH(double, next);
    const RacePlan plan = RacePlan::make(request(21097.5, 1000, 6300), 1000, units::SpeedUnit::Kmt,
                                         RegionalSettings::withPoint(), english());
    QVERIFY2(std::fabs(plan.nextSplit(distance) - next) < 1e-6,
             qPrintable(QString::number(plan.nextSplit(distance), 'f', 6)));
}

void TestRacePlan::linesInTheRunsUnits()
{
    // Planned in metres and min/km, drawn for a run kept in kilometres and min/mile: the same
    // times, the distances converted, the paces per mile.
    const RegionalSettings rs = RegionalSettings::withPoint();
    const RacePlan plan =
            RacePlan::make(request(10000, 1000, 3000), 1000, units::SpeedUnit::Kmt, rs, english());
    const QStringList km = plan.linesIn(1, units::SpeedUnit::Mph, rs, english());
    QCOMPARE(km.size(), 11);
    QCOMPARE(km[1],
             QStringLiteral("1\t00:05:00\t1.00\t00:08:02\t7.46\t00:05:00\t1.00\t00:08:02\t7.46"));
    QCOMPARE(keyCells(km[10]), QStringLiteral("00:05:00 1.00 00:50:00 10.00"));
    // In miles each split end is rounded to the hundredth and each split is the difference of
    // two of them: 9 km is 5.5935 mi and 10 km 6.2150 mi, so the last split is 0.63, and the
    // total is the race's own distance, not ten times 0.62.
    const QStringList miles = plan.linesIn(kMilesPerKm, units::SpeedUnit::Mph, rs, english());
    QCOMPARE(miles.size(), 11);
    QCOMPARE(keyCells(miles[1]), QStringLiteral("00:05:00 0.62 00:05:00 0.62"));
    QCOMPARE(keyCells(miles[10]), QStringLiteral("00:05:00 0.63 00:50:00 6.22"));
    QCOMPARE(plan.lines(), plan.linesIn(1000, units::SpeedUnit::Kmt, rs, english()));
}

QTEST_GUILESS_MAIN(TestRacePlan)
#include "tst_raceplan.moc"
