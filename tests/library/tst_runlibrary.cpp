// The runs library as the program runs it, against real SQLite databases in temporary folders:
// the scan in the background with its progress, files noted by the window, the runs folder
// watched, a database that cannot be used set aside and rebuilt, two copies of the program
// writing at once, the bests board.
#include "library/librarydatabase.h"
#include "library/runindexer.h"
#include "library/runlibrary.h"
#include "library/runstore.h"
#include "library/sql.h"
#include "runfiles.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using library::Run;
using units::DistanceUnit;

namespace {

struct Fixture
{
    QString database() const { return dir.filePath("data/runs.sqlite"); }
    QString runsFolder() const { return dir.filePath("runs"); }
    QString file(const QString &name) const { return dir.filePath("runs/" + name); }

    std::unique_ptr<RunLibrary> make(int language = i18n::English)
    {
        return std::make_unique<RunLibrary>(
                RunLibrary::Options {database(), RegionalSettings::withPoint(), DistanceUnit::Meter,
                                     i18n::lookupIn(language)});
    }

    QTemporaryDir dir;
};

bool waitIdle(RunLibrary &lib)
{
    if (lib.isIdle())
        return true;
    QSignalSpy idle(&lib, &RunLibrary::idle);
    return idle.wait(60000);
}

std::optional<Run> runAt(const RunLibrary &lib, const QString &path)
{
    for (const Run &r : lib.runs())
        if (r.path == path)
            return r;
    return std::nullopt;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The files set aside beside the database, by the reason in their names.
QStringList setAside(const Fixture &f, const QString &reason)
{
    return QDir(QFileInfo(f.database()).absolutePath())
            .entryList({"runs.sqlite." + reason + "-*"}, QDir::Files, QDir::Name);
}

} // namespace

class TestRunLibrary : public QObject
{
    Q_OBJECT

private slots:
    void scansInTheBackground();
    void databaseInTheDataFolder();
    void notedFilesGoIn();
    void watchesTheFolder();
    void watchesFilesOutsideIt();
    void setAsideAndRebuilt_data();
    void setAsideAndRebuilt();
    void cannotBeOpened();
    void twoCopiesWriteAtOnce();
    void board();
    void removeKeepsTheFile();
    void closingStopsAScan();
};

void TestRunLibrary::scansInTheBackground()
{
    Fixture f;
    for (int i = 0; i < 150; ++i)
        runfiles::write(f.file(QStringLiteral("%1/run %2.txt").arg(i % 3).arg(i)),
                        runfiles::tenKilometres(280 + i % 40));
    std::unique_ptr<RunLibrary> lib = f.make();
    QSignalSpy started(lib.get(), &RunLibrary::scanStarted);
    QSignalSpy progress(lib.get(), &RunLibrary::scanProgress);
    QSignalSpy finished(lib.get(), &RunLibrary::scanFinished);
    QSignalSpy changed(lib.get(), &RunLibrary::runsChanged);
    lib->start(f.runsFolder());
    QVERIFY(lib->isOpen());
    QVERIFY(lib->notice().isEmpty());
    QVERIFY(waitIdle(*lib));
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QVERIFY(changed.size() >= 1);
    QVERIFY(progress.size() >= 2);
    QCOMPARE(progress.front(), QVariantList({0, 150}));
    QCOMPARE(progress.back(), QVariantList({150, 150}));
    QCOMPARE(lib->runs().size(), size_t(150));

    // The next start reads nothing and changes nothing.
    lib.reset();
    lib = f.make();
    QSignalSpy again(lib.get(), &RunLibrary::scanProgress);
    QSignalSpy unchanged(lib.get(), &RunLibrary::runsChanged);
    lib->start(f.runsFolder());
    QVERIFY(waitIdle(*lib));
    QCOMPARE(again.back(), QVariantList({0, 0}));
    QCOMPARE(unchanged.size(), 0);
    QCOMPARE(lib->runs().size(), size_t(150));
}

void TestRunLibrary::databaseInTheDataFolder()
{
    // The test's own home (tests/support/testhome.cpp) stands in for the user's.
    QCOMPARE(RunLibrary::defaultDatabaseFile(),
             QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                     .filePath(QCoreApplication::applicationName() + "/runs.sqlite"));
    RunLibrary lib({});
    lib.start(QString());
    QVERIFY(lib.isOpen());
    QVERIFY(waitIdle(lib));
    QVERIFY(QFileInfo::exists(RunLibrary::defaultDatabaseFile()));
}

void TestRunLibrary::notedFilesGoIn()
{
    Fixture f;
    const QString outside =
            runfiles::write(f.dir.filePath("elsewhere/race.txt"), runfiles::tenKilometres());
    const std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(QString());
    QVERIFY(waitIdle(*lib));
    QVERIFY(lib->runs().empty());
    QSignalSpy changed(lib.get(), &RunLibrary::runsChanged);
    const QDateTime start(QDate(2024, 5, 1), QTime(9, 30));
    lib->noteFile(outside, {DistanceUnit::Kilometer, start, std::nullopt, std::nullopt});
    // Not a split file, and no file at all: nothing goes in, nothing fails.
    QVERIFY(writeBytes(f.dir.filePath("elsewhere/notes.txt"), "not splits"));
    lib->noteFile(f.dir.filePath("elsewhere/notes.txt"));
    lib->noteFile(f.dir.filePath("elsewhere/none.txt"));
    QVERIFY(waitIdle(*lib));
    QCOMPARE(changed.size(), 1);
    const std::vector<Run> runs = lib->runs();
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs[0].path, outside);
    QCOMPARE(runs[0].date, start);
    QCOMPARE(runs[0].unit, DistanceUnit::Kilometer);
    // Read as kilometres: rows of "1000.00" are 1000 km each.
    QCOMPARE(runs[0].metres, 1e7);
}

void TestRunLibrary::watchesTheFolder()
{
    Fixture f;
    const QString a = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    const QString b = runfiles::write(f.file("b.txt"), runfiles::tenKilometres());
    const std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(f.runsFolder());
    QVERIFY(waitIdle(*lib));
    // The folder, not each file in it: a save replaces the file, and that shows in its folder.
    QVERIFY(lib->watched().contains(f.runsFolder()));
    QVERIFY(!lib->watched().contains(a));

    const QString c = runfiles::write(f.file("c.txt"), {{90, 400}});
    QTRY_VERIFY_WITH_TIMEOUT(runAt(*lib, c), 10000);

    runfiles::Splits longer = runfiles::tenKilometres();
    longer.emplace_back(250, 1000);
    runfiles::write(a, longer);
    QTRY_COMPARE_WITH_TIMEOUT(runAt(*lib, a)->splits, 11, 10000);

    QVERIFY(QFile::remove(b));
    QTRY_VERIFY_WITH_TIMEOUT(runAt(*lib, b)->gone, 10000);
    QCOMPARE(lib->runs().size(), size_t(3));

    // A new folder below, and a file in it.
    const QString d = runfiles::write(f.file("2024/may/d.txt"), {{90, 400}});
    QTRY_VERIFY_WITH_TIMEOUT(runAt(*lib, d), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(lib->watched().contains(f.file("2024/may")), 10000);
}

void TestRunLibrary::watchesFilesOutsideIt()
{
    Fixture f;
    const QString outside = runfiles::write(f.dir.filePath("elsewhere/a.txt"), {{90, 400}});
    const std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(QString());
    lib->noteFile(outside);
    QVERIFY(waitIdle(*lib));
    QTRY_VERIFY_WITH_TIMEOUT(lib->watched().contains(outside), 10000);
    // Written in place, as an editor may: the file itself is watched.
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(splitfile::toRtf(
            runfiles::lines({{90, 400}, {85, 400}}, RegionalSettings::withPoint())));
    file.close();
    QTRY_COMPARE_WITH_TIMEOUT(runAt(*lib, outside)->splits, 2, 10000);
    // Another split file put beside it is not the library's business.
    const QString beside = runfiles::write(f.dir.filePath("elsewhere/b.txt"), {{90, 400}});
    QTest::qWait(800);
    QVERIFY(!runAt(*lib, beside));
}

void TestRunLibrary::setAsideAndRebuilt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "text"
                                    << "damaged";
    QTest::newRow("another program's database") << "foreign"
                                                << "damaged";
    QTest::newRow("a page overwritten") << "page"
                                        << "damaged";
    QTest::newRow("a newer version") << "newer"
                                     << "newer";
}

void TestRunLibrary::setAsideAndRebuilt()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Fixture f;
    const QString inFolder = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    const QString outside = runfiles::write(f.dir.filePath("elsewhere/b.txt"), {{90, 400}});
    QDir().mkpath(QFileInfo(f.database()).absolutePath());
    if (kind == "text") {
        QVERIFY(writeBytes(f.database(), "These are not the runs you are looking for.\n"));
    } else if (kind == "foreign" || kind == "newer") {
        LibraryDatabase db(f.database(), 0);
        const QSqlDatabase c = db.database();
        if (kind == "foreign") {
            sql::run(c, "CREATE TABLE notes (text TEXT)");
        } else {
            // What a later version might have made of it: a table it reshaped, a version of 99.
            sql::run(c, "CREATE TABLE schema_version (version INTEGER)");
            sql::run(c, "INSERT INTO schema_version VALUES (99)");
            sql::run(c, "CREATE TABLE runs (path TEXT, shoes TEXT)");
            QSqlQuery q = sql::prepare(c, "INSERT INTO runs (path) VALUES (?)");
            q.addBindValue(outside);
            sql::exec(q);
        }
    } else {
        {
            LibraryDatabase db(f.database());
            RunStore store(db);
            RunIndexer indexer(store, RegionalSettings::withPoint(), DistanceUnit::Meter);
            for (int i = 0; i < 200; ++i)
                QVERIFY(indexer.note(runfiles::write(f.dir.filePath(QString("old/%1.txt").arg(i)),
                                                     runfiles::tenKilometres()),
                                     {}));
        }
        // The last connection closed folded the WAL in: the data is all in the file now.
        QVERIFY(!QFileInfo::exists(f.database() + "-wal"));
        QFile file(f.database());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 8 * 4096);
        for (qint64 page = 1; page < 8; ++page) {
            file.seek(page * 4096);
            file.write(QByteArray(4096, '\xA5'));
        }
    }
    const QByteArray before = contents(f.database());

    std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(f.runsFolder());
    QVERIFY(lib->isOpen());
    const QStringList aside = setAside(f, reason);
    QCOMPARE(aside.size(), 1);
    const QString asidePath = QFileInfo(f.database()).absoluteDir().filePath(aside[0]);
    QCOMPARE(contents(asidePath), before);
    const QString why =
            reason == "newer" ? "it was written by a newer version of Stridemark" : "it is damaged";
    QCOMPARE(lib->notice(),
             QStringLiteral("The runs library %1 could not be used (%2). It was set aside as %3 "
                            "and is being built again from your split files.")
                     .arg(f.database(), why, asidePath));
    QVERIFY(waitIdle(*lib));
    QVERIFY(runAt(*lib, inFolder));
    // What could still be read of the old one is taken up again.
    QCOMPARE(runAt(*lib, outside).has_value(), kind == "newer");

    // The new database is a good one: the next start finds nothing to set aside.
    lib.reset();
    lib = f.make();
    lib->start(f.runsFolder());
    QVERIFY(lib->notice().isEmpty());
    QCOMPARE(setAside(f, reason).size(), 1);
    QVERIFY(waitIdle(*lib));
}

void TestRunLibrary::cannotBeOpened()
{
    Fixture f;
    // Its folder is a file: there is nowhere to keep a database.
    QVERIFY(writeBytes(f.dir.filePath("data"), "a file"));
    runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    const std::unique_ptr<RunLibrary> lib = f.make(i18n::Danish);
    lib->start(f.runsFolder());
    QVERIFY(!lib->isOpen());
    QVERIFY2(lib->notice().startsWith(
                     QString::fromUtf8("Løbebiblioteket %1 kan ikke åbnes: ").arg(f.database())),
             qPrintable(lib->notice()));
    QVERIFY(lib->runs().empty());
    QVERIFY(!lib->board().predicted[3]);
    // The window's calls do nothing rather than fail.
    lib->noteFile(f.file("a.txt"));
    QVERIFY(lib->isIdle());
    QVERIFY(!lib->remove(1));
}

void TestRunLibrary::twoCopiesWriteAtOnce()
{
    Fixture f;
    // 300 runs of one to five kilometres; one copy notes the first 200, the other the last 200
    // from the end backwards, so the hundred in the middle are written by both at about the
    // same time.
    QStringList files;
    int efforts = 0;
    for (int i = 0; i < 300; ++i) {
        const int km = i % 5 + 1;
        files << runfiles::write(f.file(QString("run %1.txt").arg(i, 3, 10, QChar('0'))),
                                 runfiles::Splits(size_t(km), {300.0 + i % 7, 1000.0}));
        efforts += km == 5 ? 2 : 1; // 1 km, and 5 km when there are five
    }
    {
        // Made first, so the two copies meet a database that is there, as at any later start.
        LibraryDatabase db(f.database());
        QCOMPARE(db.state(), LibraryDatabase::State::Ready);
    }
    QTemporaryDir meeting;
    QStringList backwards = files.mid(100);
    std::reverse(backwards.begin(), backwards.end());
    QProcess one;
    QProcess two;
    one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    two.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    one.start(STRIDEMARK_LIBRARY_WRITER,
              QStringList {f.database(), meeting.path(), "one"} + files.mid(0, 200));
    two.start(STRIDEMARK_LIBRARY_WRITER,
              QStringList {f.database(), meeting.path(), "two"} + backwards);
    QVERIFY(one.waitForFinished(120000));
    QVERIFY(two.waitForFinished(120000));
    QCOMPARE(one.exitStatus(), QProcess::NormalExit);
    QCOMPARE(one.exitCode(), 0);
    QCOMPARE(two.exitStatus(), QProcess::NormalExit);
    QCOMPARE(two.exitCode(), 0);

    LibraryDatabase db(f.database());
    RunStore store(db);
    const std::vector<Run> runs = store.runs();
    QCOMPARE(runs.size(), size_t(300));
    QSet<QString> paths;
    for (const Run &r : runs) {
        paths.insert(r.path);
        const int i = QFileInfo(r.path).baseName().mid(4).toInt();
        QCOMPARE(r.splits, i % 5 + 1);
        QCOMPARE(r.seconds, (300.0 + i % 7) * (i % 5 + 1));
    }
    QCOMPARE(paths, QSet<QString>(files.cbegin(), files.cend()));
    QSqlQuery count = sql::run(db.database(), "SELECT count(*) FROM efforts");
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), efforts);
}

void TestRunLibrary::board()
{
    Fixture f;
    const QDateTime now(QDate(2024, 6, 15), QTime(18, 0));
    // a: 5 km in 1200 s last month; b: 10 km of 258 s kilometres two months ago (its 5 km
    // 1290 s); c: 5 km in 1100 s fourteen months ago.
    const QString a = runfiles::write(f.file("a.txt"), runfiles::Splits(5, {240.0, 1000.0}));
    const QString b = runfiles::write(f.file("b.txt"), runfiles::Splits(10, {258.0, 1000.0}));
    const QString c = runfiles::write(f.file("c.txt"), runfiles::Splits(5, {220.0, 1000.0}));
    QVERIFY(runfiles::setModified(a, now.addMonths(-1)));
    QVERIFY(runfiles::setModified(b, now.addMonths(-2)));
    QVERIFY(runfiles::setModified(c, now.addMonths(-14)));
    const std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(f.runsFolder());
    QVERIFY(waitIdle(*lib));

    const bests::Board board = lib->board(now);
    const std::vector<bests::Best> &fiveK = board.top[3];
    QCOMPARE(fiveK.size(), size_t(3));
    QCOMPARE(fiveK[0].path, c);
    QCOMPARE(fiveK[0].seconds, 1100.0);
    QCOMPARE(fiveK[0].date, now.addMonths(-14));
    QCOMPARE(fiveK[1].path, a);
    QCOMPARE(fiveK[2].path, b);
    QCOMPARE(fiveK[2].seconds, 1290.0);
    QCOMPARE(board.top[4].size(), size_t(1));
    QVERIFY(board.top[0].empty());
    // Over the last twelve months the 5 km of a predicts every distance fastest: its own 1200 s,
    // 10 km in 1200 × 2^1.06 = 2501.92 s (b ran 2580 s).
    QVERIFY(board.predicted[3]);
    QCOMPARE(board.predicted[3]->seconds, 1200.0);
    QCOMPARE(board.predicted[3]->from.path, a);
    QVERIFY(std::abs(board.predicted[4]->seconds - 2501.918) < 0.001);
    QCOMPARE(board.predicted[4]->from.distance, 3);
    for (const auto &p : board.predicted)
        QVERIFY(p && p->from.path == a);
    const std::optional<bests::Prediction> eight = lib->predict(8000, now);
    QVERIFY(eight);
    QVERIFY(std::abs(eight->seconds - bests::riegel(1200, 5000, 8000)) < 1e-9);
    // Moved into last year by hand, a leaves b to predict from.
    QVERIFY(lib->setDate(runAt(*lib, a)->id, now.addMonths(-13)));
    QCOMPARE(lib->board(now).predicted[4]->from.path, b);
    QCOMPARE(lib->board(now).predicted[4]->seconds, 2580.0);
}

void TestRunLibrary::removeKeepsTheFile()
{
    Fixture f;
    const QString a = runfiles::write(f.file("a.txt"), runfiles::tenKilometres());
    const QByteArray before = contents(a);
    const std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(f.runsFolder());
    QVERIFY(waitIdle(*lib));
    QSignalSpy changed(lib.get(), &RunLibrary::runsChanged);
    QVERIFY(lib->remove(runAt(*lib, a)->id));
    QCOMPARE(changed.size(), 1);
    QVERIFY(lib->runs().empty());
    QCOMPARE(contents(a), before);
    lib->setFolder(f.runsFolder());
    QVERIFY(waitIdle(*lib));
    QVERIFY(lib->runs().empty());
}

void TestRunLibrary::closingStopsAScan()
{
    Fixture f;
    for (int i = 0; i < 1500; ++i)
        runfiles::write(f.file(QString("%1.txt").arg(i)), runfiles::tenKilometres());
    {
        const std::unique_ptr<RunLibrary> lib = f.make();
        lib->start(f.runsFolder());
        lib->noteFile(runfiles::write(f.dir.filePath("saved.txt"), {{90, 400}}));
        QTest::qWait(20);
    }
    // What was read is kept, the file saved just before closing is in, and the next start
    // reads the rest.
    const std::unique_ptr<RunLibrary> lib = f.make();
    lib->start(f.runsFolder());
    QVERIFY(waitIdle(*lib));
    QCOMPARE(lib->runs().size(), size_t(1501));
    QVERIFY(runAt(*lib, f.dir.filePath("saved.txt")));
}

QTEST_GUILESS_MAIN(TestRunLibrary)
#include "tst_runlibrary.moc"
