// Lap ends from watch files: laps where the file has them, else cuts at whole kilometres or
// miles along the samples; and the messages and limits for files that cannot be read.
#include "import/lapends.h"
#include "import/watchfile.h"
#include "importfixtures.h"
#include "split/usererror.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace importfixtures;
using lapends::LapEnds;

namespace {

// Both are split lengths in metres, passed as the split to read() and readXml(). The mile is a
// whole 1609 m, so the mile marks of a file lie at 1609, 3218, 4827 and so on.
constexpr double kKm = 1000;
constexpr double kMile = 1609;

// Reads the file only for its failure: the laps are dropped and the text of a UserError is
// returned. A file that reads without error gives "(no error)", so a comparison that expected a
// message fails with that text on show. Exceptions of other types pass through to Qt Test.
QString readError(const QString &path, double split = kKm)
{
    try {
        watchfile::read(path, split, english());
    } catch (const UserError &error) {
        return error.text();
    }
    return QStringLiteral("(no error)");
}

// Returns the path of the new file, or an empty string if it could not be opened or took fewer
// bytes than given. The QFile is closed on return, so the data is written out before a caller
// reads the path back.
QString writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

QJsonArray records(const QString &fixture)
{
    return expected(fixture).value(QStringLiteral("records")).toArray();
}

// A TCX file of one lap per entry, each its time and distance as written.
QByteArray tcx(const std::vector<std::pair<const char *, const char *>> &laps)
{
    QByteArray out = "<TrainingCenterDatabase><Activities><Activity>";
    for (const auto &[seconds, metres] : laps)
        out += QByteArray("<Lap>\n<TotalTimeSeconds>") + seconds + "</TotalTimeSeconds>"
                + "<DistanceMeters>" + metres + "</DistanceMeters></Lap>";
    return out + "</Activity></Activities></TrainingCenterDatabase>";
}

// A GPX track, a point a line: latitude, longitude and time as written.
QByteArray gpx(const std::vector<std::array<const char *, 3>> &points)
{
    // Each point begins with a line break, so point n stands on line n + 1, which is the line the
    // expected messages name. The values go in unescaped and unchecked, which lets a test write
    // "nan" or 91 as a latitude.
    QByteArray out = "<gpx><trk><trkseg>";
    for (const auto &[lat, lon, time] : points)
        out += QByteArray("\n<trkpt lat=\"") + lat + "\" lon=\"" + lon + "\"><time>" + time
                + "</time></trkpt>";
    return out + "</trkseg></trk></gpx>";
}

// FIT records of a timestamp, a distance in centimetres and a position in semicircles; a
// negative distance leaves the field out (its invalid value), as does a position of INT32_MIN.
QByteArray fitRecords(const std::vector<std::array<std::int64_t, 4>> &records)
{
    FitWriter w;
    // The first number is the local type that data() refers to, the second the FIT message number,
    // here 20 for a record. Each field is its number, its size in bytes and its type; the values
    // given to data() must follow in the same order.
    w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}, {0, 4, kSint32}, {1, 4, kSint32}});
    // The entries are 64 bits wide so that -1 and INT32_MIN can serve as marks beside the full
    // range of the fields. A real position goes through int32 first, so that a southern or western
    // one keeps its two's complement bits in the unsigned value.
    for (const auto &[t, cm, lat, lon] : records)
        w.data(0,
               {std::uint64_t(t), cm < 0 ? 0xFFFFFFFFu : std::uint64_t(cm),
                lat == INT32_MIN ? 0x7FFFFFFFu : std::uint32_t(std::int32_t(lat)),
                lon == INT32_MIN ? 0x7FFFFFFFu : std::uint32_t(std::int32_t(lon))});
    return w.file();
}

// A FIT file of laps, each its timer time in seconds and its distance in centimetres, the
// first starting at `start` (FIT seconds) and each where the one before ended.
QByteArray fitLaps(std::uint32_t start, const std::vector<std::pair<double, std::uint32_t>> &laps)
{
    FitWriter w;
    // Message 19 is a lap: its end, its start, the elapsed time, the timer time and the distance.
    // The two durations are in milliseconds and get the same value, so a lap made here has no
    // pause in it.
    w.define(0, 19,
             {{253, 4, kUint32},
              {2, 4, kUint32},
              {7, 4, kUint32},
              {8, 4, kUint32},
              {9, 4, kUint32}});
    // Kept as a double so that half seconds carry over from lap to lap, while the timestamps
    // written are rounded to whole seconds. A lap of 250.5 s from 2000 is written with 250500 ms,
    // a start of 2000 and an end of 2251.
    double at = start;
    for (const auto &[seconds, cm] : laps) {
        const auto ms = std::uint64_t(std::llround(seconds * 1000));
        w.data(0,
               {std::uint64_t(std::llround(at + seconds)), std::uint64_t(std::llround(at)), ms, ms,
                cm});
        at += seconds;
    }
    return w.file();
}

std::int64_t semicircles(double degrees)
{
    // FIT divides the half circle of 180 degrees into 2^31 parts, so 90 degrees gives 1073741824.
    // The argument must be below 180: 180 itself gives 2^31, one more than the signed 32-bit field
    // can hold.
    return std::llround(degrees * 2147483648.0 / 180);
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// is no test: it fills the table for the slot of the same name without the ending, which then runs
// once for each row and takes its values with QFETCH. The columns must match the QFETCH lines in
// name and type.
class TestWatchFile : public QObject
{
    Q_OBJECT

private slots:
    void lapMessagesGiveTheLaps_data();
    void lapMessagesGiveTheLaps();
    void recordsAreCutAtEveryWholeSplit_data();
    void recordsAreCutAtEveryWholeSplit();
    void pausesAreLeftOutOfRecordTimes();
    void tcxLaps();
    void gpxPointsAlongTheGreatCircle();
    void gpxTimesInEveryIsoForm_data();
    void gpxTimesInEveryIsoForm();
    void filesRealWatchesWrite_data();
    void filesRealWatchesWrite();
    void unreadableFilesAreNamedWithTheReason_data();
    void unreadableFilesAreNamedWithTheReason();
    void largeFilesGiveAResultOrAnError();
    void tooManyLapsAreRefused();
    void valuesAtTheirBoundsAreRead();
    void encodingsQtConvertsAreRead_data();
    void encodingsQtConvertsAreRead();
    void anExternalDtdIsNeverRead();
    void anEndlessStreamIsCutAtTheLimit();
};

// Each name stands both for a .fit file and for the expected values kept beside it, which the test
// looks up with expected().
void TestWatchFile::lapMessagesGiveTheLaps_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("laps only") << "laps-only";
    QTest::newRow("big-endian") << "big-endian";
    QTest::newRow("marathon") << "marathon";
}

// A split of 1 km is passed, but the laps in these files decide the ends, so their number must
// equal the number of laps expected and not the kilometres run.
void TestWatchFile::lapMessagesGiveTheLaps()
{
    QFETCH(QString, fixture);
    const LapEnds ends =
            watchfile::read(watchPath(fixture + QStringLiteral(".fit")), kKm, english());
    const QJsonArray laps = expected(fixture).value(QStringLiteral("laps")).toArray();
    // This has to come before the loop: QCOMPARE leaves the function when it fails, so ends is not
    // indexed past its size below.
    QCOMPARE(qsizetype(ends.size()), laps.size());
    double seconds = 0;
    double metres = 0;
    // An end holds time and distance from the start of the run, while the expected laps hold their
    // own lengths, so these are summed on the way. Laps of 300 s and 290 s would have to give ends
    // at 300 s and 590 s.
    for (qsizetype i = 0; i < laps.size(); ++i) {
        seconds += laps.at(i)[QStringLiteral("totalTimerTime")].toDouble();
        metres += laps.at(i)[QStringLiteral("totalDistance")].toDouble();
        QCOMPARE(ends[size_t(i)].seconds, seconds);
        QCOMPARE(ends[size_t(i)].metres, metres);
    }
    // The laps add up to the watch's own total of the session, where the file has one.
    const QJsonArray sessions = expected(fixture).value(QStringLiteral("sessions")).toArray();
    // The sum of the laps and the session total are each rounded by the watch, so the times are
    // compared as whole seconds and the distances to within a centimetre.
    if (!sessions.isEmpty()) {
        QCOMPARE(std::round(ends.back().seconds),
                 std::round(sessions.at(0)[QStringLiteral("totalTimerTime")].toDouble()));
        QVERIFY(std::fabs(ends.back().metres
                          - sessions.at(0)[QStringLiteral("totalDistance")].toDouble())
                < 0.01);
    }
}

// The same records are cut once by kilometre and once by mile, so that the split given to read()
// is seen to decide the marks.
void TestWatchFile::recordsAreCutAtEveryWholeSplit_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<double>("split");
    QTest::newRow("records, km") << "records-only" << kKm;
    QTest::newRow("records, mile") << "records-only" << kMile;
    QTest::newRow("developer field") << "developer-field" << kKm;
    QTest::newRow("compressed timestamps") << "compressed-timestamps" << kKm;
}

void TestWatchFile::recordsAreCutAtEveryWholeSplit()
{
    QFETCH(QString, fixture);
    QFETCH(double, split);
    const LapEnds ends =
            watchfile::read(watchPath(fixture + QStringLiteral(".fit")), split, english());
    const QJsonArray r = records(fixture);
    // In the expected records, item 0 is the time of a sample and item 1 its distance in metres.
    // Ends are counted from the first sample, so its time is taken off each time compared below.
    const double start = r.first()[0].toDouble();
    const double lastDistance = r.last()[1].toDouble();
    // One end for every whole split and one for the rest. At 5300 m and a split of 1000 m that is
    // floor(5.3) + 1 = 6 ends: five marks and a last lap of 300 m.
    QCOMPARE(ends.size(), size_t(std::floor(lastDistance / split)) + 1);
    // The last end is left out here, since it lies at the last sample and not at a whole split; it
    // is checked after the loop.
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        QCOMPARE(ends[i].metres, split * double(i + 1));
        // The time of a mark lies between the samples on either side of it.
        qsizetype after = 0;
        // Stops at the first sample at or beyond the mark. There is one, as the marks go no
        // further than the last distance, and the sample before it exists as long as the first
        // sample lies short of the first mark.
        while (r.at(after)[1].toDouble() < ends[i].metres)
            ++after;
        QVERIFY(ends[i].seconds <= r.at(after)[0].toDouble() - start);
        QVERIFY(ends[i].seconds >= r.at(after - 1)[0].toDouble() - start);
    }
    QCOMPARE(ends.back().seconds, r.last()[0].toDouble() - start);
    QCOMPARE(ends.back().metres, lastDistance);
}

// The expected totals come from the session message of the same file. These ends are cut from
// samples, so the time between the stop and the restart has to be taken out while the records are
// read.
void TestWatchFile::pausesAreLeftOutOfRecordTimes()
{
    const LapEnds ends = watchfile::read(watchPath(QStringLiteral("paused.fit")), kKm, english());
    const QJsonObject session = expected(QStringLiteral("paused"))[QStringLiteral("sessions")]
                                        .toArray()
                                        .at(0)
                                        .toObject();
    // The watch's timer time, not the 1500 s on the clock.
    QCOMPARE(ends.back().seconds, session[QStringLiteral("totalTimerTime")].toDouble());
    QCOMPARE(ends.back().metres, session[QStringLiteral("totalDistance")].toDouble());
    // A pause makes no lap end of its own; only the distance decides how many there are.
    QCOMPARE(ends.size(), size_t(5));
}

// The laps are kept as the file has them, though the first is 1000.2 m and the split 1000 m. The
// ends are running sums, which puts the last one at 750.5 s and 2500.5 m.
void TestWatchFile::tcxLaps()
{
    const LapEnds ends = watchfile::read(watchPath(QStringLiteral("run.tcx")), kKm, english());
    QCOMPARE(ends.size(), size_t(3));
    QCOMPARE(ends[0].seconds, 301.4);
    QCOMPARE(ends[0].metres, 1000.2);
    QCOMPARE(ends[2].seconds, 301.4 + 298.6 + 150.5);
    QCOMPARE(ends[2].metres, 1000.2 + 999.8 + 500.5);
}

void TestWatchFile::gpxPointsAlongTheGreatCircle()
{
    const LapEnds ends = watchfile::read(watchPath(QStringLiteral("run.gpx")), kKm, english());
    // 25 steps of 0.0009 degrees along a meridian, 30 s each: an arc of the Earth's radius.
    const double step = 6371008.8 * 0.0009 * 3.14159265358979323846 / 180;
    // A step is about 100.08 m, so the 25 steps make about 2501.9 m: marks at 1000 m and 2000 m,
    // and the end of the track.
    QCOMPARE(ends.size(), size_t(3));
    QCOMPARE(ends[0].metres, 1000.0);
    // The mark falls between two points, so its time is found in proportion to the distance: 30 s
    // a step times 1000 / 100.08 steps, about 299.77 s.
    QVERIFY(std::fabs(ends[0].seconds - 30 * 1000 / step) < 1e-6);
    QCOMPARE(ends[1].metres, 2000.0);
    QVERIFY(std::fabs(ends[2].metres - 25 * step) < 1e-6);
    QCOMPARE(ends[2].seconds, 750.0);
}

// Each row is a pair of times and the seconds between them. A reader that dropped fractions,
// offsets or the change of day would get another difference.
void TestWatchFile::gpxTimesInEveryIsoForm_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<double>("seconds");
    QTest::newRow("UTC") << "2024-05-12T07:30:00Z"
                         << "2024-05-12T07:31:30Z" << 90.0;
    // The fractions have three and two digits, and the second is the smaller: 90 s less 0.75 s
    // plus 0.25 s is 89.5 s.
    QTest::newRow("fractions") << "2024-05-12T07:30:00.750Z"
                               << "2024-05-12T07:31:30.25Z" << 89.5;
    // The offset has to be taken off before the times are compared: 09:31:00 at +02:00 is 07:31:00
    // UTC, 60 s after the first point.
    QTest::newRow("offset") << "2024-05-12T07:30:00Z"
                            << "2024-05-12T09:31:00+02:00" << 60.0;
    QTest::newRow("new year") << "2023-12-31T23:59:59Z"
                              << "2024-01-01T00:00:01Z" << 2.0;
    // 2024 has a 29 February, so there are 25 hours between the two times, 90000 s. Without the
    // leap day it would be one hour.
    QTest::newRow("leap day") << "2024-02-28T23:00:00Z"
                              << "2024-03-01T00:00:00Z" << 90000.0;
    // Both times lack a zone and are read in the same one, so the zone drops out of the
    // difference.
    QTest::newRow("no zone: local time") << "2024-05-12T07:30:00"
                                         << "2024-05-12T07:30:42" << 42.0;
}

void TestWatchFile::gpxTimesInEveryIsoForm()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(double, seconds);
    // The points lie 0.001 degrees of latitude apart, about 111 m. That is above zero, so the
    // track is accepted, and below a kilometre, so the one lap end holds the whole time between
    // them. The local name hides the gpx() helper in this function.
    const QByteArray gpx = "<gpx><trk><trkseg><trkpt lat=\"55\" lon=\"12\"><time>"
            + first.toLatin1() + "</time></trkpt><trkpt lat=\"55.001\" lon=\"12\"><time>"
            + last.toLatin1() + "</time></trkpt></trkseg></trk></gpx>";
    QBuffer buffer;
    buffer.setData(gpx);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // readXml() takes an open device and not a path, so the file name is handed over separately.
    const LapEnds ends = watchfile::readXml(buffer, kKm, QStringLiteral("t.gpx"), english());
    QCOMPARE(ends.size(), size_t(1));
    QCOMPARE(ends.back().seconds, seconds);
}

// The name column is the name the content is saved under. The FIT rows go without a suffix, so
// read() has to know the format by the content.
void TestWatchFile::filesRealWatchesWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("laps");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("metres");
    // How far the totals may lie from what is expected: the watch's own rounding, where the
    // expectation is its session.
    QTest::addColumn<double>("slack");
    QTest::addColumn<bool>("restCutShort");

    const auto fixture = [](const char *name) {
        return readAll(watchPath(QString::fromLatin1(name)));
    };
    // The totals of the first session as Garmin's SDK reads them from the same file.
    const auto session = [](const char *name, const char *key) {
        return expected(QString::fromLatin1(name))[QStringLiteral("sessions")]
                .toArray()
                .at(0)[QLatin1String(key)]
                .toDouble();
    };
    // Builds a row whose content and expected totals come from one fixture: the name with ".fit"
    // for the bytes and without it for the session. Only the number of laps has to be given by the
    // caller.
    const auto row = [&](const char *tag, const char *fixtureName, int laps, double slack = 0.01,
                         bool cutShort = false) {
        QTest::newRow(tag) << QString::fromLatin1(fixtureName)
                           << fixture((QByteArray(fixtureName) + ".fit").constData()) << laps
                           << session(fixtureName, "totalTimerTime")
                           << session(fixtureName, "totalDistance") << slack << cutShort;
    };

    // Laps are a partition of the run: the manual lap from the start to 2,778 m lies over the
    // auto laps already taken and is none of its own.
    row("overlapping laps: the manual lap over the auto laps", "overlapping-laps",
        int(expected(QStringLiteral("overlapping-laps"))[QStringLiteral("laps")].toArray().size())
                - 1,
        1.0);
    // The 30 days the unit was off with its timer stopped are left out, with laps and without.
    row("a month's pause with the timer stopped, one lap", "long-pause", 1);
    // With no lap in the file the ends are cut at the kilometres, so the same ride that gave one
    // lap now gives ten, to the same session totals.
    row("the same ride without its lap", "long-pause-records", 10);
    // A lap message holding only its timestamp is no lap: the records are cut as they are where
    // a file has no laps, and their time is the timer's.
    row("a lap of nothing but a timestamp", "empty-lap", 6);
    // A chained file cut short: the complete one before it stands, and the rest is said so.
    QTest::newRow("a second chained file cut short")
            << "chained-cut-short" << fixture("chained-cut-short.fit") << 5
            << session("laps-only", "totalTimerTime") << session("laps-only", "totalDistance")
            << 0.01 << true;
    // These are the raw bytes of two fixtures: the first is a complete file to put junk behind,
    // the second is cut off at different places to make a broken third file.
    const QByteArray laps = fixture("laps-only.fit");
    const QByteArray records = fixture("records-only.fit");
    // Two runs of the same morning, one after the other, each a file of its own.
    const QByteArray first = fitLaps(1000, {{300, 100000}, {290, 100000}});
    // This run starts at 2000, 410 s after the first one ended at 1590. That gap is not run time,
    // so the chained rows expect 300 + 290 + 250.5 = 840.5 s and 3000 m in three laps.
    const QByteArray second = fitLaps(2000, {{250.5, 100000}});
    // One missing byte at the very end is enough to drop the whole third file, so none of its
    // records show in the totals.
    QTest::newRow("two complete files, the third cut short")
            << "chained" << first + second + records.left(records.size() - 1) << 3 << 840.5
            << 3000.0 << 0.0 << true;
    // 13 bytes are one short of a 14-byte FIT header. The remains must still be reported as a file
    // cut short and not be passed over as junk.
    QTest::newRow("a third file whose header is cut short")
            << "chained" << first + second + records.left(13) << 3 << 840.5 << 3000.0 << 0.0
            << true;
    QTest::newRow("two complete files")
            << "chained" << first + second << 3 << 840.5 << 3000.0 << 0.0 << false;
    // What follows a complete file and does not begin as one is no file, and nothing to say.
    QTest::newRow("junk after a complete file")
            << "junk" << laps + QByteArray("\0\0junk after the file", 21) << 5
            << session("laps-only", "totalTimerTime") << session("laps-only", "totalDistance")
            << 0.01 << false;

    // Blanks and a byte order mark before the XML declaration, as a Polar Flow export has them.
    const QByteArray polar = fixture("polar-blanks.tcx");
    // The fixture goes in unchanged. Strict XML allows nothing before the declaration, so the
    // reader has to skip the blanks before it parses.
    QTest::newRow("ten blanks before the declaration")
            << "polar-blanks.tcx" << polar << 2 << 447.0 << 1480.5 << 0.0 << false;
    // trimmed() takes the fixture's own blanks away, so that the ones before the declaration are
    // just those written here, after the byte order mark.
    QTest::newRow("a byte order mark and blank lines before the declaration")
            << "polar-blanks.tcx" << QByteArray("\xEF\xBB\xBF\r\n \n\t") + polar.trimmed() << 2
            << 447.0 << 1480.5 << 0.0 << false;

    // GPX: two tracks, the first of two segments, each segment 5 km and hours or days from the
    // one before. Only the way and the time within the segments count: 20 steps of 0.0009
    // degrees along a meridian in 300 + 120 s standing, 150 s and 150 s; the point without a
    // time off the line is passed over.
    const double step = 6371008.8 * 0.0009 * 3.14159265358979323846 / 180;
    // 20 steps make about 2001.5 m, hence three ends: 1000 m, 2000 m and a last lap of about 1.5
    // m. The distance runs on from one segment to the next, as does the time of 300 + 120 + 150 +
    // 150 = 720 s.
    QTest::newRow("GPX tracks and segments") << "segments.gpx" << fixture("segments.gpx") << 3
                                             << 720.0 << 20 * step << 1e-6 << false;
    // A segment earlier than the one before it: the time between them is left out all the same.
    QTest::newRow("GPX segment earlier than the one before")
            << "back.gpx"
            << QByteArray("<gpx><trk><trkseg>"
                          "<trkpt lat=\"55\" lon=\"12\"><time>2024-05-12T08:00:00Z</time></trkpt>"
                          "<trkpt lat=\"55.0009\" lon=\"12\"><time>2024-05-12T08:01:00Z</time>"
                          "</trkpt></trkseg><trkseg>"
                          "<trkpt lat=\"55\" lon=\"12\"><time>2024-05-12T07:00:00Z</time></trkpt>"
                          "<trkpt lat=\"55.0009\" lon=\"12\"><time>2024-05-12T07:00:30Z</time>"
                          "</trkpt></trkseg></trk></gpx>")
            << 1 << 90.0 << 2 * step << 1e-6 << false;
}

void TestWatchFile::filesRealWatchesWrite()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, laps);
    QFETCH(double, seconds);
    QFETCH(double, metres);
    QFETCH(double, slack);
    QFETCH(bool, restCutShort);
    QTemporaryDir dir;
    watchfile::Notes notes;
    // Starts as the opposite of what is expected, so that the check below passes only if read()
    // sets the flag itself, also when nothing was cut.
    notes.restCutShort = !restCutShort;
    const LapEnds ends = watchfile::read(writeTemp(dir, name, content), kKm, english(), &notes);
    // Checked before ends.back() is used, which needs at least one end; each row expects one or
    // more.
    QCOMPARE(int(ends.size()), laps);
    QVERIFY2(std::fabs(ends.back().seconds - seconds) <= slack,
             qPrintable(QString::number(ends.back().seconds, 'f', 3)));
    QVERIFY2(std::fabs(ends.back().metres - metres) <= slack,
             qPrintable(QString::number(ends.back().metres, 'f', 3)));
    // Every lap ends after the one before it, as a partition of the run does.
    for (size_t i = 1; i < ends.size(); ++i)
        QVERIFY(ends[i].seconds > ends[i - 1].seconds && ends[i].metres > ends[i - 1].metres);
    QCOMPARE(notes.restCutShort, restCutShort);
    // The text for the user must go with the flag: some words when a rest was cut off, an empty
    // string when not.
    QCOMPARE(watchfile::notesText(notes, english()).isEmpty(), !restCutShort);
}

// Each row gives a file name, its content and only the last part of the message; the test puts the
// common beginning with the file name before it.
void TestWatchFile::unreadableFilesAreNamedWithTheReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("corrupt CRC") << "corrupt-crc.fit"
                                 << readAll(watchPath(QStringLiteral("corrupt-crc.fit")))
                                 << "its checksum does not match, so the file is damaged";
    QTest::newRow("truncated FIT")
            << "truncated.fit" << readAll(watchPath(QStringLiteral("truncated.fit")))
            << "the file is cut short";
    QTest::newRow("a split file") << "splits.txt" << QByteArray("#\tS-time\n1\t00:05:00\n")
                                  << "it is neither a FIT, a TCX nor a GPX file";
    // Well-formed XML with a root that is neither TCX nor GPX gets the same answer as a file that
    // is no XML at all.
    QTest::newRow("other XML") << "page.xml" << QByteArray("<html><body/></html>")
                               << "it is neither a FIT, a TCX nor a GPX file";
    QTest::newRow("truncated GPX")
            << "cut.gpx" << QByteArray("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>")
            << "the file is cut short";
    // A wrong end tag is an error in the XML itself, unlike the row above, where the text simply
    // stops and the file counts as cut short.
    QTest::newRow("broken XML") << "broken.tcx"
                                << QByteArray("<TrainingCenterDatabase>\n<Lap></Lapp>")
                                << "its XML is not well-formed (line 2)";
    QTest::newRow("TCX without laps") << "empty.tcx"
                                      << QByteArray("<TrainingCenterDatabase><Activities/>"
                                                    "</TrainingCenterDatabase>")
                                      << "it holds no laps and no points with time and distance";
    QTest::newRow("lap time not a number")
            << "bad.tcx"
            << QByteArray("<TrainingCenterDatabase><Activities><Activity><Lap>\n"
                          "<TotalTimeSeconds>fast</TotalTimeSeconds></Lap></Activity>"
                          "</Activities></TrainingCenterDatabase>")
            << "a number, position or time cannot be read (line 2)";
    // The file also breaks off after this point and the point has no time. The latitude is named
    // all the same, because a value is checked as soon as it is read.
    QTest::newRow("latitude off the globe")
            << "bad.gpx" << QByteArray("<gpx><trk><trkseg>\n<trkpt lat=\"91\" lon=\"2\"/>")
            << "the latitude 91 is not between -90 and 90 degrees (line 2)";
    // A complete FIT file with a single file_id message: the format is recognised and the checksum
    // holds, so the only thing left to complain of is that there are no laps or samples.
    FitWriter settings;
    settings.define(0, 0, {{0, 1, kEnum}});
    settings.data(0, {2});
    QTest::newRow("FIT without laps or records")
            << "settings.fit" << settings.file()
            << "it holds no laps and no points with time and distance";

    // Values beyond what a run can hold are named, each where the file has it.
    FitWriter farLap;
    farLap.define(0, 19, {{8, 4, kUint32}, {9, 4, kUint32}});
    // 0xFFFFFFFE is the highest value a uint32 field can state, since 0xFFFFFFFF marks it as left
    // out. Read as centimetres it is 42949672.94 m.
    farLap.data(0, {1000000, 0xFFFFFFFE});
    QTest::newRow("FIT lap of 43,000 km")
            << "far.fit" << farLap.file()
            << "the lap distance 42949672.94 m is not between 0 m and 1000 km (lap 1)";
    FitWriter longLap;
    longLap.define(0, 19, {{8, 4, kUint32}, {9, 4, kUint32}});
    // The first lap is a good one of 300 s and 1 km, so the message has to count on to lap 2.
    // There 0xFFFFFFFE milliseconds make 4294967.294 s, nearly 50 days.
    longLap.data(0, {300000, 100000});
    longLap.data(0, {0xFFFFFFFE, 100000});
    QTest::newRow("FIT lap of 50 days")
            << "long.fit" << longLap.file()
            << "the lap time 4294967.294 s is not between 0 s and 7 days (lap 2)";
    // 1500000000 semicircles times 180 / 2^31 is 125.728547573 degrees; the field can hold
    // latitudes up to nearly 180.
    QTest::newRow("FIT latitude beyond the pole")
            << "pole.fit" << fitRecords({{1000, 0, 1500000000, 0}})
            << "the latitude 125.728547573 is not between -90 and 90 degrees (record 1)";
    // FIT seconds count from 1989-12-31 00:00 UTC. 1000 s and 8 days later is 1990-01-08 at
    // 00:16:40, the time the message gives.
    QTest::newRow("FIT time 8 days on")
            << "late.fit" << fitRecords({{1000, 0, INT32_MIN, 0}, {1000 + 8 * 86400, 100, 0, 0}})
            << "the time 1990-01-08T00:16:40Z lies more than 7 days from the one before it "
               "(record 2)";
    QTest::newRow("FIT distance 2000 km on")
            << "jump.fit" << fitRecords({{1000, 0, INT32_MIN, 0}, {1001, 200000000, INT32_MIN, 0}})
            << "the distance 2000000 m lies more than 1000 km from the one before it (record 2)";
    // Both records leave the distance out, so the way between them has to come from the positions.
    // FIT stores no text for them, so the message writes them with seven decimals.
    QTest::newRow("FIT position on the other side of the Earth")
            << "sydney.fit"
            << fitRecords({{1000, -1, semicircles(55.6761), semicircles(12.5683)},
                           {1001, -1, semicircles(-33.8688), semicircles(151.2093)}})
            << "the position -33.8688000, 151.2093000 lies more than 1000 km from the one "
               "before it (record 2)";
    // Each step takes 6 days at most and passes the limit between samples. The kilometre is
    // reached only at the fourth day of its kind, so to speak, after 12 days: 1036800 s against
    // the 604800 s allowed for a lap.
    QTest::newRow("FIT lap of 12 days cut from samples")
            << "slow.fit"
            << fitRecords({{0, 0, INT32_MIN, 0},
                           {6 * 86400, 50000, INT32_MIN, 0},
                           {12 * 86400, 100000, INT32_MIN, 0},
                           {12 * 86400 + 1, 100100, INT32_MIN, 0}})
            << "the lap time 1036800 s is not between 0 s and 7 days (lap 1)";
    FitWriter timer;
    // Two local types are defined at once, 0 for events and 1 for records, so that the messages
    // can be mixed in the order of their times. In an event, field 0 says what it concerns and
    // field 1 what happened to it.
    timer.define(0, 21, {{253, 4, kUint32}, {0, 1, kEnum}, {1, 1, kEnum}});
    timer.define(1, 20, {{253, 4, kUint32}, {5, 4, kUint32}});
    timer.data(0, {1000, 0, 0}); // timer start
    timer.data(1, {1001, 300});
    timer.data(0, {1001 + 10 * 86400, 0, 4}); // timer stop_all, ten days on
    // Events are numbered apart from records: the stop is the third message of the file but timer
    // event 2.
    QTest::newRow("FIT timer event 10 days on")
            << "timer.fit" << timer.file()
            << "the time 1990-01-10T00:16:41Z lies more than 7 days from the one before it "
               "(timer event 2)";

    // A step of more than 7 days while the timer runs is refused after a pause as before one.
    FitWriter afterPause;
    afterPause.define(0, 21, {{253, 4, kUint32}, {0, 1, kEnum}, {1, 1, kEnum}});
    afterPause.define(1, 20, {{253, 4, kUint32}, {5, 4, kUint32}});
    afterPause.data(0, {1000, 0, 0}); // timer start
    afterPause.data(1, {1001, 300});
    afterPause.data(0, {1002, 0, 4}); // stop_all
    afterPause.data(0, {1002 + 30 * 86400, 0, 0}); // started again a month later
    afterPause.data(1, {1003 + 30 * 86400, 600});
    // The 30 days between stop and start are accepted, since the timer stood still. From 1003 s on
    // day 30 to 1003 s on day 38 it was running, and those 8 days are refused at the third record.
    afterPause.data(1, {1003 + 38 * 86400, 900});
    QTest::newRow("FIT 8 days while the timer runs, after a month's pause")
            << "pause.fit" << afterPause.file()
            << "the time 1990-02-07T00:16:43Z lies more than 7 days from the one before it "
               "(record 3)";
    // Laps of time only are refused in words that say so.
    QTest::newRow("FIT laps of time and no distance")
            << "treadmill.fit" << readAll(watchPath(QStringLiteral("treadmill.fit")))
            << "its laps have no distance";
    // Two laps of 0 m each are in range one by one; the file is refused because no lap in it has
    // any distance.
    QTest::newRow("TCX laps of time and no distance")
            << "trainer.tcx" << tcx({{"600", "0"}, {"540", "0"}}) << "its laps have no distance";
    QTest::newRow("TCX laps of distance and no time")
            << "pool.tcx" << tcx({{"0", "50"}, {"0", "50"}}) << "its laps have no time";
    // A lap with only a timestamp does not count as one, and here there are no records to cut
    // instead, so nothing is left to read.
    FitWriter nothing;
    nothing.define(0, 19, {{253, 4, kUint32}});
    nothing.data(0, {1000});
    QTest::newRow("FIT lap of only a timestamp, no records")
            << "nothing.fit" << nothing.file()
            << "it holds no laps and no points with time and distance";
    QTest::newRow("GPX points that never move")
            << "still.gpx"
            << gpx({{"55", "12", "2024-05-12T07:30:00Z"}, {"55", "12", "2024-05-12T07:40:00Z"}})
            << "its points cover no distance";
    // The points are 0.01 degrees apart, so there is distance but no time, the reverse of the row
    // above.
    QTest::newRow("GPX points all at one time")
            << "instant.gpx"
            << gpx({{"55", "12", "2024-05-12T07:30:00Z"}, {"55.01", "12", "2024-05-12T07:30:00Z"}})
            << "its points all have the same time";
    QTest::newRow("FIT records of time and no distance")
            << "still.fit" << fitRecords({{1000, 0, INT32_MIN, 0}, {1600, 0, INT32_MIN, 0}})
            << "its points cover no distance";
    // Within a GPX segment a time going back is refused, the point named.
    QTest::newRow("GPX time going back within a segment")
            << "time-back.gpx" << readAll(watchPath(QStringLiteral("time-back.gpx")))
            << "the time 2024-05-12T07:30:20Z lies before the one before it (line 7)";
    // A single second back is already refused; the limit of 7 days applies only to steps forward.
    QTest::newRow("GPX time going back a second")
            << "back.gpx"
            << gpx({{"55", "12", "2024-05-12T07:30:01Z"}, {"55.001", "12", "2024-05-12T07:30:00Z"}})
            << "the time 2024-05-12T07:30:00Z lies before the one before it (line 3)";
    // The lines are counted from the file's first, blanks before the declaration and all.
    QTest::newRow("line counted past blank lines before the declaration")
            << "blanks.gpx"
            << "\r\n\n \r<?xml version=\"1.0\"?>" + gpx({{"91", "12", "2024-05-12T07:30:01Z"}})
            << "the latitude 91 is not between -90 and 90 degrees (line 5)";

    QTest::newRow("TCX lap of 1e300 m")
            << "far.tcx" << tcx({{"300", "1e300"}})
            << "the lap distance 1e300 m is not between 0 m and 1000 km (line 2)";
    // The number is quoted shortened, with an ellipsis, so that a long value cannot swell the
    // message. The temporary QByteArray lives to the end of the statement, by when tcx() has
    // copied its characters.
    QTest::newRow("TCX lap of 301 digits")
            << "far.tcx" << tcx({{"300", ("1" + QByteArray(300, '0')).constData()}})
            << QStringLiteral("the lap distance 10000000000000000000000\u2026 m is not between "
                              "0 m and 1000 km (line 2)");
    QTest::newRow("TCX laps of 1e308 m, infinite together")
            << "far.tcx" << tcx({{"300", "1e308"}, {"300", "1e308"}})
            << "the lap distance 1e308 m is not between 0 m and 1000 km (line 2)";
    // 1e400 does not fit in a double, yet it is reported as out of range and quoted as written,
    // not as a number that cannot be read.
    QTest::newRow("TCX lap beyond the doubles")
            << "far.tcx" << tcx({{"300", "1e400"}})
            << "the lap distance 1e400 m is not between 0 m and 1000 km (line 2)";
    // INF and NaN are spellings XML Schema allows for a double, so they count as numbers and fail
    // the range check, unlike a word such as "fast".
    QTest::newRow("TCX lap time INF")
            << "inf.tcx" << tcx({{"INF", "1000"}})
            << "the lap time INF s is not between 0 s and 7 days (line 2)";
    // A NaN compares false with both bounds, so the check has to ask whether a value lies inside
    // them; asking whether it lies outside would let it pass. The blanks around it are not quoted
    // in the message.
    QTest::newRow("TCX lap time NaN")
            << "nan.tcx" << tcx({{"300", "1000"}, {" NaN ", "1000"}})
            << "the lap time NaN s is not between 0 s and 7 days (line 3)";
    QTest::newRow("TCX lap time negative")
            << "back.tcx" << tcx({{"-30", "1000"}})
            << "the lap time -30 s is not between 0 s and 7 days (line 2)";
    QTest::newRow("TCX lap of 8 days")
            << "long.tcx" << tcx({{"691200", "1000"}})
            << "the lap time 691200 s is not between 0 s and 7 days (line 2)";
    QTest::newRow("GPX latitude nan")
            << "nan.gpx" << gpx({{"nan", "12", "2024-05-12T07:30:00Z"}})
            << "the latitude nan is not between -90 and 90 degrees (line 2)";
    QTest::newRow("GPX longitude -180.5")
            << "west.gpx" << gpx({{"55", "-180.5", "2024-05-12T07:30:00Z"}})
            << "the longitude -180.5 is not between -180 and 180 degrees (line 2)";
    QTest::newRow("GPX time 8 days on")
            << "late.gpx"
            << gpx({{"55", "12", "2024-05-12T07:30:00Z"}, {"55.001", "12", "2024-05-20T07:30:01Z"}})
            << "the time 2024-05-20T07:30:01Z lies more than 7 days from the one before it "
               "(line 3)";
    // The position is quoted as the file writes it, with four decimals, where the FIT row has
    // seven.
    QTest::newRow("GPX position on the other side of the Earth")
            << "sydney.gpx"
            << gpx({{"55.6761", "12.5683", "2024-05-12T07:30:00Z"},
                    {"-33.8688", "151.2093", "2024-05-12T07:30:01Z"}})
            << "the position -33.8688, 151.2093 lies more than 1000 km from the one before it "
               "(line 3)";

    // Text wrong for its encoding is said to be so, wherever it stands in what is plainly XML.
    QTest::newRow("UTF-8 broken inside the run")
            << "latin.tcx"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase>"
                          "\n<Author>J\xf8rgen</Author></TrainingCenterDatabase>")
            << "its text is not valid UTF-8 (line 3)";
    // The bad byte stands in a comment before the root element, at a point where the kind of file
    // is not yet known. The XML declaration is enough to report the encoding and not an unknown
    // format.
    QTest::newRow("UTF-8 broken before the root")
            << "latin.gpx" << QByteArray("<?xml version=\"1.0\"?>\n<!-- \xe6 -->\n<gpx/>")
            << "its text is not valid UTF-8 (line 2)";
    // XML without a declaration or a byte order mark is UTF-8, and the byte 0xFF occurs nowhere in
    // valid UTF-8.
    QTest::newRow("UTF-8 broken, no declaration")
            << "latin.gpx" << QByteArray("<gpx>\n<name>\xff</name></gpx>")
            << "its text is not valid UTF-8 (line 2)";
    // The declaration can be read as plain ASCII, but what it says then governs the text, so the
    // message names UTF-16.
    QTest::newRow("declared UTF-16, written in UTF-8")
            << "wrong.gpx" << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><gpx/>")
            << "its text is not valid UTF-16 (line 1)";
    QTest::newRow("US-ASCII with a byte above 127")
            << "ascii.gpx"
            << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<gpx><name>\xe6"
                          "</name></gpx>")
            << "its text is not valid US-ASCII (line 2)";
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // After the byte order mark and "<gpx>" comes the unit 0xDC00, the second half of a pair
    // without its first.
    QTest::newRow("UTF-16 with a lone low surrogate")
            << "lone.gpx" << QByteArray("\xff\xfe<\0g\0p\0x\0>\0\x00\xdc<\0/\0g\0p\0x\0>\0", 26)
            << "its text is not valid UTF-16 (line 1)";
    QTest::newRow("an encoding no converter knows")
            << "klingon.gpx" << QByteArray("<?xml version=\"1.0\" encoding=\"x-klingon\"?>\n<gpx/>")
            << "it is written in the encoding 'x-klingon', which Stridemark cannot read";
    // A known name is refused in the same words as an unknown one, quoted as the declaration
    // spells it.
    QTest::newRow("a multibyte encoding")
            << "sjis.gpx" << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<gpx/>")
            << "it is written in the encoding 'Shift_JIS', which Stridemark cannot read";
    // It begins with 0xFF like a little-endian UTF-16 byte order mark, but the next byte is not
    // 0xFE, so it must not be taken for badly encoded text.
    QTest::newRow("a picture is no XML")
            << "photo.gpx" << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11)
            << "it is neither a FIT, a TCX nor a GPX file";

    // No entity is ever declared in a watch file: none is expanded, none fetched.
    QTest::newRow("entity bomb")
            << "bomb.gpx"
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n<gpx>&c;</gpx>")
            << "it declares XML entities, which a watch file never does (line 3)";
    // The entity is declared in the document itself, and the declaration alone is enough for the
    // refusal, whatever it points to.
    QTest::newRow("external entity")
            << "passwd.tcx"
            << QByteArray("<!DOCTYPE TrainingCenterDatabase [<!ENTITY p SYSTEM \"/etc/passwd\">]>"
                          "<TrainingCenterDatabase>&p;</TrainingCenterDatabase>")
            << "it declares XML entities, which a watch file never does (line 1)";
}

void TestWatchFile::unreadableFilesAreNamedWithTheReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, name, content);
    // The message holds the bare file name and not the temporary folder. Both values go to one
    // arg() call, which fills the places in one pass, so a percent sign in a reason is not taken
    // for another place.
    QCOMPARE(readError(path),
             QStringLiteral("'%1' is not a watch file Stridemark can read: %2").arg(name, reason));
}

void TestWatchFile::largeFilesGiveAResultOrAnError()
{
    QTemporaryDir dir;
    // A file that cannot be opened gives another message, with the full path. A folder counts as
    // one, since it cannot be opened for reading as a file.
    QCOMPARE(readError(dir.filePath(QStringLiteral("missing.fit"))),
             QStringLiteral("Cannot open file ") + dir.filePath(QStringLiteral("missing.fit")));
    QCOMPARE(readError(dir.path()), QStringLiteral("Cannot open file ") + dir.path());

    // 50 MB of records, a timestamp and a distance each: one lap per kilometre.
    {
        FitWriter w;
        w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}});
        QByteArray records;
        // A record takes 9 bytes, one for the header and four for each field, so 50 MB hold
        // 5825422 of them.
        const int count = (50 << 20) / 9;
        records.reserve(count * 9);
        for (int i = 0; i < count; ++i) {
            // One second and 10 cm a record. The bytes are copied in the machine's own order,
            // which has to be the order FitWriter declares, and the header byte 0 refers to the
            // definition above.
            const std::uint32_t values[2] = {std::uint32_t(1000000 + i), std::uint32_t(i * 10)};
            records.append(char(0));
            records.append(reinterpret_cast<const char *>(values), 8);
        }
        w.raw(records);
        const LapEnds ends = watchfile::read(writeTemp(dir, QStringLiteral("big.fit"), w.file()),
                                             kKm, english());
        // 10000 steps of 10 cm make a kilometre, so 5825421 steps give 582 whole ones and a rest,
        // 583 ends. The whole run takes some 67 days, which passes because the limit of 7 days
        // holds for a lap and a step, not for the total.
        QCOMPARE(ends.size(), size_t((count - 1) / 10000) + 1);
        QCOMPARE(ends.back().seconds, double(count - 1));
    }
    // 50 MB that only begin like a FIT file.
    {
        QByteArray data = FitWriter().file().left(14);
        data.append(QByteArray(50 << 20, '\x41'));
        // Bytes 4 to 7 of the header give the size of the data. It is far more than the 50 MB
        // present, so the file has to be reported as cut short without trusting that number.
        data[4] = data[5] = data[6] = data[7] = char(0xFF); // claims 4 GB
        data[12] = data[13] = 0; // no header CRC
        QCOMPARE(readError(writeTemp(dir, QStringLiteral("noise.fit"), data)),
                 QStringLiteral("'noise.fit' is not a watch file Stridemark can read: "
                                "the file is cut short"));
    }
    // A GPX track of a million points, a tenth of a second and 0.0000009 degrees apart.
    {
        const QString path = dir.filePath(QStringLiteral("million.gpx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<gpx><trk><trkseg>\n");
        QByteArray line;
        for (int i = 0; i < 1000000; ++i) {
            // Ten points share a second. The last is at 99999.9 s, almost 28 hours, so the track
            // runs past midnight and the day goes from 12 to 13 through s / 86400.
            const int s = i / 10;
            line = "<trkpt lat=\"" + QByteArray::number(10 + i * 0.0000009, 'f', 7)
                    + "\" lon=\"20.0\"><time>2024-05-" + QByteArray::number(12 + s / 86400) + "T"
                    + QByteArray::number(s / 3600 % 24).rightJustified(2, '0') + ":"
                    + QByteArray::number(s / 60 % 60).rightJustified(2, '0') + ":"
                    + QByteArray::number(s % 60).rightJustified(2, '0') + "."
                    + QByteArray::number(i % 10) + "00Z</time></trkpt>\n";
            file.write(line);
        }
        file.write("</trkseg></trk></gpx>\n");
        // Closing writes out what QFile still holds in its buffer; without it read() could find
        // the track without its end.
        file.close();
        const LapEnds ends = watchfile::read(path, kKm, english());
        const double metres = 999999 * 6371008.8 * 0.0000009 * 3.14159265358979323846 / 180;
        // The track is about 100075 m long, which gives 100 whole kilometres and a rest, 101 ends.
        QCOMPARE(ends.size(), size_t(std::floor(metres / kKm)) + 1);
        QVERIFY(std::fabs(ends.back().metres - metres) < 0.01);
        QVERIFY(std::fabs(ends.back().seconds - 99999.9) < 1e-6);
    }
}

void TestWatchFile::tooManyLapsAreRefused()
{
    FitWriter w;
    w.define(0, 19, {{8, 4, kUint32}, {9, 4, kUint32}});
    // The loop runs to kMaxLaps inclusive, one lap above the limit. Each is 1 s and 1 m long, so
    // nothing but their number can be refused. The message below has the limit written out and
    // must change with the constant.
    for (int i = 0; i <= lapends::kMaxLaps; ++i)
        w.data(0, {1000, 100});
    QTemporaryDir dir;
    QCOMPARE(readError(writeTemp(dir, QStringLiteral("laps.fit"), w.file())),
             QStringLiteral("'laps.fit' is not a watch file Stridemark can read: it holds more "
                            "than 10000 laps"));
}

void TestWatchFile::valuesAtTheirBoundsAreRead()
{
    QTemporaryDir dir;
    // 604800 s is exactly 7 days and 1000000 m exactly 1000 km, so both limits are inclusive. The
    // second lap of 0 s and 0 m is accepted too, because another lap in the file has time and
    // distance.
    const LapEnds laps = watchfile::read(
            writeTemp(dir, QStringLiteral("week.tcx"), tcx({{"604800", "1000000"}, {"0", "0"}})),
            kKm, english());
    QCOMPARE(laps.size(), size_t(2));
    QCOMPARE(laps[0].seconds, 604800.0);
    QCOMPARE(laps[0].metres, 1e6);
    // A lap of zero adds nothing, so its end lies at the same time as the one before it.
    QCOMPARE(laps[1].seconds, 604800.0);

    // Latitude 90 and longitudes -180 and 180 are the outermost values allowed, and the points are
    // exactly 7 days apart. The two longitudes are the same meridian, so only the 0.005 degrees of
    // latitude count, about 556 m.
    const LapEnds points =
            watchfile::read(writeTemp(dir, QStringLiteral("poles.gpx"),
                                      gpx({{"90", "-180", "2024-05-12T07:30:00Z"},
                                           {"89.995", "180", "2024-05-19T07:30:00Z"}})),
                            kKm, english());
    QCOMPARE(points.size(), size_t(1));
    QCOMPARE(points.back().seconds, 604800.0);
    QVERIFY(std::fabs(points.back().metres - 6371008.8 * 0.005 * 3.14159265358979323846 / 180)
            < 1e-6);
}

void TestWatchFile::encodingsQtConvertsAreRead_data()
{
    QTest::addColumn<QByteArray>("content");
    // The name holds two letters beyond ASCII which these encodings store as different bytes, so a
    // file read with the wrong one, or refused for them, would show.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                        "<TrainingCenterDatabase>"
                                        "<Author>J\u00f8rgen \u20ac</Author>"
                                        "<Lap><TotalTimeSeconds>300</TotalTimeSeconds>"
                                        "<DistanceMeters>1000</DistanceMeters></Lap>"
                                        "</TrainingCenterDatabase>");
    for (const char *name : {"windows-1252", "ISO-8859-15", "UTF-8"}) {
        // The text is encoded in the same encoding its declaration names, so the reader can rely
        // on the declaration.
        QStringEncoder encode(name);
        QTest::newRow(name) << QByteArray(encode(text.arg(QLatin1String(name))));
    }
    QStringEncoder utf16le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16LE with a byte-order mark")
            << QByteArray(utf16le(text.arg(QLatin1String("UTF-16"))));
    // No byte order mark is asked for, and the declaration says only "UTF-16", so the byte order
    // has to be found from the first bytes of the text.
    QStringEncoder utf16be(QStringEncoder::Utf16BE);
    QTest::newRow("UTF-16BE") << QByteArray(utf16be(text.arg(QLatin1String("UTF-16"))));
}

void TestWatchFile::encodingsQtConvertsAreRead()
{
    QFETCH(QByteArray, content);
    // The buffer works directly on content, which therefore has to outlive it.
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const LapEnds ends = watchfile::readXml(buffer, kKm, QStringLiteral("run.tcx"), english());
    QCOMPARE(ends.size(), size_t(1));
    QCOMPARE(ends[0].seconds, 300.0);
    QCOMPARE(ends[0].metres, 1000.0);
}

void TestWatchFile::anExternalDtdIsNeverRead()
{
    // Were the DTD read, its entity would add a second lap.
    QTemporaryDir dir;
    writeTemp(dir, QStringLiteral("laps.dtd"),
              "<!ENTITY lap \"<Lap><TotalTimeSeconds>60</TotalTimeSeconds></Lap>\">");
    // Unlike the rows with entities declared in the document, this one only names an outer DTD and
    // uses an entity from it. The path goes in as an encoded file URL, so that a reader which did
    // load DTDs would find the file.
    const QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE TrainingCenterDatabase SYSTEM \""
            + QUrl::fromLocalFile(dir.filePath(QStringLiteral("laps.dtd"))).toEncoded()
            + "\">\n<TrainingCenterDatabase><Lap><TotalTimeSeconds>300</TotalTimeSeconds>"
              "<DistanceMeters>1000</DistanceMeters></Lap>&lap;</TrainingCenterDatabase>";
    const LapEnds ends =
            watchfile::read(writeTemp(dir, QStringLiteral("run.tcx"), doc), kKm, english());
    // The file is read without an error although the entity stays unknown; the reference adds
    // nothing, and the one lap written out is all there is.
    QCOMPARE(ends.size(), size_t(1));
    QCOMPARE(ends[0].seconds, 300.0);
}

namespace {

// "<gpx>" and then blanks without end, as a pipe or a hostile device would give them.
class EndlessDevice final : public QIODevice
{
public:
    // A sequential device has no size to ask for beforehand, so the limit can only be kept by
    // counting the bytes as they come.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        // The view leaves out the closing zero of the literal, so its size is 5.
        const QByteArrayView start("<gpx>");
        qint64 at = 0;
        // m_given carries on from call to call, so the start comes out whole even when it is asked
        // for in pieces: a read of 3 bytes gives "<gp", and one of 10 after it gives "x>" and 8
        // blanks, which leaves m_given at 13.
        for (; at < size && m_given < start.size(); ++at, ++m_given)
            data[at] = start[m_given];
        std::memset(data + at, ' ', size_t(size - at));
        m_given += size - at;
        // Each request is filled completely, so the reader sees neither an end nor an error and
        // has to stop by itself.
        return size;
    }
    // QIODevice requires this function; -1 reports that writing fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qsizetype m_given = 0;
};

} // namespace

void TestWatchFile::anEndlessStreamIsCutAtTheLimit()
{
    EndlessDevice device;
    QVERIFY(device.open(QIODevice::ReadOnly));
    // If the limit were missing, readXml() would go on reading blanks and this test would not come
    // to an end.
    try {
        watchfile::readXml(device, kKm, QStringLiteral("pipe.gpx"), english());
        // Reached only if readXml() returns; QFAIL records the failure and leaves the function.
        QFAIL("no error");
    } catch (const UserError &error) {
        QCOMPARE(error.text(),
                 QStringLiteral("'pipe.gpx' is not a watch file Stridemark can read: it is "
                                "larger than 256 MB"));
    }
}

// Makes a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// include after it brings in the moc code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestWatchFile)
#include "tst_watchfile.moc"
