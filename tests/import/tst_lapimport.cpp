// Laps entered through Insert: the table and totals a user would get by typing the laps off
// the watch, in the distance unit in force, with totals equal to the watch's to the second.
#include "i18n/lookup.h"
#include "import/lapimport.h"
#include "import/watchfile.h"
#include "importfixtures.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/runningstate.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QBuffer>
#include <QPointF>
#include <QTest>
#include <cmath>

using namespace importfixtures;

namespace {

// Enters laps into a split table held in memory and checks the rows, the totals and the texts
// shown to the user. Table bundles the line store, the entry fields and the running state with a
// SplitRecorder that works on them, so a test can read what the recorder changed. The laps are lap
// ends, seconds and metres counted from the start of the run, either read through watchfile or
// written out in the test. lapimport::enter turns them into rows, returns how many empty laps it
// joined to a neighbour, and throws UserError for a run it refuses.
struct Table
{
    explicit Table(const RegionalSettings &settings, double unitsPerKm) : rs(settings)
    {
        state.UnitsPerKm = unitsPerKm;
    }
    RegionalSettings rs;
    // Two lines that no import writes: after a successful import they must be gone, after a
    // refused one still there.
    MemoryLineStore lines {QStringList {QStringLiteral("old header"), QStringLiteral("old row")}};
    MemoryEntryFields fields;
    RunningState state;
    // Last on purpose: members are built in the order of declaration, and the recorder is given
    // the four above it. Moved up, it would be handed objects not yet built.
    SplitRecorder recorder {lines, fields, state, rs, english()};
};

double seconds(const QString &time, const RegionalSettings &rs)
{
    // Times in the table are fractions of a day. Five minutes comes back from the product as 300
    // give or take a floating-point error, which the rounding removes.
    return std::round(formats::parseTime(time, rs) * formats::kSecondsPerDay);
}

} // namespace

class TestLapImport : public QObject
{
    Q_OBJECT

private slots:
    void totalsEqualTheWatchs_data();
    void totalsEqualTheWatchs();
    void rowsAreWhatInsertWrites();
    void splitLengthFollowsTheDistanceUnit();
    void aRunPastWhatACellHoldsIsRefusedBeforeAnythingChanges();
    void emptyLapsJoinANeighbour_data();
    void emptyLapsJoinANeighbour();
    void aRunOfNothingIsRefusedBeforeAnythingChanges_data();
    void aRunOfNothingIsRefusedBeforeAnythingChanges();
    void anEmptyLapOfAWatchFileIsSaid();
};

void TestLapImport::totalsEqualTheWatchs_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<QChar>("decimal");
    // Four files in four units make 16 rows. Point and comma alternate over the units, so each
    // file is written and read back with both decimal signs.
    for (const char *fixture : {"laps-only", "records-only", "paused", "marathon"}) {
        const QByteArray tag(fixture);
        const QString name = QString::fromLatin1(fixture);
        QTest::newRow(tag + ", Meter, point") << name << 1000.0 << QChar(u'.');
        QTest::newRow(tag + ", Kilometer, comma") << name << 1.0 << QChar(u',');
        QTest::newRow(tag + ", Miles, point")
                << name << units::unitsPerKm(units::DistanceUnit::Miles) << QChar(u'.');
        QTest::newRow(tag + ", Yards, comma")
                << name << units::unitsPerKm(units::DistanceUnit::Yards) << QChar(u',');
    }
}

void TestLapImport::totalsEqualTheWatchs()
{
    QFETCH(QString, fixture);
    QFETCH(double, unitsPerKm);
    QFETCH(QChar, decimal);
    Table t(decimal == u',' ? RegionalSettings::withComma() : RegionalSettings::withPoint(),
            unitsPerKm);
    // The length handed over is where a file of records alone is cut into splits. It must suit the
    // unit of the table, or the rows would end at odd distances.
    const lapends::LapEnds ends = watchfile::read(watchPath(fixture + QStringLiteral(".fit")),
                                                  lapimport::splitMetres(unitsPerKm), english());
    lapimport::enter(ends, fixture, t.recorder, units::SpeedUnit::Kmt, english());

    const QJsonObject session =
            expected(fixture)[QStringLiteral("sessions")].toArray().at(0).toObject();
    // The expected totals are rounded the way the table shows them: whole seconds, and hundredths
    // of the unit after conversion. A run of 4513.08 m counted in kilometres is 4.51308, which
    // makes 451.308 hundredths, then 451, then 4.51.
    const double watchSeconds = std::round(session[QStringLiteral("totalTimerTime")].toDouble());
    const double watchDistance = std::round(session[QStringLiteral("totalDistance")].toDouble()
                                            / 1000 * unitsPerKm * 100)
            / 100;
    QCOMPARE(t.state.SplitCount, int(ends.size()));
    // A header and one row for each lap end, so no lap of these files may be joined to another.
    QCOMPARE(t.lines.count(), int(ends.size()) + 1);
    QCOMPARE(t.lines.line(0), splittable::headerLine(english()));
    QCOMPARE(std::round(t.state.TotalTime * formats::kSecondsPerDay), watchSeconds);
    // Half a hundredth is the limit: a total one hundredth off fails, a floating-point remainder
    // does not.
    QVERIFY(std::fabs(t.state.TotalDistance - watchDistance) < 0.005);

    // Every row readable; each split the step between two whole-second ends, and the split
    // times add up to the total without a second lost or gained.
    double sumSeconds = 0;
    for (int i = 1; i < t.lines.count(); ++i) {
        const auto row = splittable::readRow(t.lines.line(i), 0x3FE, t.rs);
        QVERIFY2(row, qPrintable(t.lines.line(i)));
        QCOMPARE(row->number, i);
        const double splitSeconds = std::round(row->splitTime * formats::kSecondsPerDay);
        // Row i belongs to ends[i - 1], and the first row counts from 0. The ends are rounded
        // before the subtraction, not the difference after it: ends at 911.209 and 1199.708 give
        // 1200 - 911 = 289, although the lap itself lasted 288.499 s. Rounding each lap by itself
        // would let the sum drift from the watch's total.
        QCOMPARE(splitSeconds,
                 std::round(ends[size_t(i - 1)].seconds)
                         - (i > 1 ? std::round(ends[size_t(i - 2)].seconds) : 0.0));
        sumSeconds += splitSeconds;
        // The total cell of the row must equal the splits added so far, so the rows agree with
        // each other and not just at the end.
        QCOMPARE(std::round(row->totalTime * formats::kSecondsPerDay), sumSeconds);
    }
    QCOMPARE(sumSeconds, watchSeconds);
    // The entry fields show the last lap and the totals, as after typing it.
    QCOMPARE(seconds(t.fields.texts[EntryFields::TotalTime], t.rs), watchSeconds);
    // Compared as text, so the decimal sign and the two decimals count too.
    QCOMPARE(t.fields.texts[EntryFields::TotalDistance],
             formats::fixed2(t.state.TotalDistance, t.rs));
}

void TestLapImport::rowsAreWhatInsertWrites()
{
    // The laps-only file typed by hand, split by split, into a table in metres. Its laps end
    // at 301.457, 598.459, 911.209, 1199.708 and 1343.208 s: the fourth lap (288.499 s) is
    // typed as 00:04:49 and the last (143.5 s) as 00:02:23, so the total is the watch's 22:23.
    Table typed(RegionalSettings::withPoint(), 1000);
    // Insert adds to the table as it stands, so the two lines Table starts with have to go first.
    typed.recorder.eraseAll();
    // Time and distance of each lap. The times add up as 301, 598, 911, 1200 and 1343 s, which are
    // the rounded lap ends.
    const char *splits[][2] = {{"00:05:01", "1000.37"},
                               {"00:04:57", "1000"},
                               {"00:05:13", "999.86"},
                               {"00:04:49", "1000.51"},
                               {"00:02:23", "512.34"}};
    for (const auto &split : splits) {
        // Both fields are filled in before each insert(), which takes the split from them.
        typed.fields.setText(EntryFields::SplitTime, QString::fromLatin1(split[0]));
        typed.fields.setText(EntryFields::SplitDistance, QString::fromLatin1(split[1]));
        typed.recorder.insert(units::SpeedUnit::Mph);
    }

    Table imported(RegionalSettings::withPoint(), 1000);
    imported.state.SplitCount = 7; // work before the import does not carry over
    imported.state.TotalTime = 0.5;
    lapimport::enter(watchfile::read(watchPath(QStringLiteral("laps-only.fit")), 1000, english()),
                     QStringLiteral("laps-only.fit"), imported.recorder, units::SpeedUnit::Mph,
                     english());
    // Whole lines are compared, the header included. Both tables therefore need the same regional
    // settings, the same distance unit and the same speed unit, Mph.
    QCOMPARE(imported.lines.lines(), typed.lines.lines());
    QCOMPARE(imported.state.TotalTime, typed.state.TotalTime);
    QCOMPARE(imported.state.TotalPace, typed.state.TotalPace);
}

void TestLapImport::splitLengthFollowsTheDistanceUnit()
{
    using units::DistanceUnit;
    // Metric units give 1000 m and the other two 1609 m, so a table in yards is also cut at miles.
    QCOMPARE(lapimport::splitMetres(units::unitsPerKm(DistanceUnit::Meter)), 1000.0);
    QCOMPARE(lapimport::splitMetres(units::unitsPerKm(DistanceUnit::Kilometer)), 1000.0);
    QCOMPARE(lapimport::splitMetres(units::unitsPerKm(DistanceUnit::Yards)), 1609.0);
    QCOMPARE(lapimport::splitMetres(units::unitsPerKm(DistanceUnit::Miles)), 1609.0);

    // Records cut at whole miles show whole miles in the table.
    Table t(RegionalSettings::withPoint(), units::unitsPerKm(DistanceUnit::Miles));
    lapimport::enter(
            watchfile::read(watchPath(QStringLiteral("records-only.fit")), 1609, english()),
            QStringLiteral("records-only.fit"), t.recorder, units::SpeedUnit::Mph, english());
    // The header and three splits.
    QCOMPARE(t.lines.count(), 4);
    // 1609 m shows as 1.00 even against a mile of 1609.344 m: the ratio is 0.9998, and the cell
    // has two decimals. The total after two splits shows 2.00 in the same way.
    QCOMPARE(splittable::cutCells(t.lines.line(1)).cell[splittable::SplitDistance].toString(),
             QStringLiteral("1.00"));
    QCOMPARE(splittable::cutCells(t.lines.line(2)).cell[splittable::TotalDistance].toString(),
             QStringLiteral("2.00"));
}

void TestLapImport::aRunPastWhatACellHoldsIsRefusedBeforeAnythingChanges()
{
    // A day and more is counted on in hours.
    Table day(RegionalSettings::withPoint(), 1000);
    // 90000.4 s rounds to 90000 s, which is 25 hours. The cell must not wrap to 01:00:00 at
    // midnight.
    lapimport::enter({{43200, 100000}, {90000.4, 200000}}, QStringLiteral("ultra.fit"),
                     day.recorder, units::SpeedUnit::Kmt, english());
    QCOMPARE(splittable::cutCells(day.lines.line(2)).cell[splittable::TotalTime].toString(),
             QStringLiteral("25:00:00"));

    Table t(RegionalSettings::withPoint(), 1000);
    t.state.SplitCount = 3;
    // The last whole second that a time cell can show: kMaxHours, 59 minutes, 59 seconds.
    const double limit = formats::kMaxHours * 3600.0 + 3599;
    // The 0.6 s rounds up to one second past the limit. The first lap would fit, so the check has
    // to cover the whole run before the first row is written.
    const lapends::LapEnds ends = {{43200, 100000}, {limit + 0.6, 200000}};
    try {
        lapimport::enter(ends, QStringLiteral("ultra.fit"), t.recorder, units::SpeedUnit::Kmt,
                         english());
        // QFAIL also leaves the test function, so the checks below run just when the error was
        // thrown.
        QFAIL("no error");
    } catch (const UserError &error) {
        QCOMPARE(error.text(),
                 QStringLiteral("'ultra.fit' is not a watch file Stridemark can read: "
                                "the run lasts 100000 hours or more, longer than the "
                                "split table can hold"));
    }
    QCOMPARE(t.lines.lines(),
             QStringList({QStringLiteral("old header"), QStringLiteral("old row")}));
    // A count other than 0 tells a state left alone from one that was reset before the refusal.
    QCOMPARE(t.state.SplitCount, 3);
}

using Splits = QList<QPair<QString, QString>>; // split time and distance, as the rows show them

void TestLapImport::emptyLapsJoinANeighbour_data()
{
    QTest::addColumn<double>("unitsPerKm");
    // QPointF serves as a pair here, x for the seconds and y for the metres, both counted from the
    // start of the run.
    QTest::addColumn<QList<QPointF>>("ends"); // seconds, metres
    QTest::addColumn<Splits>("rows");
    QTest::addColumn<int>("joined");
    using S = QPair<QString, QString>;
    const S fiveMinutesAKm {QStringLiteral("00:05:00"), QStringLiteral("1000.00")};
    QTest::newRow("none empty") << 1000.0 << QList<QPointF> {{300, 1000}, {600, 2000}}
                                << Splits {fiveMinutesAKm, fiveMinutesAKm} << 0;
    // The second lap has 100 m in no time. It joins the lap after it, which then runs from 300 to
    // 600 s and from 1000 to 2000 m.
    QTest::newRow("no time, in the middle")
            << 1000.0 << QList<QPointF> {{300, 1000}, {300, 1100}, {600, 2000}}
            << Splits {fiveMinutesAKm, {QStringLiteral("00:05:00"), QStringLiteral("1000.00")}}
            << 1;
    // 60 s standing still go to the next lap: 60 + 240 = 300 s.
    QTest::newRow("no distance, in the middle")
            << 1000.0 << QList<QPointF> {{300, 1000}, {360, 1000}, {600, 2000}}
            << Splits {fiveMinutesAKm, fiveMinutesAKm} << 1;
    // With no row written yet there is nothing to join backwards, so the lap goes into the one
    // that follows.
    QTest::newRow("nothing, first")
            << 1000.0 << QList<QPointF> {{0, 0}, {300, 1000}} << Splits {fiveMinutesAKm} << 1;
    // The next lap may be empty itself. Both are carried on to the first lap that has time and
    // distance, 0 + 10 + 290 = 300 s, and each of them is counted.
    QTest::newRow("two in a row")
            << 1000.0 << QList<QPointF> {{300, 1000}, {300, 1000}, {310, 1000}, {600, 2000}}
            << Splits {fiveMinutesAKm, fiveMinutesAKm} << 2;
    // The last lap has no lap after it: it joins the one before.
    QTest::newRow("nothing, last")
            << 1000.0 << QList<QPointF> {{300, 1000}, {600, 2000}, {600, 2000}}
            << Splits {fiveMinutesAKm, fiveMinutesAKm} << 1;
    // Joined backwards, the 50 m add to the row before: 1000 + 50 = 1050.
    QTest::newRow("no time, last")
            << 1000.0 << QList<QPointF> {{300, 1000}, {600, 2000}, {600, 2050}}
            << Splits {fiveMinutesAKm, {QStringLiteral("00:05:00"), QStringLiteral("1050.00")}}
            << 1;
    // The 30 s lengthen the lap before to 330 s, and a single row remains.
    QTest::newRow("no distance, last, after one lap")
            << 1000.0 << QList<QPointF> {{300, 1000}, {330, 1000}}
            << Splits {{QStringLiteral("00:05:30"), QStringLiteral("1000.00")}} << 1;
    // Empty as the table shows it: under half a second, under half a hundredth of the unit.
    QTest::newRow("0.4 s") << 1000.0 << QList<QPointF> {{300, 1000}, {300.4, 1003}, {600, 2000}}
                           << Splits {fiveMinutesAKm, fiveMinutesAKm} << 1;
    // 1004 m is 1.004 km and shows as 1.00, no further than the end before it, so the lap is empty
    // in this unit. In a table in metres the same 4 m would show.
    QTest::newRow("4 m in kilometres")
            << 1.0 << QList<QPointF> {{300, 1000}, {310, 1004}, {600, 2000}}
            << Splits {{QStringLiteral("00:05:00"), QStringLiteral("1.00")},
                       {QStringLiteral("00:05:00"), QStringLiteral("1.00")}}
            << 1;
}

void TestLapImport::emptyLapsJoinANeighbour()
{
    QFETCH(double, unitsPerKm);
    QFETCH(QList<QPointF>, ends);
    QFETCH(Splits, rows);
    QFETCH(int, joined);
    Table t(RegionalSettings::withPoint(), unitsPerKm);
    // lapimport takes LapEnds, so the table's points are copied over in order, x as the seconds
    // and y as the metres.
    lapends::LapEnds laps;
    for (const QPointF &end : ends)
        laps.push_back({end.x(), end.y()});
    // The return value is the number of laps joined, which joinedLapsText and noticeText later put
    // into words.
    QCOMPARE(lapimport::enter(laps, QStringLiteral("run.tcx"), t.recorder, units::SpeedUnit::Kmt,
                              english()),
             joined);
    QCOMPARE(t.lines.count(), int(rows.size()) + 1);
    for (int i = 1; i < t.lines.count(); ++i) {
        const QString line = t.lines.line(i);
        const splittable::CellTexts cells = splittable::cutCells(line);
        // Rows are numbered without gaps: a joined lap uses up no number.
        QCOMPARE(cells.cell[splittable::Number].toString(), QString::number(i));
        QCOMPARE(cells.cell[splittable::SplitTime].toString(), rows[i - 1].first);
        QCOMPARE(cells.cell[splittable::SplitDistance].toString(), rows[i - 1].second);
    }
    // The totals stay the watch's.
    QCOMPARE(std::round(t.state.TotalTime * formats::kSecondsPerDay), std::round(ends.back().x()));
    // The last end, converted to the unit and rounded to hundredths. Joining moves time and
    // distance between rows but must not drop either.
    QCOMPARE(t.state.TotalDistance, std::round(ends.back().y() / 1000 * unitsPerKm * 100) / 100);
    // SplitCount follows the rows written, not the laps handed in.
    QCOMPARE(t.state.SplitCount, int(rows.size()));
}

void TestLapImport::aRunOfNothingIsRefusedBeforeAnythingChanges_data()
{
    QTest::addColumn<QList<QPointF>>("ends");
    QTest::addColumn<QString>("reason");
    const QString nothing = QStringLiteral("it holds no laps and no points with time and distance");
    // Neither time nor distance: the message is the one for a file that holds no laps at all, not
    // one of the two below.
    QTest::newRow("one lap of nothing") << QList<QPointF> {{0, 0}} << nothing;
    QTest::newRow("laps of time only")
            << QList<QPointF> {{300, 0}, {600, 0}} << QStringLiteral("its laps have no distance");
    // 0.3 s rounds to 0, so both laps are without time in a table that counts whole seconds,
    // although the last end is not zero.
    QTest::newRow("laps of distance only")
            << QList<QPointF> {{0, 1000}, {0.3, 2000}} << QStringLiteral("its laps have no time");
    // Less than the table's hundredth of a metre is no distance in the table either.
    QTest::newRow("laps of time and a millimetre") << QList<QPointF> {{300, 0.001}, {600, 0.002}}
                                                   << QStringLiteral("its laps have no distance");
}

void TestLapImport::aRunOfNothingIsRefusedBeforeAnythingChanges()
{
    QFETCH(QList<QPointF>, ends);
    QFETCH(QString, reason);
    Table t(RegionalSettings::withPoint(), 1000);
    // Not 0, so that a reset before the error would show.
    t.state.SplitCount = 3;
    lapends::LapEnds laps;
    for (const QPointF &end : ends)
        laps.push_back({end.x(), end.y()});
    try {
        lapimport::enter(laps, QStringLiteral("treadmill.fit"), t.recorder, units::SpeedUnit::Kmt,
                         english());
        // Reached when enter() accepts the run. It ends the test here, before the checks on the
        // unchanged table.
        QFAIL("no error");
    } catch (const UserError &error) {
        QCOMPARE(error.text(),
                 QStringLiteral("'treadmill.fit' is not a watch file Stridemark can read: ")
                         + reason);
    }
    // The old lines are still in place, so the table was not cleared before the run was found to
    // hold nothing.
    QCOMPARE(t.lines.lines(),
             QStringList({QStringLiteral("old header"), QStringLiteral("old row")}));
    QCOMPARE(t.state.SplitCount, 3);
}

void TestLapImport::anEmptyLapOfAWatchFileIsSaid()
{
    // Laps of 301 s, 0 s and 299 s. The one in the middle has no distance element either, so its
    // end equals the end before it.
    QByteArray tcx("<TrainingCenterDatabase><Activities><Activity>"
                   "<Lap><TotalTimeSeconds>301</TotalTimeSeconds>"
                   "<DistanceMeters>1000</DistanceMeters></Lap>"
                   "<Lap><TotalTimeSeconds>0</TotalTimeSeconds></Lap>"
                   "<Lap><TotalTimeSeconds>299</TotalTimeSeconds>"
                   "<DistanceMeters>1000</DistanceMeters></Lap>"
                   "</Activity></Activities></TrainingCenterDatabase>");
    // QBuffer reads from tcx itself and keeps no copy, so the array has to live as long as the
    // buffer. The buffer is opened before the reader gets it.
    QBuffer buffer(&tcx);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    Table t(RegionalSettings::withComma(), 1);
    const int joined = lapimport::enter(
            watchfile::readXml(buffer, 1000, QStringLiteral("run.tcx"), english()),
            QStringLiteral("run.tcx"), t.recorder, units::SpeedUnit::Kmt, english());
    QCOMPARE(joined, 1);
    // The header and two rows for three laps.
    QCOMPARE(t.lines.count(), 3);
    QCOMPARE(lapimport::joinedLapsText(joined, english()),
             QStringLiteral("Laps without time or distance joined to a neighbour: 1"));
    // The language comes from the lookup passed in, so one count can be put into either language
    // without changing a global setting.
    QCOMPARE(lapimport::joinedLapsText(joined, i18n::lookupIn(i18n::Danish)),
             QStringLiteral("Omgange uden tid eller distance lagt sammen med en nabo: 1"));
    // Nothing joined gives an empty text and not a line with a 0.
    QVERIFY(lapimport::joinedLapsText(0, english()).isEmpty());

    // The status bar's notice: the joined laps, a cut-short rest, both or nothing.
    watchfile::Notes cut;
    cut.restCutShort = true;
    // Empty braces are default Notes, with no cut-short rest to tell of.
    QCOMPARE(lapimport::noticeText(joined, {}, english()),
             QStringLiteral("Laps without time or distance joined to a neighbour: 1"));
    QCOMPARE(lapimport::noticeText(0, cut, english()),
             QStringLiteral("The rest of the file is cut short; the laps before it were imported"));
    // Both notices in one line: the joined laps first, then the cut-short rest, with a full stop
    // and a blank between them and none at the end.
    QCOMPARE(lapimport::noticeText(2, cut, i18n::lookupIn(i18n::Danish)),
             QStringLiteral("Omgange uden tid eller distance lagt sammen med en nabo: 2. Resten af "
                            "filen slutter for tidligt; omgangene før den er importeret"));
    // An empty text means there is nothing to show.
    QVERIFY(lapimport::noticeText(0, {}, english()).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLapImport)
#include "tst_lapimport.moc"
