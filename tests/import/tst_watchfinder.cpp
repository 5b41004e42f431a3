// Watches plugged in, found by their GARMIN/Activity folder under the usual mount roots (or the
// roots the environment gives), their activity files listed, and each file's summary read: what
// the SDK reads from the same FIT files, and the reasons of files that cannot be read.
#include "import/activitysummary.h"
#include "import/watchfile.h"
#include "import/watchfinder.h"
#include "importfixtures.h"
#include "scopedvariable.h"
#include "specialfiles.h"
#include "split/usererror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace importfixtures;
using activitysummary::Sport;

// Makes the enum storable in a QVariant, which addColumn<Sport> and QFETCH need. It has to stand
// at global scope and before the first use of either.
Q_DECLARE_METATYPE(activitysummary::Sport)
Q_DECLARE_METATYPE(specialfiles::Kind)

namespace {

bool makePath(const QString &root, const QString &relative)
{
    // mkpath creates every missing parent as well and succeeds when the folder is already there,
    // so a relative path of "." creates just the root itself.
    return QDir(root).mkpath(relative);
}

bool copyFixture(const QString &name, const QString &to)
{
    // QFile::copy fails when the target exists or its folder does not, so the folder has to be
    // made first.
    return QFile::copy(watchPath(name), to);
}

// The start of a FIT fixture's first session as the SDK reads it.
QDateTime sdkStart(const QString &fixture)
{
    // The fixture name comes without its .fit ending. A missing session or key would give 0 here
    // through the JSON defaults, not an error, and the start would then be the FIT epoch itself.
    const double fitSeconds = expected(fixture)[QStringLiteral("sessions")]
                                      .toArray()
                                      .at(0)[QStringLiteral("startTime")]
                                      .toDouble();
    // FIT counts seconds from 1989-12-31 00:00 UTC, which is 631065600 s after the Unix epoch. For
    // example 1084433400 + 631065600 = 1715499000, that is 2024-05-12 07:30:00 UTC.
    return QDateTime::fromSecsSinceEpoch(631065600 + qint64(fitSeconds), Qt::UTC);
}

double sdkSession(const QString &fixture, const char *key)
{
    // Reads one number of the first session by its JSON key, in the unit the JSON has. As in
    // sdkStart, an absent key comes out as 0.
    return expected(fixture)[QStringLiteral("sessions")]
            .toArray()
            .at(0)[QLatin1String(key)]
            .toDouble();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills the table from which the slot of the same name fetches its columns,
// once per row.
class TestWatchFinder : public QObject
{
    Q_OBJECT

private slots:
    void usualRoots();
    void rootsFromTheEnvironment();
    void activityFoldersInAnyCase();
    void activityFilesOfAWatch();
    void summaries_data();
    void summaries();
    void summaryOfAFitFileWithoutSession();
    void unreadableFilesGiveTheImportsReason_data();
    void unreadableFilesGiveTheImportsReason();
    void filesThatAreNoRegularFilesAreNeverWaitedOn_data();
    void filesThatAreNoRegularFilesAreNeverWaitedOn();
    void sportsByName_data();
    void sportsByName();
    void texts();
};

void TestWatchFinder::usualRoots()
{
    // The order is part of the result: the media folders named after the user, then /mnt, then
    // gvfs below the runtime folder.
    QCOMPARE(watchfinder::defaultRoots(QStringLiteral("ann"), QStringLiteral("/run/user/1000")),
             QStringList({QStringLiteral("/media/ann"), QStringLiteral("/run/media/ann"),
                          QStringLiteral("/mnt"), QStringLiteral("/run/user/1000/gvfs")}));
    // Without a runtime folder there is no gvfs to look in.
    QCOMPARE(watchfinder::defaultRoots(QStringLiteral("ann"), QString()),
             QStringList({QStringLiteral("/media/ann"), QStringLiteral("/run/media/ann"),
                          QStringLiteral("/mnt")}));
}

void TestWatchFinder::rootsFromTheEnvironment()
{
    {
        // The value is split at colons. The empty parts, here between the two colons and after the
        // last one, give no root, while the blank inside "/tmp/a b" is kept. Each block ends the
        // life of its variable before the next one sets it again.
        const ScopedVariable roots(watchfinder::kRootsVariable, "/srv/watch::/tmp/a b:");
        QCOMPARE(watchfinder::roots(),
                 QStringList({QStringLiteral("/srv/watch"), QStringLiteral("/tmp/a b")}));
    }
    {
        // Set but empty: the usual roots, as when it is not set.
        const ScopedVariable roots(watchfinder::kRootsVariable, "");
        // The user and runtime folder depend on who runs the test, so only what holds anywhere is
        // checked: /mnt is there, and there are three roots without gvfs or four with it.
        const QStringList usual = watchfinder::roots();
        QVERIFY(usual.contains(QStringLiteral("/mnt")));
        QVERIFY(usual.size() >= 3);
    }
}

void TestWatchFinder::activityFoldersInAnyCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString media = dir.filePath(QStringLiteral("media"));
    const QString gvfs = dir.filePath(QStringLiteral("gvfs"));
    const QString mnt = dir.filePath(QStringLiteral("mnt"));
    // Volumes: in the usual case, in other cases, one without its Activity folder, one too deep.
    QVERIFY(makePath(media, QStringLiteral("FR955/GARMIN/Activity")));
    // Neither folder name is in the usual case here, and the result below must give the path as
    // spelled on disk.
    QVERIFY(makePath(media, QStringLiteral("edge/garmin/ACTIVITY")));
    QVERIFY(makePath(media, QStringLiteral(".hidden label/Garmin/activity")));
    QVERIFY(makePath(media, QStringLiteral("stick/GARMIN/Courses")));
    // GARMIN lies three folders below the root here, deeper than the one level of a plain volume
    // or the two levels of an MTP device.
    QVERIFY(makePath(media, QStringLiteral("backup/2023/old/GARMIN/Activity")));
    // MTP devices as gvfs mounts them, and a network share that is never looked in.
    QVERIFY(makePath(gvfs, QStringLiteral("mtp:host=091e_4f42_0000c5d3/Primary/GARMIN/Activity")));
    // This GARMIN folder lies as deep as the one of the MTP device, so depth cannot be what leaves
    // it out; the name of the mount has to decide.
    QVERIFY(makePath(gvfs, QStringLiteral("smb-share:server=nas,share=w/x/GARMIN/Activity")));
    // A volume mounted at the root itself, and a link to a volume already found.
    QVERIFY(makePath(mnt, QStringLiteral("GARMIN/Activity")));
    // The link leads to the FR955 folder under media. As media comes before mnt in the roots, the
    // watch is expected once, under its media path.
    QVERIFY(QFile::link(media + QStringLiteral("/FR955"), mnt + QStringLiteral("/fr955")));

    // Folders come in the order of the roots, and within a root sorted by character code: "."
    // before "F" before "e". A root that does not exist adds nothing and does not stop the search.
    const QStringList found = watchfinder::activityFolders(
            {media, gvfs, mnt, dir.filePath(QStringLiteral("not there"))});
    QCOMPARE(found,
             QStringList({media + QStringLiteral("/.hidden label/Garmin/activity"),
                          media + QStringLiteral("/FR955/GARMIN/Activity"),
                          media + QStringLiteral("/edge/garmin/ACTIVITY"),
                          gvfs
                                  + QStringLiteral("/mtp:host=091e_4f42_0000c5d3/Primary/GARMIN/"
                                                   "Activity"),
                          mnt + QStringLiteral("/GARMIN/Activity")}));
    QVERIFY(watchfinder::activityFolders({dir.filePath(QStringLiteral("not there"))}).isEmpty());
}

void TestWatchFinder::activityFilesOfAWatch()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    // A folder whose name ends like an activity file must not be listed. This call also creates
    // folder a, which the files below need.
    QVERIFY(makePath(a, QStringLiteral("folder.fit")));
    // The first four names have an accepted ending in some case. The last three do not: "fit" has
    // no dot, and in "settings.fit.bak" only the last ending counts.
    for (const char *name : {"2024-05-12-07-30-00.FIT", "B1234567.fit", "run.tcx", "Track.GPX",
                             "notes.txt", "fit", "settings.fit.bak"}) {
        // Opening for writing is enough to create the file. It stays empty, so the listing has to
        // go by name and not by content.
        QFile file(a + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A named pipe is listed like a file by its name; telling that it cannot be read is left to
    // the summary.
    QVERIFY(!specialfiles::fifo(a + QStringLiteral("/pipe.fit")).path.isEmpty());
    QVERIFY(makePath(b, QStringLiteral(".")));
    QVERIFY(copyFixture(QStringLiteral("marathon.fit"), b + QStringLiteral("/marathon.fit")));

    // Files stay grouped by folder in the order given, and are sorted by character code within
    // each, so capitals come before small letters: "Track.GPX" before "pipe.fit". The folder that
    // is gone adds nothing.
    QCOMPARE(watchfinder::activityFiles({a, b, dir.filePath(QStringLiteral("gone"))}),
             QStringList({a + QStringLiteral("/2024-05-12-07-30-00.FIT"),
                          a + QStringLiteral("/B1234567.fit"), a + QStringLiteral("/Track.GPX"),
                          a + QStringLiteral("/pipe.fit"), a + QStringLiteral("/run.tcx"),
                          b + QStringLiteral("/marathon.fit")}));
}

void TestWatchFinder::summaries_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<Sport>("sport");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("metres");
    // FIT: the session as the SDK reads it.
    for (const char *name :
         {"laps-only", "records-only", "paused", "marathon", "overlapping-laps", "long-pause"}) {
        const QString fixture = QString::fromLatin1(name);
        // The fixture column has the .fit ending, while sdkStart and sdkSession take the bare
        // name. Time is compared with the session's timer time, which in FIT leaves out pauses,
        // not with its elapsed time.
        QTest::newRow(name) << fixture + QStringLiteral(".fit") << sdkStart(fixture)
                            << (fixture == QLatin1String("long-pause") ? Sport::Cycling
                                                                       : Sport::Running)
                            << sdkSession(fixture, "totalTimerTime")
                            << sdkSession(fixture, "totalDistance");
    }
    // The TCX and GPX rows share this start. Their totals are worked out by hand: the three laps
    // of run.tcx add up to 750.5 s and 2500.5 m.
    const QDateTime morning(QDate(2024, 5, 12), QTime(7, 30), Qt::UTC);
    // TCX: the activity's Id and Sport, the laps' totals.
    QTest::newRow("TCX") << "run.tcx" << morning << Sport::Running << 301.4 + 298.6 + 150.5
                         << 1000.2 + 999.8 + 500.5;
    QTest::newRow("TCX with blanks before its declaration")
            << "polar-blanks.tcx" << morning << Sport::Running << 447.0 << 1480.5;
    // GPX: the first point's time, the track's type, the segments' time and way.
    QTest::newRow("GPX without a type") << "run.gpx" << morning << Sport::Unknown << 750.0
                                        << 25 * 6371008.8 * 0.0009 * 3.14159265358979323846 / 180;
    // The way is a count of steps of 0.0009 degrees on a sphere of the mean earth radius,
    // 6371008.8 m. One step is about 100.08 m, so 20 steps give about 2001.5 m, and the 25 of the
    // row before about 2501.9 m.
    QTest::newRow("GPX of tracks and segments")
            << "segments.gpx" << morning << Sport::Running << 720.0
            << 20 * 6371008.8 * 0.0009 * 3.14159265358979323846 / 180;
}

void TestWatchFinder::summaries()
{
    QFETCH(QString, fixture);
    QFETCH(QDateTime, start);
    QFETCH(Sport, sport);
    QFETCH(double, seconds);
    QFETCH(double, metres);
    const activitysummary::Summary s = activitysummary::read(watchPath(fixture), english());
    // The error text is compared before readable(), so a file that fails shows its reason in the
    // test output. QCOMPARE leaves the slot at the first mismatch.
    QCOMPARE(s.error, QString());
    QVERIFY(s.readable());
    QCOMPARE(s.path, watchPath(fixture));
    QCOMPARE(s.start, start);
    QCOMPARE(s.sport, sport);
    // An absolute tolerance is used because sums of decimals such as 301.4 + 298.6 + 150.5 depend
    // on rounding, and QCOMPARE on doubles would be much stricter.
    QVERIFY2(std::fabs(s.seconds - seconds) < 1e-6, qPrintable(QString::number(s.seconds)));
    QVERIFY2(std::fabs(s.metres - metres) < 1e-6, qPrintable(QString::number(s.metres)));
}

void TestWatchFinder::summaryOfAFitFileWithoutSession()
{
    // Records only, no session: the run as an import would take it, from the first record.
    FitWriter w;
    // Message 20 is the FIT record; field 253 is its timestamp and field 5 its distance in
    // centimetres. The definition must come before the data written under the same local number 0.
    w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}});
    // Both ends are included, so 601 records span 600 s. The last distance is 600 * 300 = 180000
    // cm, which gives the 1800 m expected below.
    for (int i = 0; i <= 600; ++i)
        w.data(0, {std::uint64_t(1084433400 + i), std::uint64_t(i * 300)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.fit"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(w.file());
    // Closing writes out what is still buffered; the reader opens the file by its path and would
    // otherwise miss it.
    file.close();
    const activitysummary::Summary s = activitysummary::read(path, english());
    QVERIFY(s.readable());
    QCOMPARE(s.start, QDateTime(QDate(2024, 5, 12), QTime(7, 30), Qt::UTC));
    // With no session there is no sport to read, so it stays Unknown and is not guessed from the
    // speed.
    QCOMPARE(s.sport, Sport::Unknown);
    QCOMPARE(s.seconds, 600.0);
    QCOMPARE(s.metres, 1800.0);
}

void TestWatchFinder::unreadableFilesGiveTheImportsReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    for (const char *name : {"truncated.fit", "corrupt-crc.fit", "treadmill.fit", "time-back.gpx"})
        QTest::newRow(name) << QString::fromLatin1(name)
                            << readAll(watchPath(QString::fromLatin1(name)));
    // The ending says FIT but the content is a text table, so the name alone must not make the
    // file readable.
    QTest::newRow("a split file") << "splits.fit" << QByteArray("#\tS-time\n1\t00:05:00\n");
    QTest::newRow("empty") << "empty.gpx" << QByteArray();
    // The writer still makes a whole FIT file, with one message of a single value. It is refused
    // for what it does not hold, not for damage.
    FitWriter nothing;
    nothing.define(0, 0, {{0, 1, kEnum}});
    nothing.data(0, {4});
    QTest::newRow("FIT of no session, lap or record") << "settings.fit" << nothing.file();
}

void TestWatchFinder::unreadableFilesGiveTheImportsReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QString importError;
    try {
        // Only the exception matters, so the result is dropped. The text it carries is the
        // reference for the summary's error.
        watchfile::read(path, 1000, english());
    } catch (const UserError &error) {
        importError = error.text();
    }
    // Without this check, an import that succeeds would leave an empty text, which could then
    // match an empty error below.
    QVERIFY(!importError.isEmpty());
    const activitysummary::Summary s = activitysummary::read(path, english());
    QVERIFY(!s.readable());
    QCOMPARE(s.error, importError);
    QVERIFY(!s.start.isValid());
}

void TestWatchFinder::filesThatAreNoRegularFilesAreNeverWaitedOn_data()
{
    // The shared helper fills the table, including the "kind" column fetched by the test.
    specialfiles::addKindRows();
}

void TestWatchFinder::filesThatAreNoRegularFilesAreNeverWaitedOn()
{
    QFETCH(specialfiles::Kind, kind);
    QTemporaryDir dir;
    // The name has an accepted ending, so the file cannot be turned away for its name instead of
    // its kind.
    const specialfiles::Made made = specialfiles::make(dir.path(), QStringLiteral("x.fit"), kind);
    // Checked before the path, since a kind that cannot be made here is skipped for its row only
    // and is no failure.
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QVERIFY(!made.path.isEmpty());
    // Opening a named pipe for reading normally blocks until a writer comes, so a reader that does
    // not check the kind of file first would hang here instead of failing the comparison.
    const activitysummary::Summary s = activitysummary::read(made.path, english());
    QCOMPARE(s.error, QStringLiteral("Cannot open file ") + made.path);
}

void TestWatchFinder::sportsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Sport>("sport");
    QTest::newRow("TCX running") << "Running" << Sport::Running;
    QTest::newRow("TCX biking") << "Biking" << Sport::Cycling;
    QTest::newRow("TCX other") << "Other" << Sport::Other;
    QTest::newRow("Strava cycling") << "cycling" << Sport::Cycling;
    // Blanks around the name and its case must not matter, and a name may say more than the sport:
    // "Trail Run" is running, as "open water swimming" is swimming.
    QTest::newRow("trail run") << " Trail Run " << Sport::Running;
    QTest::newRow("hike") << "hike" << Sport::Hiking;
    QTest::newRow("swim") << "open water swimming" << Sport::Swimming;
    // No name at all is Unknown, unlike the name "Other", which is a sport stated by the file.
    QTest::newRow("none") << "" << Sport::Unknown;
}

void TestWatchFinder::sportsByName()
{
    QFETCH(QString, name);
    QFETCH(Sport, sport);
    QCOMPARE(activitysummary::namedSport(name), sport);
}

void TestWatchFinder::texts()
{
    const QStringList roots {QStringLiteral("/media/ann"), QStringLiteral("/mnt")};
    // The roots searched are named in the text, joined by a comma and a blank.
    QCOMPARE(watchfinder::noWatchText(roots, english()),
             QStringLiteral("No watch found: no GARMIN/Activity folder in /media/ann, /mnt or in "
                            "the folders within them"));
    QCOMPARE(watchfinder::noWatchText(roots, i18n::lookupIn(i18n::Danish)),
             QStringLiteral("Intet ur fundet: ingen mappe GARMIN/Activity i /media/ann, /mnt "
                            "eller i mapperne i dem"));
    QCOMPARE(activitysummary::sportName(Sport::Running, english()), QStringLiteral("Running"));
    QCOMPARE(activitysummary::sportName(Sport::Cycling, i18n::lookupIn(i18n::Danish)),
             QStringLiteral("Cykling"));
    // Unknown has an empty name on purpose, so it is left out of the loop below. That list is
    // written by hand: a new sport is covered only once it is added there.
    QVERIFY(activitysummary::sportName(Sport::Unknown, english()).isEmpty());
    // Every sport has its name in both languages.
    for (const Sport sport :
         {Sport::Running, Sport::Cycling, Sport::Swimming, Sport::Walking, Sport::Hiking,
          Sport::CrossCountrySkiing, Sport::Rowing, Sport::Multisport, Sport::Other}) {
        QVERIFY(!activitysummary::sportName(sport, english()).isEmpty());
        QVERIFY(!activitysummary::sportName(sport, i18n::lookupIn(i18n::Danish)).isEmpty());
    }
    QCOMPARE(activitysummary::fitSport(1), Sport::Running);
    QCOMPARE(activitysummary::fitSport(2), Sport::Cycling);
    // Code 0 is FIT's generic sport, a value a file can hold, so it maps to Other. A FIT enum is
    // an unsigned byte, so -1 cannot come from a file and stands for no sport.
    QCOMPARE(activitysummary::fitSport(0), Sport::Other);
    QCOMPARE(activitysummary::fitSport(-1), Sport::Unknown);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWatchFinder)
#include "tst_watchfinder.moc"
