// The index against a real SQLite database in a temporary folder: what a file read gives, the
// date and unit rules, the runs folder scanned, a changed file read again, a gone file kept
// until removed, the user's edits, the schema brought up from an older version.
#include "decimalrows.h"
#include "library/librarydatabase.h"
#include "library/runindexer.h"
#include "library/runstore.h"
#include "library/sql.h"
#include "runfiles.h"
#include "specialfiles.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using library::NoteInfo;
using library::Run;
using units::DistanceUnit;

// QTest carries column values in a QVariant, so a type used with addColumn and QFETCH has to be a
// registered metatype. The declarations stand outside any namespace and ahead of the first use, as
// the macro requires.
Q_DECLARE_METATYPE(DistanceUnit)
Q_DECLARE_METATYPE(NoteInfo)
Q_DECLARE_METATYPE(specialfiles::Kind)

namespace {

// A fresh temporary folder with a database, a store and an indexer wired together. Each test
// builds its own, so no test depends on what another left behind. Runs and database lie in sibling
// folders, so a scan of the runs folder doesn't meet the database files.
struct Fixture
{
    // The unit is the one in force for files noted or scanned without a unit of their own. The
    // database's "data" folder doesn't exist yet in a new temporary folder, so a database that
    // comes up Ready also shows that the folder gets created.
    explicit Fixture(const RegionalSettings &settings = RegionalSettings::withPoint(),
                     DistanceUnit unit = DistanceUnit::Meter)
        : rs(settings), db(std::make_unique<LibraryDatabase>(dir.filePath("data/runs.sqlite"))),
          store(std::make_unique<RunStore>(*db)), indexer(*store, rs, unit)
    { }

    QString runsFolder() const { return dir.filePath("runs"); }
    QString file(const QString &name) const { return dir.filePath("runs/" + name); }
    std::vector<Run> runs() const { return store->runs(); }
    // Matches the path exactly as stored and returns a copy, so a test must ask again after an
    // edit or a scan. Gone runs are found too; removed ones give nullopt, so only dereference the
    // result where the run must be listed.
    std::optional<Run> runAt(const QString &path) const
    {
        for (const Run &r : store->runs())
            if (r.path == path)
                return r;
        return std::nullopt;
    }

    // The order of these members matters: each one's initializer uses those above it. Destruction
    // runs backwards, so the indexer and store go before the database, and the database closes
    // before its folder is deleted.
    QTemporaryDir dir;
    RegionalSettings rs;
    std::unique_ptr<LibraryDatabase> db;
    std::unique_ptr<RunStore> store;
    RunIndexer indexer;
};

// A fixed local time in whole seconds, so it compares equal after a trip through the database or a
// file's time and doesn't depend on when the tests run.
const QDateTime kMorning(QDate(2024, 3, 10), QTime(8, 15, 0));

} // namespace

// Qt Test runs the private slots in this order. A slot with a partner ending in _data runs once
// for each row the partner adds.
class TestRunIndex : public QObject
{
    Q_OBJECT

private slots:
    void opensWithWalAndSchema();
    void savedRunIsIndexed_data();
    void savedRunIsIndexed();
    void dateAndUnit_data();
    void dateAndUnit();
    void folderIsScanned();
    void changedFileIsReadAgain();
    void goneFileIsKeptUntilRemoved();
    void removedRunStaysOutOfTheFolderScan();
    void unitEditReadsTheRowsAgain();
    void dateEditSticks();
    void bestsOfPresentFilesOnly();
    void olderSchemaIsMigrated();
    void notASplitFile_data();
    void notASplitFile();
    void specialFilesArePassedOver_data();
    void specialFilesArePassedOver();
};

void TestRunIndex::opensWithWalAndSchema()
{
    Fixture f;
    QCOMPARE(f.db->state(), LibraryDatabase::State::Ready);
    // Zero stands for a file that had no schema before this opening; the version query below shows
    // what the opening then wrote.
    QCOMPARE(f.db->foundVersion(), 0);
    QSqlQuery mode = sql::run(f.db->database(), "PRAGMA journal_mode");
    QVERIFY(mode.next());
    QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
    QSqlQuery version = sql::run(f.db->database(), "SELECT version FROM schema_version");
    QVERIFY(version.next());
    QCOMPARE(version.value(0).toInt(), LibraryDatabase::kSchemaVersion);
    // A second connection sees the same schema and waits for writers rather than failing.
    LibraryDatabase again(f.db->file());
    QCOMPARE(again.state(), LibraryDatabase::State::Ready);
    QCOMPARE(again.foundVersion(), LibraryDatabase::kSchemaVersion);
    // The busy timeout belongs to a connection, unlike the WAL mode, which is kept in the database
    // file. That is why it is asked of the second connection: each opening has to set it anew.
    QSqlQuery timeout = sql::run(again.database(), "PRAGMA busy_timeout");
    QVERIFY(timeout.next());
    QCOMPARE(timeout.value(0).toInt(), LibraryDatabase::kBusyTimeoutMs);
}

// Two separators, each read under the same settings and under the other: four rows.
void TestRunIndex::savedRunIsIndexed_data()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<RegionalSettings>("rs");
    QTest::addColumn<bool>("readUnderOther");
    for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
        const QByteArray name = decimal == u'.' ? "point" : "comma";
        QTest::newRow(name) << decimal << regionalWith(decimal) << false;
        QTest::newRow(name + ", read under the other") << decimal << regionalWith(decimal) << true;
    }
}

void TestRunIndex::savedRunIsIndexed()
{
    QFETCH(RegionalSettings, rs);
    QFETCH(QChar, decimal);
    QFETCH(bool, readUnderOther);
    // A file written under one separator is read by a program under either: a runs folder is
    // shared between machines.
    const RegionalSettings reader = readUnderOther
            ? (decimal == u'.' ? RegionalSettings::withComma() : RegionalSettings::withPoint())
            : rs;
    Fixture f(reader);
    // Each pair is seconds, then metres. The halves in 1000.5 and 999.5 make the separator matter:
    // with whole metres alone a wrong reading of it could go unnoticed. They still add up to whole
    // numbers that compare exactly.
    const QString path = runfiles::write(f.file("tempo.txt"),
                                         {{300, 1000.5}, {290, 999.5}, {280.0, 1000}, {60, 0}}, rs);
    // Naming the unit here is what makes unitKnown true below; a note without one leaves it false.
    QVERIFY(f.indexer.note(path, {DistanceUnit::Meter, std::nullopt, std::nullopt, std::nullopt}));
    const std::vector<Run> runs = f.runs();
    QCOMPARE(runs.size(), size_t(1));
    const Run &r = runs[0];
    QCOMPARE(r.path, path);
    QCOMPARE(r.name, QStringLiteral("tempo.txt"));
    QCOMPARE(r.folder, f.runsFolder());
    QCOMPARE(r.splits, 4);
    QCOMPARE(r.metres, 3000.0);
    QCOMPARE(r.seconds, 930.0);
    // The 1000 m in 280 s is the fastest: 300 s over 1000.5 m is 299.9 s a kilometre and 290 s
    // over 999.5 m is 290.1. The 60 s stop covers no distance, so it has no pace and must not win
    // with a zero.
    QCOMPARE(r.bestSplitSecondsPerKm, 280.0);
    // The stop counts in the average: 930 s over 3 km is 310 s, where the moving time alone would
    // give 870 / 3 = 290.
    QCOMPARE(r.secondsPerKm(), 310.0);
    QVERIFY(std::abs(r.kmPerHour() - 3000.0 / 930 * 3.6) < 1e-9);
    QCOMPARE(r.unit, DistanceUnit::Meter);
    QVERIFY(r.unitKnown);
    QVERIFY(!r.gone);
    // Its date is the file's time when first seen.
    QCOMPARE(r.date, QFileInfo(path).lastModified());
}

// Each row notes the same file twice and gives the date and unit expected after the second note.
// An empty second note must not wipe out what the first one told.
void TestRunIndex::dateAndUnit_data()
{
    QTest::addColumn<NoteInfo>("first");
    QTest::addColumn<NoteInfo>("second");
    QTest::addColumn<bool>("byActivity");
    QTest::addColumn<DistanceUnit>("unit");
    QTest::addColumn<bool>("unitKnown");

    const NoteInfo none;
    const NoteInfo saved {DistanceUnit::Kilometer, std::nullopt, std::nullopt, std::nullopt};
    const NoteInfo imported {DistanceUnit::Kilometer, kMorning, std::nullopt, std::nullopt};
    QTest::newRow("opened: the unit in force, the file's time")
            << none << none << false << DistanceUnit::Yards << false;
    QTest::newRow("saved: the unit it was saved in")
            << saved << none << false << DistanceUnit::Kilometer << true;
    QTest::newRow("imported and saved: the activity's start")
            << imported << none << true << DistanceUnit::Kilometer << true;
    // The start arrives only with the second note and still replaces the file's time taken at the
    // first.
    QTest::newRow("opened, then imported into and saved")
            << none << imported << true << DistanceUnit::Kilometer << true;
    QTest::newRow("saved again in another unit")
            << saved << NoteInfo {DistanceUnit::Miles, std::nullopt, std::nullopt, std::nullopt}
            << false << DistanceUnit::Miles << true;
}

void TestRunIndex::dateAndUnit()
{
    QFETCH(NoteInfo, first);
    QFETCH(NoteInfo, second);
    QFETCH(bool, byActivity);
    QFETCH(DistanceUnit, unit);
    QFETCH(bool, unitKnown);
    // Yards appears in none of the notes, so a run in yards can only have got its unit from the
    // indexer's setting.
    Fixture f(RegionalSettings::withPoint(), DistanceUnit::Yards);
    const QString path = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    // Three days after the activity's start, so the two possible dates can't be mistaken for each
    // other.
    const QDateTime firstSeen = kMorning.addDays(3);
    QVERIFY(runfiles::setModified(path, firstSeen));
    QVERIFY(f.indexer.note(path, first));
    // A later save moves the file's time on; the date stays when it was first seen.
    QVERIFY(runfiles::setModified(path, firstSeen.addDays(1)));
    // The rows in the file are the same as before. What the second note says must be taken over
    // even though the content hasn't changed.
    QVERIFY(f.indexer.note(path, second));
    const Run r = *f.runAt(path);
    QCOMPARE(r.date, byActivity ? kMorning : firstSeen);
    QCOMPARE(r.unit, unit);
    QCOMPARE(r.unitKnown, unitKnown);
    // Noting a path twice updates its one run and adds no second.
    QCOMPARE(f.runs().size(), size_t(1));
}

void TestRunIndex::folderIsScanned()
{
    Fixture f;
    runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    // Covers the extension in capitals and a file in a subfolder; the next one lies two folders
    // down.
    runfiles::write(f.file("2024/b.RTF"), {{100, 400}});
    runfiles::write(f.file("2024/deep/c.txt"), {{100, 400}});
    // Not split files: prose, another kind of file, a hidden one.
    {
        QFile notes(f.file("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("Shoes: the blue ones.\nNext race in May.\n");
    }
    runfiles::write(f.file("splits.csv"), {{100, 400}});
    runfiles::write(f.file(".hidden.txt"), {{100, 400}});
    QList<QPair<int, int>> progress;
    const RunIndexer::Pass pass = f.indexer.scan(f.runsFolder(), [&](int done, int total) {
        progress.append({done, total});
    });
    // The three split files and the prose: notes.txt has a fitting extension, so only reading it
    // shows that it holds no splits. The .csv and the hidden file are not counted at all.
    QCOMPARE(pass.read, 4);
    // The first report comes before any file is done and already has the full total, so the files
    // are gathered before the reading starts.
    QCOMPARE(progress.front(), qMakePair(0, 4));
    QCOMPARE(progress.back(), qMakePair(4, 4));
    QStringList names;
    for (const Run &r : f.runs())
        names << r.name;
    // Sorted here so that the test doesn't depend on the order in which the store lists runs.
    names.sort();
    QCOMPARE(names, QStringList({"a.txt", "b.RTF", "c.txt"}));
    QCOMPARE(f.runAt(f.file("2024/deep/c.txt"))->folder, f.file("2024/deep"));
    // Nothing changed: the next start reads no file, the prose included.
    const RunIndexer::Pass again = f.indexer.scan(f.runsFolder());
    // Looking compares a file with what is recorded about it; reading opens it. All four are still
    // looked at, but none needs opening.
    QCOMPARE(again.looked, 4);
    QCOMPARE(again.read, 0);
    QCOMPARE(again.changed, 0);
}

void TestRunIndex::changedFileIsReadAgain()
{
    Fixture f;
    const QString path = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    const QDateTime seen = kMorning;
    // The times are set by hand throughout this test. Two writes close together could otherwise
    // get the same file time and the outcome would depend on the clock.
    QVERIFY(runfiles::setModified(path, seen));
    f.indexer.scan(f.runsFolder());
    QCOMPARE(f.runAt(path)->splits, 10);

    // New rows: read and indexed again, the date kept.
    runfiles::Splits more = runfiles::tenKilometres();
    more.emplace_back(250, 1000);
    runfiles::write(path, more);
    QVERIFY(runfiles::setModified(path, seen.addDays(1)));
    RunIndexer::Pass pass = f.indexer.scan(f.runsFolder());
    QCOMPARE(pass.read, 1);
    QCOMPARE(pass.changed, 1);
    Run r = *f.runAt(path);
    QCOMPARE(r.splits, 11);
    QCOMPARE(r.metres, 11000.0);
    QCOMPARE(r.bestSplitSecondsPerKm, 250.0);
    QCOMPARE(r.date, seen);

    // Only the time moved (a copy, a touch): read once for its hash, then never again.
    QVERIFY(runfiles::setModified(path, seen.addDays(2)));
    pass = f.indexer.scan(f.runsFolder());
    QCOMPARE(pass.read, 1);
    QCOMPARE(f.runAt(path)->splits, 11);
    // Zero here means the pass before stored the new time although the content was the same.
    // Without that, the file would look changed at every start.
    QCOMPARE(f.indexer.scan(f.runsFolder()).read, 0);

    // Same time, other size: read again too.
    runfiles::write(path, runfiles::tenKilometres());
    // The time is put back to the one last recorded, so the size, ten rows instead of eleven, is
    // the only outward sign of the change.
    QVERIFY(runfiles::setModified(path, seen.addDays(2)));
    QCOMPARE(f.indexer.scan(f.runsFolder()).read, 1);
    QCOMPARE(f.runAt(path)->splits, 10);
}

void TestRunIndex::goneFileIsKeptUntilRemoved()
{
    Fixture f;
    const QString path = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    // Opened from outside the runs folder too.
    const QString outside = runfiles::write(f.dir.filePath("elsewhere/b.txt"), {{90, 400}});
    QVERIFY(f.indexer.note(outside, {}));
    f.indexer.scan(f.runsFolder());
    QCOMPARE(f.runs().size(), size_t(2));

    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::remove(outside));
    RunIndexer::Pass pass = f.indexer.scan(f.runsFolder());
    // The scan also checks known runs that lie outside the scanned folder; otherwise only one
    // change would be counted.
    QCOMPARE(pass.changed, 2);
    QCOMPARE(f.runs().size(), size_t(2));
    QVERIFY(f.runAt(path)->gone);
    QVERIFY(f.runAt(outside)->gone);
    // A gone run keeps its figures, as they come from the database and not from the file.
    QCOMPARE(f.runAt(path)->splits, 10);

    // Back with the same content: there again, nothing read.
    runfiles::write(path, runfiles::tenKilometres());
    pass = f.indexer.scan(f.runsFolder());
    QCOMPARE(pass.read, 1);
    QVERIFY(!f.runAt(path)->gone);
    QVERIFY(f.runAt(outside)->gone);

    // Removed by the user: out of the list, the file (were it there) untouched.
    f.store->remove(f.runAt(outside)->id);
    QCOMPARE(f.runs().size(), size_t(1));
    QVERIFY(!f.runAt(outside));
}

void TestRunIndex::removedRunStaysOutOfTheFolderScan()
{
    Fixture f;
    const QString path = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    f.indexer.scan(f.runsFolder());
    f.store->remove(f.runAt(path)->id);
    QVERIFY(QFileInfo::exists(path));
    // The removed path is passed over before the file is opened, not read and then dropped.
    QCOMPARE(f.indexer.scan(f.runsFolder()).read, 0);
    QVERIFY(f.runs().empty());
    // Opening it in the window puts it back.
    QVERIFY(f.indexer.note(path, {}));
    QCOMPARE(f.runs().size(), size_t(1));
    // Once put back by hand, the path is an ordinary run again: a scan neither drops it nor lists
    // it twice.
    f.indexer.scan(f.runsFolder());
    QCOMPARE(f.runs().size(), size_t(1));
}

void TestRunIndex::unitEditReadsTheRowsAgain()
{
    Fixture f(RegionalSettings::withPoint(), DistanceUnit::Kilometer);
    // Five rows of "1.00", taken for kilometres at first.
    runfiles::Splits splits(5, {400.0, 1.0});
    const QString path = runfiles::write(f.file("a.txt"), splits);
    f.indexer.scan(f.runsFolder());
    Run r = *f.runAt(path);
    QCOMPARE(r.unit, DistanceUnit::Kilometer);
    QVERIFY(!r.unitKnown);
    QCOMPARE(r.metres, 5000.0);
    // The first argument is the index of the distance, the second the most entries wanted. All
    // five rows make a 1 km, yet there is one entry, since a run appears once per distance.
    QCOMPARE(f.store->top(1, 3).size(), size_t(1)); // 1 km
    QCOMPARE(f.store->top(3, 3).size(), size_t(1)); // 5 km

    // They were miles: 5 × 1609 m, bests of a mile and no longer of 1 km or 5 km.
    f.store->setUnit(r.id, DistanceUnit::Miles);
    r = *f.runAt(path);
    QCOMPARE(r.unit, DistanceUnit::Miles);
    QVERIFY(r.unitEdited);
    QVERIFY(std::abs(r.metres - 8045) < 1e-6);
    QVERIFY(std::abs(r.bestSplitSecondsPerKm - 400 / 1.609) < 1e-6);
    QVERIFY(f.store->top(1, 3).empty());
    QVERIFY(f.store->top(3, 3).empty());
    QCOMPARE(f.store->top(2, 3).size(), size_t(1));
    QCOMPARE(f.store->top(2, 3)[0].seconds, 400.0);

    // A change to the file keeps the unit the user chose.
    splits.emplace_back(380, 1.0);
    runfiles::write(path, splits);
    // A time ahead of the clock is sure to differ from the one recorded at the first scan, however
    // quickly the test gets here.
    QVERIFY(runfiles::setModified(path, QDateTime::currentDateTime().addSecs(5)));
    f.indexer.scan(f.runsFolder());
    QCOMPARE(f.runAt(path)->unit, DistanceUnit::Miles);
    // The new row of 380 s is the best mile, which shows that the bests too were worked out in
    // miles and not in the indexer's kilometres.
    QCOMPARE(f.store->top(2, 3)[0].seconds, 380.0);
}

void TestRunIndex::dateEditSticks()
{
    Fixture f;
    const QString path = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    f.indexer.scan(f.runsFolder());
    f.store->setDate(f.runAt(path)->id, kMorning);
    QCOMPARE(f.runAt(path)->date, kMorning);
    QVERIFY(f.runAt(path)->dateEdited);
    // Not even an import's start moves a date the user set.
    QVERIFY(f.indexer.note(
            path, {DistanceUnit::Meter, kMorning.addYears(-1), std::nullopt, std::nullopt}));
    QCOMPARE(f.runAt(path)->date, kMorning);
}

void TestRunIndex::bestsOfPresentFilesOnly()
{
    Fixture f;
    // The argument is the seconds of the first split; each later split takes one second more. The
    // four runs therefore rank d, b, a, c at any distance they hold.
    const QString a = runfiles::write(f.file("a.txt"), runfiles::tenKilometres(300));
    const QString b = runfiles::write(f.file("b.txt"), runfiles::tenKilometres(290));
    const QString c = runfiles::write(f.file("c.txt"), runfiles::tenKilometres(310));
    const QString d = runfiles::write(f.file("d.txt"), runfiles::tenKilometres(280));
    f.indexer.scan(f.runsFolder());
    // 1 km: each run's first split; the top three of four, one a run.
    std::vector<bests::Best> top = f.store->top(1, 3);
    QCOMPARE(top.size(), size_t(3));
    QCOMPARE(top[0].seconds, 280.0);
    QCOMPARE(top[0].path, d);
    QCOMPARE(top[1].path, b);
    QCOMPARE(top[2].path, a);
    QCOMPARE(top[0].runName, QStringLiteral("d.txt"));
    // 10 km: 280 + 281 + … + 289 = 2845.
    QCOMPARE(f.store->top(4, 1)[0].seconds, 2845.0);
    // Index 5 is the half marathon, longer than any of these runs.
    QVERIFY(f.store->top(5, 3).empty());

    QVERIFY(QFile::remove(d));
    f.indexer.scan(f.runsFolder());
    top = f.store->top(1, 3);
    // Run d is still listed as gone but no longer counts, so c, fourth before, moves up to third
    // place.
    QCOMPARE(top.size(), size_t(3));
    QCOMPARE(top[0].path, b);
    QCOMPARE(top[2].path, c);

    // Within dates only.
    f.store->setDate(f.runAt(b)->id, kMorning.addMonths(-14));
    f.store->setDate(f.runAt(a)->id, kMorning.addMonths(-1));
    f.store->setDate(f.runAt(c)->id, kMorning.addMonths(-2));
    // The window runs from twelve months before kMorning up to it. Run b, fourteen months back,
    // falls out although it is the fastest left; the dates compared are those the user set.
    top = f.store->top(1, 3, kMorning.addMonths(-12), kMorning);
    QCOMPARE(top.size(), size_t(2));
    QCOMPARE(top[0].path, a);
    QCOMPARE(top[0].date, kMorning.addMonths(-1));
}

void TestRunIndex::olderSchemaIsMigrated()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("runs.sqlite");
    {
        // A database as the first version left it, with one run in it.
        LibraryDatabase old(file, 1);
        QCOMPARE(old.state(), LibraryDatabase::State::Ready);
        QSqlQuery insert = sql::prepare(
                old.database(),
                "INSERT INTO runs (path, name, folder, size, mtime, hash, is_run, date, unit, "
                "splits, metres, seconds, best_pace, split_data) VALUES (?, ?, ?, 1, 1, '', 1, ?, "
                "0, 1, 1000, 300, 300, '')");
        insert.addBindValue("/runs/a.txt");
        insert.addBindValue("a.txt");
        insert.addBindValue("/runs");
        // Dates are stored as milliseconds since the epoch, which the migrated run must still turn
        // back into kMorning.
        insert.addBindValue(kMorning.toMSecsSinceEpoch());
        sql::exec(insert);
        QSqlQuery removed = sql::run(old.database(),
                                     "SELECT count(*) FROM sqlite_master WHERE name = 'removed'");
        QVERIFY(removed.next());
        // Makes sure the old file really lacks the table; otherwise the removal further down would
        // prove nothing about the migration.
        QCOMPARE(removed.value(0).toInt(), 0);
    }
    LibraryDatabase db(file);
    QCOMPARE(db.state(), LibraryDatabase::State::Ready);
    // The version found on opening, not the one reached: the schema has already been brought up by
    // now.
    QCOMPARE(db.foundVersion(), 1);
    RunStore store(db);
    const std::vector<Run> runs = store.runs();
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs[0].path, QStringLiteral("/runs/a.txt"));
    QCOMPARE(runs[0].date, kMorning);
    // What the second version added works on the old rows.
    store.remove(runs[0].id);
    QCOMPARE(store.removedPaths(), QSet<QString>({"/runs/a.txt"}));
    QSqlQuery version = sql::run(db.database(), "SELECT version FROM schema_version");
    QVERIFY(version.next());
    // Written as a number and not as kSchemaVersion, so this line has to change with the next
    // schema version.
    QCOMPARE(version.value(0).toInt(), 2);
}

void TestRunIndex::notASplitFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("prose") << QByteArray("Dear diary,\nran far today.\n");
    QTest::newRow("only a header") << QByteArray("#\tS-time\tS-dist.\n");
    // The length is given because the data starts with a zero byte: taken as a C string it would
    // be empty and repeat the row below.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\x03", 4);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("negative distance") << QByteArray("#\n1\t00:05:00\t-1000\n");
}

void TestRunIndex::notASplitFile()
{
    QFETCH(QByteArray, data);
    Fixture f;
    // QFile creates no missing folders, and the fixture doesn't make the runs folder.
    QDir().mkpath(f.runsFolder());
    QFile file(f.file("x.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    QVERIFY(!f.indexer.note(file.fileName(), {}));
    // The failed note doesn't spare the scan its own reading; it is the scan's result that the
    // next scan relies on.
    QCOMPARE(f.indexer.scan(f.runsFolder()).read, 1);
    QVERIFY(f.runs().empty());
    // Remembered as read: not read again until it changes.
    QCOMPARE(f.indexer.scan(f.runsFolder()).read, 0);
}

void TestRunIndex::specialFilesArePassedOver_data()
{
    specialfiles::addKindRows();
}

void TestRunIndex::specialFilesArePassedOver()
{
    QFETCH(specialfiles::Kind, kind);
    Fixture f;
    runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    const specialfiles::Made made = specialfiles::make(f.runsFolder(), "x.txt", kind);
    // Not every kind can be made on every system or by every user; such a row is skipped with its
    // reason, not failed.
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QVERIFY(!made.path.isEmpty());
    // A picture of the folder before the note and the scan. Comparing it at the end shows that
    // neither of them altered, replaced or deleted anything there.
    const QStringList before = specialfiles::lookAll(f.runsFolder());
    // Neither opened nor waited on: a FIFO or a device would hold a reader for ever.
    QVERIFY(!f.indexer.note(made.path, {}));
    f.indexer.scan(f.runsFolder());
    // The ordinary file is indexed, so the scan carried on past the special one and didn't give up
    // at it.
    QCOMPARE(f.runs().size(), size_t(1));
    QCOMPARE(f.runs()[0].name, QStringLiteral("a.txt"));
    QCOMPARE(specialfiles::lookAll(f.runsFolder()), before);
}

// Runs the tests under a QCoreApplication, so they need no display. The .moc file has to be
// included here because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestRunIndex)
#include "tst_runindex.moc"
