// The session core without a window: every command over the in-memory table and fields, what
// each reports, the signals that say what changed, and the lap clock as one transaction with
// the row it writes.

#include "plan/clocksource.h"
#include "session/entryfocus.h"
#include "session/runsession.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests drive a RunSession through its public commands and check three things: the outcome
// returned, the text left in the table and the number of signals sent. The fakes stand where the
// program would have a real clock and a real entry panel, so a test sets the time or a blocked
// field by hand. Run wires them to one session and starts an empty table. A test attaches its
// signal spies after the setup it does not want counted, then issues the command and reads the
// cells back out of the stored lines. Methods ending in _data supply the rows for the test of the
// same name.
class FakeClock final : public ClockSource
{
public:
    // Stands still until a test assigns it. It begins at 0, so with the clock started there, a
    // later value is also the time elapsed since the start.
    qint64 now = 0;
    qint64 milliseconds() const override { return now; }
};

// The entry panel's focus as a test sets it: a field that waits to be left, or one that may
// not be left.
class FakeFocus final : public EntryFocus
{
public:
    bool pending = false;
    bool mayLeave = true;
    // Counts entries that succeeded; a refused one throws before reaching the increment.
    int entered = 0;
    bool leaveRefusalPending() const override { return pending; }
    void enterSplitTime() override
    {
        // The session is expected to turn this exception into a refused Outcome with the same
        // text, as the row "field may not be left" checks.
        if (!mayLeave)
            throw UserError(QStringLiteral("Invalid input value"));
        ++entered;
    }
};

// A complete session for one test, sharing nothing with other tests.
struct Run
{
    MemoryLineStore table;
    MemoryEntryFields fields;
    FakeClock clock;
    FakeFocus focus;
    // Must stay below the four members it is built from, because C++ initialises members in the
    // order they are declared.
    RunSession session {{table, fields, clock, &focus}, RegionalSettings::withPoint()};

    Run() { session.startNewTable(); }

    // Writes both texts straight into the fields, without telling the session of any typing, then
    // runs the command. The texts stay in the fields even when the insert is refused.
    Outcome insert(const QString &time, const QString &distance)
    {
        fields.texts[EntryFields::SplitTime] = time;
        fields.texts[EntryFields::SplitDistance] = distance;
        return session.insert();
    }
    // Row 0 is the header and row 1 the first split. The cell is cut from the stored line, so a
    // test sees what was really written.
    QString cell(int row, splittable::Cell cell) const
    {
        return splittable::cutCells(table.line(row)).cell[cell].toString();
    }
    // The header line is not a split, hence the minus one.
    int rows() const { return table.count() - 1; }
};

} // namespace

// Qt Test runs the private slots in the order declared, and runs a slot once per row when a _data
// slot of its name exists. The names must match exactly for that pairing to work.
class TestRunSession : public QObject
{
    Q_OBJECT

private slots:
    void insertRecordsAndSays();
    void refusedInsertChangesNothing_data();
    void refusedInsertChangesNothing();
    void oneSettledPerCommand();
    void escapeInATotalGivesBackItsSplit_data();
    void escapeInATotalGivesBackItsSplit();
    void filesAndTheUnsavedFlag();
    void comparisonKeepsItsRunWhenARefusalComes();
    void distanceUnitConvertsOrNot_data();
    void distanceUnitConvertsOrNot();
    void languageFollowsTheSettings();
    void lapIsOneTransaction_data();
    void lapIsOneTransaction();
    void stopRecordsTheRunningLap();
    void stopWithNoTimeSinceTheLastLap();
};

void TestRunSession::insertRecordsAndSays()
{
    Run r;
    // The spies come after Run is built, so signals from starting the new table are not counted.
    QSignalSpy rows(&r.session, &RunSession::rowsChanged);
    QSignalSpy totals(&r.session, &RunSession::totalsChanged);
    QSignalSpy settled(&r.session, &RunSession::settled);
    const Outcome outcome = r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QVERIFY(outcome.isDone());
    QVERIFY(outcome.errors().isEmpty());
    QCOMPARE(r.rows(), 1);
    QCOMPARE(r.cell(1, splittable::TotalTime), QStringLiteral("00:05:00"));
    QCOMPARE(r.session.state().SplitCount, 1);
    // The new row is the first that changed, and the screen is told once.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 1);
    QCOMPARE(totals.size(), 1);
    QCOMPARE(settled.size(), 1);
    // Insert goes through the split time entry once, by way of the focus object.
    QCOMPARE(r.focus.entered, 1);
    QVERIFY(r.session.hasUnsavedChanges());
}

void TestRunSession::refusedInsertChangesNothing_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("mayLeave");
    // An empty text means the command is neither done nor refused; the test derives its
    // isRefused() check from this column.
    QTest::addColumn<QString>("error");
    QTest::newRow("not a number") << "00:05:00"
                                  << "1x" << false << true
                                  << "'1x' is not a valid floating point value";
    // 75 minutes is out of range, though the text has the right shape.
    QTest::newRow("not a time") << "00:75:00"
                                << "1000" << false << true << "'00:75:00' is not a valid time";
    QTest::newRow("field may not be left") << "00:05:00"
                                           << "1000" << false << false << "Invalid input value";
    // A field that refused to be left has shown its own error: Insert waits, saying nothing.
    QTest::newRow("waiting for a field") << "00:05:00"
                                         << "1000" << true << true << "";
}

// A good split goes in first, so that "nothing changed" is checked against a table that holds a
// row and a count that is not zero.
void TestRunSession::refusedInsertChangesNothing()
{
    QFETCH(QString, time);
    QFETCH(QString, distance);
    QFETCH(bool, waiting);
    QFETCH(bool, mayLeave);
    QFETCH(QString, error);
    Run r;
    QVERIFY(r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000")).isDone());
    const QStringList before = r.table.lines();
    // Set after the good insert, which would otherwise be stopped too.
    r.focus.pending = waiting;
    r.focus.mayLeave = mayLeave;
    QSignalSpy rows(&r.session, &RunSession::rowsChanged);
    const Outcome outcome = r.insert(time, distance);
    QVERIFY(!outcome.isDone());
    // Separates the two ways of not being done: a refusal carries a message, while waiting for a
    // field gives none.
    QCOMPARE(outcome.isRefused(), !error.isEmpty());
    QCOMPARE(outcome.error(), error);
    QCOMPARE(r.table.lines(), before);
    QCOMPARE(r.session.state().SplitCount, 1);
    QCOMPARE(rows.size(), 0);
}

// Three rows are in place first, so a signal sent per row would show up as a count of 3 instead of
// 1.
void TestRunSession::oneSettledPerCommand()
{
    Run r;
    for (int i = 0; i < 3; ++i)
        r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QSignalSpy settled(&r.session, &RunSession::settled);
    QSignalSpy rows(&r.session, &RunSession::rowsChanged);
    // A conversion runs Update inside: the screen hears of it once, at the end.
    QVERIFY(r.session.setDistanceUnit(units::DistanceUnit::Kilometer, true).isDone());
    QCOMPARE(settled.size(), 1);
    QCOMPARE(rows.size(), 1);
    // A command that changes nothing says nothing.
    QCOMPARE(r.session.deleteLastSplit().kind(), Outcome::Kind::Done);
    QCOMPARE(settled.size(), 2);
    // Sets the mode already in force, so the count must stay at 2.
    r.session.setDisplayMode(r.session.settings().displayMode());
    QCOMPARE(settled.size(), 2);
    r.session.setDisplayMode(DisplayMode::Speed);
    QCOMPARE(settled.size(), 3);
}

void TestRunSession::escapeInATotalGivesBackItsSplit_data()
{
    // The field travels as an int and is turned back into EntryFields::Field in the test.
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("typed");
    QTest::newRow("total time") << int(EntryFields::TotalTime) << "00:12:00";
    QTest::newRow("total distance") << int(EntryFields::TotalDistance) << "2500";
}

void TestRunSession::escapeInATotalGivesBackItsSplit()
{
    QFETCH(int, total);
    QFETCH(QString, typed);
    Run r;
    r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    const auto field = EntryFields::Field(total);
    // Both texts are read after the insert, because they must be what stood in the fields just
    // before the typing.
    const QString totalBefore = r.fields.text(field);
    const auto split =
            field == EntryFields::TotalTime ? EntryFields::SplitTime : EntryFields::SplitDistance;
    const QString splitBefore = r.fields.text(split);
    // Typing a total works the split out of it...
    r.fields.texts[field] = typed;
    // Changing the text alone does not reach the session; this call does, and it makes the session
    // rewrite the matching split.
    r.session.totalTyped(field, true);
    QVERIFY(r.fields.text(split) != splitBefore);
    // ... and Escape takes both back: the next Enter records the split that stood there.
    r.fields.texts[field] = totalBefore;
    // The total's own text has to be put back before this call. The session's part is to restore
    // the split.
    QVERIFY(r.session.totalAbandoned(field).isDone());
    QCOMPARE(r.fields.text(split), splitBefore);
    // Calls the session directly, since Run::insert would overwrite the restored split and the
    // test would prove nothing.
    QVERIFY(r.session.insert().isDone());
    QCOMPARE(r.cell(2,
                    field == EntryFields::TotalTime ? splittable::SplitTime
                                                    : splittable::SplitDistance),
             splitBefore);
}

void TestRunSession::filesAndTheUnsavedFlag()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    Run r;
    QVERIFY(!r.session.hasUnsavedChanges());
    r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QVERIFY(r.session.hasUnsavedChanges());
    QSignalSpy saved(&r.session, &RunSession::fileSaved);
    QVERIFY(r.session.save(path, {}).isDone());
    QVERIFY(!r.session.hasUnsavedChanges());
    QCOMPARE(r.session.fileName(), path);
    QCOMPARE(saved.size(), 1);

    // A save that cannot be written says so and keeps the run's name and flag.
    r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    // The path is an existing folder, which cannot be opened as a file for writing, so the save
    // fails.
    const Outcome refused = r.session.save(dir.path(), {});
    QVERIFY(refused.isRefused());
    QVERIFY(r.session.hasUnsavedChanges());
    QCOMPARE(r.session.fileName(), path);

    // Open goes on from the file's last row.
    Run other;
    QSignalSpy opened(&other.session, &RunSession::fileOpened);
    QVERIFY(other.session.open(path).isDone());
    QCOMPARE(opened.size(), 1);
    // The second row was never written, because its save was refused, so the file holds one split.
    QCOMPARE(other.session.state().SplitCount, 1);
    QVERIFY(!other.session.hasUnsavedChanges());
    other.insert(QStringLiteral("00:04:00"), QStringLiteral("1000"));
    // The running total carries on from the row read: 00:05:00 + 00:04:00 = 00:09:00.
    QCOMPARE(other.cell(2, splittable::TotalTime), QStringLiteral("00:09:00"));

    // A file that is not there leaves the table as it was.
    const QStringList before = other.table.lines();
    QVERIFY(other.session.open(dir.filePath(QStringLiteral("gone.txt"))).isRefused());
    QCOMPARE(other.table.lines(), before);

    // Erase all starts a new run: no name, nothing to save.
    QVERIFY(other.session.eraseAll().isDone());
    QVERIFY(other.session.fileName().isEmpty());
    QVERIFY(!other.session.hasUnsavedChanges());
}

void TestRunSession::comparisonKeepsItsRunWhenARefusalComes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.txt"));
    Run earlier;
    earlier.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QVERIFY(earlier.session.save(path, {}).isDone());

    Run r;
    QSignalSpy changed(&r.session, &RunSession::comparisonChanged);
    QVERIFY(r.session.compare(ComparisonSlot::Two, path).isDone());
    // Compared with all the lines of the earlier table, its header included.
    QCOMPARE(r.session.comparison(ComparisonSlot::Two).lines, earlier.table.lines());
    QVERIFY(r.session.comparison(ComparisonSlot::One).lines.isEmpty());
    QCOMPARE(changed.size(), 1);
    // A folder cannot be read as a run. The slot must keep its earlier file, and no signal may
    // follow.
    QVERIFY(r.session.compare(ComparisonSlot::Two, dir.path()).isRefused());
    QCOMPARE(r.session.comparison(ComparisonSlot::Two).fileName, path);
    QCOMPARE(changed.size(), 1);
    r.session.clearComparison(ComparisonSlot::Two);
    QVERIFY(r.session.comparison(ComparisonSlot::Two).lines.isEmpty());
    QCOMPARE(changed.size(), 2);
    // Neither touches the run.
    QCOMPARE(r.rows(), 0);
}

void TestRunSession::distanceUnitConvertsOrNot_data()
{
    QTest::addColumn<bool>("convert");
    QTest::addColumn<QString>("splitDistance");
    // 1000 m becomes 1 km. In the other row the figure stays 1000 and is simply taken as
    // kilometres.
    QTest::newRow("converted") << true << "1";
    QTest::newRow("read in the new unit") << false << "1000.00";
}

void TestRunSession::distanceUnitConvertsOrNot()
{
    QFETCH(bool, convert);
    QFETCH(QString, splitDistance);
    Run r;
    r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QCOMPARE(r.session.readableRows(), 1);
    QVERIFY(r.session.setDistanceUnit(units::DistanceUnit::Kilometer, convert).isDone());
    QCOMPARE(r.session.settings().distanceUnit(), units::DistanceUnit::Kilometer);
    // One unit per kilometre holds in both cases, since the unit changes whether or not the rows
    // are converted.
    QCOMPARE(r.session.state().UnitsPerKm, 1.0);
    QCOMPARE(r.cell(1, splittable::SplitDistance), splitDistance);
}

void TestRunSession::languageFollowsTheSettings()
{
    Run r;
    r.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    // Kept to show later that Update rewrites the rows without translating the header.
    const QString header = r.table.line(0);
    QSignalSpy rows(&r.session, &RunSession::rowsChanged);
    QVERIFY(r.session.setLanguage(i18n::Danish).isDone());
    QCOMPARE(r.session.settings().language(), i18n::Danish);
    QCOMPARE(r.session.translator().ActiveLanguage(), i18n::Danish);
    QCOMPARE(r.session.LookupString(QStringLiteral("IDS_1")), QStringLiteral("S-tid"));
    // Update ran; a header once written stays in its language.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(r.table.line(0), header);
    // Without Update, as the settings store restores it.
    QVERIFY(r.session.setLanguage(i18n::English, false).isDone());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(r.session.LookupString(QStringLiteral("IDS_1")), QStringLiteral("S-time"));
    // A number that is not accepted must leave the last good setting, English, in force.
    const Outcome refused = r.session.setLanguage(3);
    QVERIFY(refused.isRefused());
    QCOMPARE(r.session.settings().language(), i18n::English);
}

void TestRunSession::lapIsOneTransaction_data()
{
    // A refusal met by the second lap, then put right; the lap after it is taken at 9 s.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("byStop");
    // Four refusals, met by two commands, make eight rows.
    for (const char *refusal : {"distance", "total below", "field may not be left", "waiting"}) {
        QTest::addRow("%s, Lap", refusal) << refusal << false;
        QTest::addRow("%s, Stop clock", refusal) << refusal << true;
    }
}

// Checks that the clock and the table move together: either a lap is counted and its row written,
// or neither happens and the time keeps running towards the next attempt.
void TestRunSession::lapIsOneTransaction()
{
    QFETCH(QString, refusal);
    QFETCH(bool, byStop);
    Run r;
    r.fields.texts[EntryFields::SplitDistance] = QStringLiteral("400");
    r.session.startClock();
    r.clock.now = 2000;
    QVERIFY(r.session.lap().isDone());
    QCOMPARE(r.cell(1, splittable::SplitTime), QStringLiteral("00:00:02"));

    // At 5 s the command meets the refusal: no row, and the lap is not counted.
    const auto refuse = [&](bool on) {
        if (refusal == QLatin1String("distance")) {
            r.fields.texts[EntryFields::SplitDistance] =
                    on ? QStringLiteral("x") : QStringLiteral("400");
        } else if (refusal == QLatin1String("total below")) {
            // 100 lies below the 400 already recorded, so no split can lead to it. 800 is the
            // total that fits a second split of 400.
            r.fields.texts[EntryFields::TotalDistance] =
                    on ? QStringLiteral("100") : QStringLiteral("800");
            r.session.totalTyped(EntryFields::TotalDistance, true);
            // typing the total rewrote the split, so it is set back to 400; the split text itself
            // then cannot be the cause of the refusal.
            r.fields.texts[EntryFields::SplitDistance] = QStringLiteral("400");
        } else if (refusal == QLatin1String("field may not be left")) {
            r.focus.mayLeave = !on;
        } else {
            r.focus.pending = on;
        }
    };
    refuse(true);
    r.clock.now = 5000;
    const Outcome refused = byStop ? r.session.stopClock() : r.session.lap();
    // Tests for not done rather than for refused, because the waiting case carries no refusal.
    QVERIFY(!refused.isDone());
    QCOMPARE(r.rows(), 1);
    QCOMPARE(r.session.raceDay().clock().lapCount(), 1);
    // A stop that could not record its lap must not stop the clock either, or the running lap
    // would be lost.
    QVERIFY(r.session.raceDay().clock().isRunning());

    // Put right, the next one takes the time since the last recorded lap.
    refuse(false);
    r.clock.now = 9000;
    QVERIFY(byStop ? r.session.stopClock().isDone() : r.session.lap().isDone());
    QCOMPARE(r.rows(), 2);
    // 9000 - 2000 = 7000 ms. Had the failed attempt at 5000 been counted as a lap, this would read
    // 00:00:04.
    QCOMPARE(r.cell(2, splittable::SplitTime), QStringLiteral("00:00:07"));
    QCOMPARE(r.cell(2, splittable::TotalTime), QStringLiteral("00:00:09"));
    QCOMPARE(r.session.raceDay().clock().lapCount(), 2);
    // After success the two commands differ in this alone: Stop clock ends the run, Lap lets it go
    // on.
    QCOMPARE(r.session.raceDay().clock().isRunning(), !byStop);
    QCOMPARE(r.session.state().SplitCount, 2);
}

void TestRunSession::stopRecordsTheRunningLap()
{
    Run r;
    r.fields.texts[EntryFields::SplitDistance] = QStringLiteral("400");
    // Attached before the start so that the start is counted: 1 for it, 3 for the laps and 2 for
    // the stop give 6.
    QSignalSpy clock(&r.session, &RunSession::clockChanged);
    r.session.startClock();
    for (qint64 at : {2200, 3700, 6600}) {
        r.clock.now = at;
        QVERIFY(r.session.lap().isDone());
    }
    r.clock.now = 7700;
    QVERIFY(r.session.stopClock().isDone());
    // Three laps and the one recorded by the stop.
    QCOMPARE(r.rows(), 4);
    QStringList totals;
    for (int row = 1; row <= 4; ++row)
        totals << r.cell(row, splittable::TotalTime);
    // Elapsed times go to the nearest second: 2.2, 3.7, 6.6 and 7.7 s give 2, 4, 7 and 8. Cutting
    // off the fraction would give 2, 3, 6 and 7.
    QCOMPARE(totals, (QStringList {"00:00:02", "00:00:04", "00:00:07", "00:00:08"}));
    QVERIFY(!r.session.raceDay().clock().isRunning());
    // Started, three laps, the last lap with the stop.
    QCOMPARE(clock.size(), 6);
    // A stopped clock takes no lap and stops no more.
    QCOMPARE(r.session.lap().kind(), Outcome::Kind::Unchanged);
    // A second stop is answered with Unchanged, not with a refusal, and adds no row.
    QCOMPARE(r.session.stopClock().kind(), Outcome::Kind::Unchanged);
    QCOMPARE(r.rows(), 4);
}

void TestRunSession::stopWithNoTimeSinceTheLastLap()
{
    Run r;
    r.fields.texts[EntryFields::SplitDistance] = QStringLiteral("400");
    r.session.startClock();
    r.clock.now = 2000;
    QVERIFY(r.session.lap().isDone());
    // 0.4 s later the running lap rounds to no time: nothing to record.
    r.clock.now = 2400;
    // Having no lap to record is no reason to refuse: the command is done and the clock stops,
    // while the table keeps its single row.
    QVERIFY(r.session.stopClock().isDone());
    QCOMPARE(r.rows(), 1);
    QVERIFY(!r.session.raceDay().clock().isRunning());
}

// Runs the tests on a QCoreApplication, which is enough because no window is created. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRunSession)
#include "tst_runsession.moc"
