// Arbitrary bytes through the FIT decoder and on into the table, as an import would take them.
// The CRCs of data that begins like a FIT file are put right first, so the fuzzer reaches the
// messages instead of stopping at the checksum; the raw data is decoded without the check too.
#include "import/fitdecoder.h"
#include "import/watchfile.h"
#include "importcheck.h"
#include "split/units.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Counting final : fit::Sink
{
    std::size_t messages = 0;
    void lap(const fit::Lap &) override { ++messages; }
    void session(const fit::Lap &) override { ++messages; }
    void record(const fit::Record &r) override
    {
        ++messages;
        check(!(r.latitude > 180.0) && !(r.latitude < -180.0));
    }
    void timerEvent(const fit::TimerEvent &) override { ++messages; }
};

void putCrc(QByteArray &data, qsizetype at, qsizetype length)
{
    if (at < 0 || length < 0 || at + 2 > data.size() || length > at)
        return;
    const std::uint16_t crc = fit::crc16(QByteArrayView(data).first(length));
    data[at] = char(crc & 0xFF);
    data[at + 1] = char(crc >> 8);
}

QByteArray withCrcsPutRight(QByteArray data)
{
    if (!fit::hasFitHeader(data))
        return data;
    const auto *p = reinterpret_cast<const std::uint8_t *>(data.constData());
    const qsizetype headerSize = p[0];
    if (headerSize >= 14)
        putCrc(data, 12, 12);
    const qint64 dataSize =
            qint64(p[4]) | qint64(p[5]) << 8 | qint64(p[6]) << 16 | qint64(p[7]) << 24;
    if (headerSize + dataSize + 2 <= data.size())
        putCrc(data, qsizetype(headerSize + dataSize), qsizetype(headerSize + dataSize));
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray raw =
            QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    Counting counting;
    try {
        fit::decode(raw, counting, fit::CrcCheck::Skip);
    } catch (const fit::DecodeError &) { }
    // Every message takes at least its one header byte.
    check(counting.messages <= size);

    const QByteArray data = withCrcsPutRight(QByteArray(raw.constData(), raw.size()));
    for (double split : {1000.0, 1609.0}) {
        lapends::LapEnds ends;
        try {
            ends = watchfile::readFit(data, split, QStringLiteral("fuzz.fit"),
                                      i18n::lookupIn(i18n::English));
        } catch (const UserError &) {
            continue;
        }
        importcheck::checkEnds(ends);
        // Entering thousands of laps is slow work for a fuzzer and no different from a few.
        if (ends.size() <= 200)
            importcheck::importIntoTable(ends, split == 1000.0 ? 1000.0 : 1 / units::kKmPerMile,
                                         QStringLiteral("fuzz.fit"));
    }
    return 0;
}
