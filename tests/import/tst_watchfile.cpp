// Lap ends from watch files: laps where the file has them, else cuts at whole kilometres or
// miles along the samples; and the messages and limits for files that cannot be read.
#include "import/lapends.h"
#include "import/watchfile.h"
#include "importfixtures.h"
#include "split/usererror.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace importfixtures;
using lapends::LapEnds;

namespace {

constexpr double kKm = 1000;
constexpr double kMile = 1609;

QString readError(const QString &path, double split = kKm)
{
    try {
        watchfile::read(path, split, english());
    } catch (const UserError &error) {
        return error.text();
    }
    return QStringLiteral("(no error)");
}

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

} // namespace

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
    void unreadableFilesAreNamedWithTheReason_data();
    void unreadableFilesAreNamedWithTheReason();
    void largeFilesGiveAResultOrAnError();
    void tooManyLapsAreRefused();
};

void TestWatchFile::lapMessagesGiveTheLaps_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("laps only") << "laps-only";
    QTest::newRow("big-endian") << "big-endian";
    QTest::newRow("marathon") << "marathon";
}

void TestWatchFile::lapMessagesGiveTheLaps()
{
    QFETCH(QString, fixture);
    const LapEnds ends =
            watchfile::read(watchPath(fixture + QStringLiteral(".fit")), kKm, english());
    const QJsonArray laps = expected(fixture).value(QStringLiteral("laps")).toArray();
    QCOMPARE(qsizetype(ends.size()), laps.size());
    double seconds = 0;
    double metres = 0;
    for (qsizetype i = 0; i < laps.size(); ++i) {
        seconds += laps.at(i)[QStringLiteral("totalTimerTime")].toDouble();
        metres += laps.at(i)[QStringLiteral("totalDistance")].toDouble();
        QCOMPARE(ends[size_t(i)].seconds, seconds);
        QCOMPARE(ends[size_t(i)].metres, metres);
    }
    // The laps add up to the watch's own total of the session, where the file has one.
    const QJsonArray sessions = expected(fixture).value(QStringLiteral("sessions")).toArray();
    if (!sessions.isEmpty()) {
        QCOMPARE(std::round(ends.back().seconds),
                 std::round(sessions.at(0)[QStringLiteral("totalTimerTime")].toDouble()));
        QVERIFY(std::fabs(ends.back().metres
                          - sessions.at(0)[QStringLiteral("totalDistance")].toDouble())
                < 0.01);
    }
}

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
    const double start = r.first()[0].toDouble();
    const double lastDistance = r.last()[1].toDouble();
    QCOMPARE(ends.size(), size_t(std::floor(lastDistance / split)) + 1);
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        QCOMPARE(ends[i].metres, split * double(i + 1));
        // The time of a mark lies between the samples on either side of it.
        qsizetype after = 0;
        while (r.at(after)[1].toDouble() < ends[i].metres)
            ++after;
        QVERIFY(ends[i].seconds <= r.at(after)[0].toDouble() - start);
        QVERIFY(ends[i].seconds >= r.at(after - 1)[0].toDouble() - start);
    }
    QCOMPARE(ends.back().seconds, r.last()[0].toDouble() - start);
    QCOMPARE(ends.back().metres, lastDistance);
}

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
    QCOMPARE(ends.size(), size_t(5));
}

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
    QCOMPARE(ends.size(), size_t(3));
    QCOMPARE(ends[0].metres, 1000.0);
    QVERIFY(std::fabs(ends[0].seconds - 30 * 1000 / step) < 1e-6);
    QCOMPARE(ends[1].metres, 2000.0);
    QVERIFY(std::fabs(ends[2].metres - 25 * step) < 1e-6);
    QCOMPARE(ends[2].seconds, 750.0);
}

void TestWatchFile::gpxTimesInEveryIsoForm_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<double>("seconds");
    QTest::newRow("UTC") << "2024-05-12T07:30:00Z"
                         << "2024-05-12T07:31:30Z" << 90.0;
    QTest::newRow("fractions") << "2024-05-12T07:30:00.750Z"
                               << "2024-05-12T07:31:30.25Z" << 89.5;
    QTest::newRow("offset") << "2024-05-12T07:30:00Z"
                            << "2024-05-12T09:31:00+02:00" << 60.0;
    QTest::newRow("new year") << "2023-12-31T23:59:59Z"
                              << "2024-01-01T00:00:01Z" << 2.0;
    QTest::newRow("leap day") << "2024-02-28T23:00:00Z"
                              << "2024-03-01T00:00:00Z" << 90000.0;
    QTest::newRow("no zone: local time") << "2024-05-12T07:30:00"
                                         << "2024-05-12T07:30:42" << 42.0;
}

void TestWatchFile::gpxTimesInEveryIsoForm()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(double, seconds);
    const QByteArray gpx = "<gpx><trk><trkseg><trkpt lat=\"55\" lon=\"12\"><time>"
            + first.toLatin1() + "</time></trkpt><trkpt lat=\"55.001\" lon=\"12\"><time>"
            + last.toLatin1() + "</time></trkpt></trkseg></trk></gpx>";
    QBuffer buffer;
    buffer.setData(gpx);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const LapEnds ends = watchfile::readXml(buffer, kKm, QStringLiteral("t.gpx"), english());
    QCOMPARE(ends.size(), size_t(1));
    QCOMPARE(ends.back().seconds, seconds);
}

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
    QTest::newRow("other XML") << "page.xml" << QByteArray("<html><body/></html>")
                               << "it is neither a FIT, a TCX nor a GPX file";
    QTest::newRow("truncated GPX")
            << "cut.gpx" << QByteArray("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>")
            << "the file is cut short";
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
    QTest::newRow("latitude off the globe")
            << "bad.gpx" << QByteArray("<gpx><trk><trkseg>\n<trkpt lat=\"91\" lon=\"2\"/>")
            << "a number, position or time cannot be read (line 2)";
    FitWriter settings;
    settings.define(0, 0, {{0, 1, kEnum}});
    settings.data(0, {2});
    QTest::newRow("FIT without laps or records")
            << "settings.fit" << settings.file()
            << "it holds no laps and no points with time and distance";
}

void TestWatchFile::unreadableFilesAreNamedWithTheReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, name, content);
    QCOMPARE(readError(path),
             QStringLiteral("'%1' is not a watch file Stridemark can read: %2").arg(name, reason));
}

void TestWatchFile::largeFilesGiveAResultOrAnError()
{
    QTemporaryDir dir;
    QCOMPARE(readError(dir.filePath(QStringLiteral("missing.fit"))),
             QStringLiteral("Cannot open file ") + dir.filePath(QStringLiteral("missing.fit")));
    QCOMPARE(readError(dir.path()), QStringLiteral("Cannot open file ") + dir.path());

    // 50 MB of records, a timestamp and a distance each: one lap per kilometre.
    {
        FitWriter w;
        w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}});
        QByteArray records;
        const int count = (50 << 20) / 9;
        records.reserve(count * 9);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t values[2] = {std::uint32_t(1000000 + i), std::uint32_t(i * 10)};
            records.append(char(0));
            records.append(reinterpret_cast<const char *>(values), 8);
        }
        w.raw(records);
        const LapEnds ends = watchfile::read(writeTemp(dir, QStringLiteral("big.fit"), w.file()),
                                             kKm, english());
        QCOMPARE(ends.size(), size_t((count - 1) / 10000) + 1);
        QCOMPARE(ends.back().seconds, double(count - 1));
    }
    // 50 MB that only begin like a FIT file.
    {
        QByteArray data = FitWriter().file().left(14);
        data.append(QByteArray(50 << 20, '\x41'));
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
        file.close();
        const LapEnds ends = watchfile::read(path, kKm, english());
        const double metres = 999999 * 6371008.8 * 0.0000009 * 3.14159265358979323846 / 180;
        QCOMPARE(ends.size(), size_t(std::floor(metres / kKm)) + 1);
        QVERIFY(std::fabs(ends.back().metres - metres) < 0.01);
        QVERIFY(std::fabs(ends.back().seconds - 99999.9) < 1e-6);
    }
}

void TestWatchFile::tooManyLapsAreRefused()
{
    FitWriter w;
    w.define(0, 19, {{8, 4, kUint32}, {9, 4, kUint32}});
    for (int i = 0; i <= lapends::kMaxLaps; ++i)
        w.data(0, {1000, 100});
    QTemporaryDir dir;
    QCOMPARE(readError(writeTemp(dir, QStringLiteral("laps.fit"), w.file())),
             QStringLiteral("'laps.fit' is not a watch file Stridemark can read: it holds more "
                            "than 10000 laps"));
}

QTEST_GUILESS_MAIN(TestWatchFile)
#include "tst_watchfile.moc"
