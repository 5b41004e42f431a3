// The FIT decoder against the reading of Garmin's own decoder of the same files, and against
// damaged and hostile data.
#include "import/fitdecoder.h"
#include "importfixtures.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace importfixtures;

namespace {

// Runs fit::decode over the watch fixtures and over byte strings built with FitWriter. Collected
// is the sink: it keeps laps, sessions, records and timer events in the order they arrive, for
// comparison with the SDK's reading in the .expected.json files. Where decoding must fail,
// failure() turns the thrown error into its reason, which a table row can hold. The last tests set
// the two fast CRC functions against the byte-wise one, which is itself checked against a known
// value first.
struct Collected final : fit::Sink
{
    // With false, wantsRecords() tells the decoder to pass records over. record() would still
    // store one that came, which is how the test notices.
    explicit Collected(bool wanted = true) : withRecords(wanted) { }
    bool wantsRecords() const override { return withRecords; }
    bool withRecords;
    std::vector<fit::Lap> laps;
    std::vector<fit::Lap> sessions;
    std::vector<fit::Record> records;
    std::vector<fit::TimerEvent> timerEvents;
    void lap(const fit::Lap &l) override { laps.push_back(l); }
    void session(const fit::Lap &s) override { sessions.push_back(s); }
    void record(const fit::Record &r) override { records.push_back(r); }
    void timerEvent(const fit::TimerEvent &e) override { timerEvents.push_back(e); }
};

// Null in the JSON must be NaN here. Otherwise the tolerance is relative, with a floor of 1e-9 for
// values below 1: for 42195 m it is about 0.00004 m. A NaN of ours against a number fails, since
// comparisons with NaN are false.
bool same(double ours, const QJsonValue &sdk)
{
    if (sdk.isNull())
        return std::isnan(ours);
    return std::fabs(ours - sdk.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(ours));
}

// A lap's or session's start time against the SDK's (null where it has none).
bool sameStart(const fit::Lap &ours, const QJsonValue &sdk)
{
    if (sdk.isNull())
        return !ours.hasStartTime;
    // A double holds each 32-bit integer exactly, so the way through JSON loses nothing and the
    // times can be compared with ==.
    return ours.hasStartTime && ours.startTime == std::uint32_t(sdk.toDouble());
}

// The profile's sport enum by the SDK's name for it.
int sportNumber(const QJsonValue &sdk)
{
    // -1 stands for no sport. A name not mapped below gives -2 instead, so that it cannot pass for
    // a missing one.
    if (sdk.isNull())
        return -1;
    const QString name = sdk.toString();
    return name == QLatin1String("running") ? 1 : name == QLatin1String("cycling") ? 2 : -2;
}

// Base names, to which the tests add .fit and .expected.json. A name added here runs through both
// table-driven tests that decode whole files, so it must decode to the end without an error.
const char *const kReadableFixtures[] = {
        "laps-only",  "records-only",          "paused",    "developer-field",
        "big-endian", "compressed-timestamps", "marathon",  "overlapping-laps",
        "long-pause", "long-pause-records",    "empty-lap", "treadmill"};

fit::DecodeError::Reason failure(const QByteArray &data)
{
    Collected sink;
    try {
        fit::decode(data, sink);
    } catch (const fit::DecodeError &error) {
        return error.reason();
    }
    // qFail marks the test as failed but does not leave the function, so a value must still be
    // returned. A row that expects NotFit fails all the same, because the failure is already
    // recorded.
    QTest::qFail("decoded without an error", __FILE__, __LINE__);
    return fit::DecodeError::NotFit;
}

} // namespace

class TestFitDecoder : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheSdkDoes_data();
    void readsAsTheSdkDoes();
    void recordsPassedOverLeaveTheRest_data();
    void recordsPassedOverLeaveTheRest();
    void aChainedFileCutShortEndsTheData();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void definitionsInBothByteOrdersInOneFile();
    void hostileHeadersAndDefinitions_data();
    void hostileHeadersAndDefinitions();
    void crcOfKnownData();
    void fastCrcsAreTheBytewiseCrc_data();
    void fastCrcsAreTheBytewiseCrc();
};

void TestFitDecoder::readsAsTheSdkDoes_data()
{
    QTest::addColumn<QString>("fixture");
    for (const char *name : kReadableFixtures)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestFitDecoder::readsAsTheSdkDoes()
{
    QFETCH(QString, fixture);
    const QJsonObject sdk = expected(fixture);
    // A fixture whose JSON cannot be read gives an empty object, and a missing value reads as
    // false. The test then stops here and does not go on to compare nothing with nothing.
    QVERIFY(sdk.value(QStringLiteral("integrity")).toBool());
    QVERIFY(sdk.value(QStringLiteral("errors")).toArray().isEmpty());
    Collected ours;
    fit::decode(readAll(watchPath(fixture + QStringLiteral(".fit"))), ours);

    const QJsonArray laps = sdk.value(QStringLiteral("laps")).toArray();
    // The counts come first: QCOMPARE leaves the function when they differ, so the loop cannot
    // index past the laps decoded.
    QCOMPARE(qsizetype(ours.laps.size()), laps.size());
    for (qsizetype i = 0; i < laps.size(); ++i) {
        const QJsonObject lap = laps.at(i).toObject();
        QVERIFY2(same(ours.laps[size_t(i)].timerSeconds, lap.value("totalTimerTime")),
                 qPrintable(QString::number(i)));
        // The index of the lap is the failure message, as the row name tells just the file.
        QVERIFY2(same(ours.laps[size_t(i)].metres, lap.value("totalDistance")),
                 qPrintable(QString::number(i)));
        QVERIFY2(same(ours.laps[size_t(i)].elapsedSeconds, lap.value("totalElapsedTime")),
                 qPrintable(QString::number(i)));
        QVERIFY2(sameStart(ours.laps[size_t(i)], lap.value("startTime")),
                 qPrintable(QString::number(i)));
    }
    const QJsonArray sessions = sdk.value(QStringLiteral("sessions")).toArray();
    QCOMPARE(qsizetype(ours.sessions.size()), sessions.size());
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        const QJsonObject s = sessions.at(i).toObject();
        QVERIFY(same(ours.sessions[size_t(i)].timerSeconds, s.value("totalTimerTime")));
        QVERIFY(same(ours.sessions[size_t(i)].metres, s.value("totalDistance")));
        QVERIFY(same(ours.sessions[size_t(i)].elapsedSeconds, s.value("totalElapsedTime")));
        QVERIFY(sameStart(ours.sessions[size_t(i)], s.value("startTime")));
        // The decoder gives the profile's number and the JSON the SDK's name, so the name is
        // mapped to the number first.
        QCOMPARE(ours.sessions[size_t(i)].sport, sportNumber(s.value("sport")));
    }

    // The total is checked against recordCount and not against the length of the records array.
    // The loop below then compares as many records as the array lists, from the first on.
    QCOMPARE(qsizetype(ours.records.size()), sdk.value(QStringLiteral("recordCount")).toInt());
    const QJsonArray records = sdk.value(QStringLiteral("records")).toArray();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonArray r = records.at(i).toArray();
        const fit::Record &mine = ours.records[size_t(i)];
        // A record in the JSON is an array and not an object: the time at index 0, the distance at
        // index 1.
        QVERIFY2(mine.hasTimestamp && mine.timestamp == std::uint32_t(r.at(0).toDouble()),
                 qPrintable(QString::number(i)));
        QVERIFY2(same(mine.metres, r.at(1)), qPrintable(QString::number(i)));
    }

    const QJsonArray events = sdk.value(QStringLiteral("timerEvents")).toArray();
    QCOMPARE(qsizetype(ours.timerEvents.size()), events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events.at(i).toObject();
        QCOMPARE(ours.timerEvents[size_t(i)].timestamp,
                 std::uint32_t(e.value("timestamp").toDouble()));
        // An event is a start or it is not, so each other event type in the JSON must come out as
        // false.
        QCOMPARE(ours.timerEvents[size_t(i)].start,
                 e.value("eventType").toString() == QLatin1String("start"));
    }
}

void TestFitDecoder::recordsPassedOverLeaveTheRest_data()
{
    // The rows are the same on purpose: a file that decodes in full must also decode with its
    // records passed over.
    readsAsTheSdkDoes_data();
}

void TestFitDecoder::recordsPassedOverLeaveTheRest()
{
    // A sink that wants no records gets the same laps, sessions and timer events (the compressed
    // timestamps after a record still need its time) and no record.
    QFETCH(QString, fixture);
    const QByteArray data = readAll(watchPath(fixture + QStringLiteral(".fit")));
    Collected all;
    Collected summary(false);
    // Both runs decode the same bytes, so any difference between the sinks comes from
    // wantsRecords() alone.
    QCOMPARE(fit::decode(data, all), fit::Ending::Complete);
    QCOMPARE(fit::decode(data, summary), fit::Ending::Complete);
    QVERIFY(summary.records.empty());
    // Equal sizes are established before the loops, which index both sinks with the same i.
    QCOMPARE(summary.laps.size(), all.laps.size());
    QCOMPARE(summary.sessions.size(), all.sessions.size());
    QCOMPARE(summary.timerEvents.size(), all.timerEvents.size());
    for (size_t i = 0; i < all.sessions.size(); ++i) {
        QCOMPARE(summary.sessions[i].startTime, all.sessions[i].startTime);
        QCOMPARE(summary.sessions[i].metres, all.sessions[i].metres);
    }
    for (size_t i = 0; i < all.timerEvents.size(); ++i)
        QCOMPARE(summary.timerEvents[i].timestamp, all.timerEvents[i].timestamp);
}

void TestFitDecoder::aChainedFileCutShortEndsTheData()
{
    // The laps of the complete file reach the sink; the cut-short one after it is passed over.
    Collected ours;
    // The cut-short part is told through the return value and not by an exception, so the caller
    // keeps what the sink already has.
    QCOMPARE(fit::decode(readAll(watchPath(QStringLiteral("chained-cut-short.fit"))), ours),
             fit::Ending::RestCutShort);
    // Five laps and one session are the complete file's content. More would mean that something of
    // the cut-short file got through.
    QCOMPARE(ours.laps.size(), size_t(5));
    QCOMPARE(ours.sessions.size(), size_t(1));
    QVERIFY(ours.records.empty());
    // Damaged rather than cut short, a later file is still an error.
    const QByteArray laps = readAll(watchPath(QStringLiteral("laps-only.fit")));
    // One whole file after another is a valid chain. The last byte belongs to the second file's
    // CRC, and an XOR with a value other than zero is sure to change it, so the first file stays
    // whole and just the later one is damaged.
    QByteArray damaged = laps + laps;
    damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x5a);
    QCOMPARE(int(failure(damaged)), int(fit::DecodeError::BadChecksum));
}

void TestFitDecoder::damagedFilesAreRefused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("reason");
    QTest::newRow("corrupt CRC") << "corrupt-crc" << int(fit::DecodeError::BadChecksum);
    QTest::newRow("truncated") << "truncated" << int(fit::DecodeError::Truncated);
}

void TestFitDecoder::damagedFilesAreRefused()
{
    QFETCH(QString, fixture);
    QFETCH(int, reason);
    // The SDK finds them damaged too.
    QVERIFY(!expected(fixture).value(QStringLiteral("integrity")).toBool());
    // The reasons travel as int, in the table and here, so a failure prints two numbers.
    QCOMPARE(int(failure(readAll(watchPath(fixture + QStringLiteral(".fit"))))), reason);
}

void TestFitDecoder::definitionsInBothByteOrdersInOneFile()
{
    // The same local type redefined in the other byte order, a developer field between.
    FitWriter w;
    // Big-endian. Field 253 comes back as the timestamp and field 5 as the distance in hundredths
    // of a metre: 12345 becomes 123.45.
    w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}}, true);
    w.data(0, {1000, 12345});
    w.raw(QByteArray::fromHex("60000014000205048603010201000201")); // dev flag, LE, 2 + 1 dev
    // The data message for that second definition: 39 30 00 00 is 0x3039, again 12345, now with
    // the low byte first. Then come the one-byte field and two developer bytes, which have to be
    // stepped over. Read in the old byte order the distance would be far off.
    w.raw(QByteArray::fromHex("00") + QByteArray::fromHex("39300000") + QByteArray::fromHex("07")
          + QByteArray::fromHex("aabb"));
    Collected ours;
    fit::decode(w.file(), ours);
    QCOMPARE(ours.records.size(), size_t(2));
    QCOMPARE(ours.records[0].timestamp, 1000u);
    QCOMPARE(ours.records[0].metres, 123.45);
    QCOMPARE(ours.records[1].metres, 123.45);
    // The new definition has no field 253, so the time of the first record must not linger in the
    // second.
    QVERIFY(!ours.records[1].hasTimestamp);
}

void TestFitDecoder::hostileHeadersAndDefinitions_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("reason");

    QTest::newRow("empty") << QByteArray() << int(fit::DecodeError::NotFit);
    QTest::newRow("text") << QByteArray("<?xml version=\"1.0\"?><gpx/>")
                          << int(fit::DecodeError::NotFit);
    {
        FitWriter w;
        w.define(0, 20, {{253, 4, kUint32}});
        w.data(0, {1});
        // file() works out the header CRC after it has put in the claimed size, so the header is
        // consistent and the claim itself is what fails. The data really there is 14 bytes: 9 of
        // definition and 5 of message.
        QTest::newRow("data size claimed 4 GB")
                << w.file(0xFFFFFFFF) << int(fit::DecodeError::Truncated);
    }
    {
        // 255 fields of 255 bytes each: a data message of 65 kB, of which the file has 10.
        FitWriter w;
        // Field count and field size are single bytes, so this is the largest message that plain
        // fields can ask for: 255 * 255 = 65025 bytes. The message is written with raw(), since
        // data() would write the fields at full size.
        w.define(0, 20, std::vector<FitWriter::Field>(255, {7, 255, kByte}));
        w.raw(QByteArray(1, 0) + QByteArray(10, 'x'));
        QTest::newRow("huge claimed field sizes") << w.file() << int(fit::DecodeError::Truncated);
    }
    {
        FitWriter w;
        // The definition stops right after its developer field count, so the end of the data must
        // be watched inside definitions as well as inside messages.
        w.raw(QByteArray::fromHex("600000140001020486ff")); // 255 developer fields, none there
        QTest::newRow("developer fields past the end")
                << w.file() << int(fit::DecodeError::Truncated);
    }
    {
        FitWriter w;
        // The header byte 0x03 names local type 3, which nothing has defined, so the length of the
        // message cannot be known.
        w.raw(QByteArray::fromHex("0312345678"));
        QTest::newRow("data with no definition") << w.file() << int(fit::DecodeError::BadStructure);
    }
    {
        FitWriter w;
        w.define(0, 20, {{5, 4, kUint32}});
        // The top bit of 0x85 marks a compressed timestamp header and its low five bits are an
        // offset, here 5. The offset counts from an earlier full timestamp, and the definition
        // above has no timestamp field to supply one.
        w.raw(QByteArray::fromHex("8501000000"));
        QTest::newRow("compressed time with none before")
                << w.file() << int(fit::DecodeError::BadStructure);
    }
    {
        // Without messages the file is a 14-byte header and a 2-byte file CRC. Byte 12 is the low
        // byte of the header's own CRC, so one flipped bit there breaks it.
        QByteArray data = FitWriter().file();
        data[12] = char(data[12] ^ 1);
        QTest::newRow("header CRC") << data << int(fit::DecodeError::BadChecksum);
    }
}

void TestFitDecoder::hostileHeadersAndDefinitions()
{
    QFETCH(QByteArray, data);
    QFETCH(int, reason);
    QCOMPARE(int(failure(data)), reason);
}

void TestFitDecoder::crcOfKnownData()
{
    // The FIT CRC is CRC-16/ARC, whose check value over "123456789" is 0xBB3D.
    QCOMPARE(fit::crc16(QByteArrayView("123456789")), std::uint16_t(0xBB3D));
    QCOMPARE(fit::crc16Tables(QByteArrayView("123456789")), std::uint16_t(0xBB3D));
    // The byte-wise version is the reference for the next test, so it has to be pinned to the
    // known value itself.
    QCOMPARE(fit::crc16Bytewise(QByteArrayView("123456789")), std::uint16_t(0xBB3D));
}

void TestFitDecoder::fastCrcsAreTheBytewiseCrc_data()
{
    QTest::addColumn<QByteArray>("data");
    for (const char *name : {"laps-only", "records-only", "paused", "developer-field", "big-endian",
                             "compressed-timestamps", "marathon", "corrupt-crc", "truncated"})
        QTest::newRow(name) << readAll(
                watchPath(QString::fromLatin1(name) + QStringLiteral(".fit")));
    // Random bytes of lengths around every step of either CRC: whole 8-byte steps and the bytes
    // left over, the four table streams of long data with their uneven remainders, and the
    // folding's 64-byte start, 64-byte steps, 16-byte steps and the bytes after them.
    QRandomGenerator random(20240512);
    // For example 127 is the 64-byte start, three 16-byte steps and 15 bytes left over, while 128
    // is the start and one whole 64-byte step. The generator's seed is fixed, so a failing length
    // fails with the same bytes on the next run.
    for (qsizetype size : {0,  1,  7,   8,   9,   15,   16,   17,   63,   64,        65,
                           79, 80, 127, 128, 129, 4095, 4096, 4097, 4127, 65536 + 5, 1733251}) {
        // The bytes are left unset because the loop below writes each of them.
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        QTest::newRow(qPrintable(QStringLiteral("random, %1 bytes").arg(size))) << bytes;
    }
    QTest::newRow("all ones") << QByteArray(10000, '\xff');
    // From a start of 0 the CRC of zeros stays 0 whatever the length. It is the other start values
    // in the test that make this row tell something.
    QTest::newRow("all zeros") << QByteArray(10000, '\0');
}

void TestFitDecoder::fastCrcsAreTheBytewiseCrc()
{
    QFETCH(QByteArray, data);
    // crc16 folds by carry-less multiplication where the processor has it; crc16Tables is the
    // table-driven one it otherwise falls back on. Both are the byte-wise CRC.
    using Crc = std::uint16_t (*)(QByteArrayView, std::uint16_t);
    // Default arguments do not pass through a function pointer, so the start value is written out
    // in each call of crc.
    for (const Crc crc : {Crc(fit::crc16), Crc(fit::crc16Tables)}) {
        QCOMPARE(crc(data, 0), fit::crc16Bytewise(data));
        // From any start value, at any alignment, and carried on from one part to the next.
        for (std::uint16_t start :
             {std::uint16_t(0x0001), std::uint16_t(0xBB3D), std::uint16_t(0xFFFF)})
            QCOMPARE(crc(data, start), fit::crc16Bytewise(data, start));
        // Skips of 1 to 15 bytes, with the unsliced data above, cover each offset within 16 bytes.
        // The second condition keeps sliced() in range: one byte of data gives an empty rest, and
        // empty data runs no pass.
        for (qsizetype skip = 1; skip < 16 && skip <= data.size(); ++skip) {
            const QByteArrayView rest = QByteArrayView(data).sliced(skip);
            QCOMPARE(crc(rest, 0), fit::crc16Bytewise(rest));
        }
        // The CRC of the first half is the start value for the second. An odd length splits
        // unevenly, 17 into 8 and 9, so the join also falls at places that are no multiple of 8.
        const qsizetype half = data.size() / 2;
        QCOMPARE(crc(QByteArrayView(data).sliced(half), crc(QByteArrayView(data).first(half), 0)),
                 fit::crc16Bytewise(data));
    }
}

QTEST_GUILESS_MAIN(TestFitDecoder)
#include "tst_fitdecoder.moc"
