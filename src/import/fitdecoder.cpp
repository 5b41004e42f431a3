#include "import/fitdecoder.h"

#include <array>
#include <cstring>

namespace {

constexpr int kMinHeaderSize = 12;
constexpr int kHeaderSizeWithCrc = 14;
constexpr int kCrcSize = 2;

// Global message numbers and field numbers of the FIT profile that an import reads.
constexpr std::uint16_t kSessionMessage = 18;
constexpr std::uint16_t kLapMessage = 19;
constexpr std::uint16_t kRecordMessage = 20;
constexpr std::uint16_t kEventMessage = 21;
constexpr std::uint8_t kTimestampField = 253;
constexpr std::uint8_t kLapElapsedField = 7;
constexpr std::uint8_t kLapTimerField = 8;
constexpr std::uint8_t kLapDistanceField = 9;
constexpr std::uint8_t kRecordLatitudeField = 0;
constexpr std::uint8_t kRecordLongitudeField = 1;
constexpr std::uint8_t kRecordDistanceField = 5;
constexpr std::uint8_t kEventField = 0;
constexpr std::uint8_t kEventTypeField = 1;
constexpr std::uint8_t kTimerEvent = 0;
// event_type: start, stop, stop_all, stop_disable, stop_disable_all.
constexpr std::uint8_t kEventTypeStart = 0;
constexpr bool isStopEventType(std::uint8_t type)
{
    return type == 1 || type == 4 || type == 8 || type == 9;
}

constexpr std::array<std::uint16_t, 256> makeCrcTable()
{
    std::array<std::uint16_t, 256> table {};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = std::uint16_t(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
        table[i] = crc;
    }
    return table;
}
constexpr std::array<std::uint16_t, 256> kCrcTable = makeCrcTable();

// One field of a definition, as the data messages of its local type carry it.
struct FieldDef
{
    std::uint8_t number = 0;
    std::uint8_t size = 0;
    std::uint8_t baseType = 0;
    std::uint16_t offset = 0; // from the start of the message's content
};

struct Definition
{
    bool defined = false;
    bool bigEndian = false;
    std::uint16_t global = 0;
    std::uint32_t size = 0; // bytes of a data message's content, developer fields included
    // Only the fields an import reads; the rest are skipped with the message's size.
    std::array<FieldDef, 8> fields {};
    int fieldCount = 0;
};

bool isWanted(std::uint16_t global, std::uint8_t field)
{
    if (field == kTimestampField)
        return true;
    switch (global) {
    case kSessionMessage:
    case kLapMessage:
        return field == kLapElapsedField || field == kLapTimerField || field == kLapDistanceField;
    case kRecordMessage:
        return field == kRecordLatitudeField || field == kRecordLongitudeField
                || field == kRecordDistanceField;
    case kEventMessage:
        return field == kEventField || field == kEventTypeField;
    default:
        return false;
    }
}

[[noreturn]] void fail(fit::DecodeError::Reason reason, const char *what)
{
    throw fit::DecodeError(reason, what);
}

std::uint32_t readUnsigned(const std::uint8_t *p, int size, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const std::uint8_t byte = bigEndian ? p[i] : p[size - 1 - i];
        value = (value << 8) | byte;
    }
    return value;
}

// A field's value as an unsigned integer of its size; false when the field is not a single
// integer of 1, 2 or 4 bytes or holds its base type's invalid value.
bool fieldValue(const Definition &def, const FieldDef &field, const std::uint8_t *content,
                std::uint32_t &value, bool &isSigned)
{
    const int size = field.size;
    const std::uint8_t type = field.baseType & 0x1F;
    // Base types by their number: 0 enum, 1 sint8, 2 uint8, 3 sint16, 4 uint16, 5 sint32,
    // 6 uint32, 10 uint8z, 11 uint16z, 12 uint32z, 13 byte.
    int typeSize = 0;
    isSigned = false;
    std::uint32_t invalid = 0;
    switch (type) {
    case 0:
    case 2:
    case 10:
    case 13:
        typeSize = 1;
        invalid = 0xFF;
        break;
    case 1:
        typeSize = 1;
        invalid = 0x7F;
        isSigned = true;
        break;
    case 3:
        typeSize = 2;
        invalid = 0x7FFF;
        isSigned = true;
        break;
    case 4:
    case 11:
        typeSize = 2;
        invalid = 0xFFFF;
        break;
    case 5:
        typeSize = 4;
        invalid = 0x7FFFFFFF;
        isSigned = true;
        break;
    case 6:
    case 12:
        typeSize = 4;
        invalid = 0xFFFFFFFF;
        break;
    default:
        return false;
    }
    if (size != typeSize)
        return false;
    value = readUnsigned(content + field.offset, size, def.bigEndian);
    if (type >= 10 && type <= 12 && value == 0)
        return false;
    return value != invalid;
}

class FileDecoder
{
public:
    FileDecoder(const std::uint8_t *data, std::size_t size, fit::Sink &sink)
        : m_p(data), m_end(data + size), m_sink(sink)
    { }

    void run()
    {
        while (m_p < m_end) {
            const std::uint8_t header = take(1)[0];
            if (header & 0x80) {
                const int local = (header >> 5) & 0x03;
                if (!m_hasTimestamp)
                    fail(fit::DecodeError::BadStructure,
                         "a compressed timestamp with no time before it");
                const std::uint32_t offset = header & 0x1F;
                std::uint32_t timestamp = (m_lastTimestamp & ~std::uint32_t(0x1F)) + offset;
                if (offset < (m_lastTimestamp & 0x1F))
                    timestamp += 0x20;
                dataMessage(local, &timestamp);
            } else if (header & 0x40) {
                definition(header & 0x0F, (header & 0x20) != 0);
            } else {
                dataMessage(header & 0x0F, nullptr);
            }
        }
    }

private:
    const std::uint8_t *take(std::size_t n)
    {
        if (std::size_t(m_end - m_p) < n)
            fail(fit::DecodeError::Truncated, "a message runs past the end of the data");
        const std::uint8_t *at = m_p;
        m_p += n;
        return at;
    }

    void definition(int local, bool developerFields)
    {
        const std::uint8_t *fixed = take(5);
        Definition def;
        def.defined = true;
        def.bigEndian = fixed[1] == 1;
        def.global = std::uint16_t(readUnsigned(fixed + 2, 2, def.bigEndian));
        const int count = fixed[4];
        const std::uint8_t *fields = take(std::size_t(count) * 3);
        std::uint32_t offset = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t *f = fields + 3 * i;
            if (def.fieldCount < int(def.fields.size()) && isWanted(def.global, f[0]))
                def.fields[std::size_t(def.fieldCount++)] = {f[0], f[1], f[2],
                                                             std::uint16_t(offset)};
            offset += f[1];
        }
        if (developerFields) {
            const int devCount = take(1)[0];
            const std::uint8_t *dev = take(std::size_t(devCount) * 3);
            for (int i = 0; i < devCount; ++i)
                offset += dev[3 * i + 1];
        }
        def.size = offset;
        m_defs[std::size_t(local)] = def;
    }

    void dataMessage(int local, const std::uint32_t *compressedTimestamp)
    {
        const Definition &def = m_defs[std::size_t(local)];
        if (!def.defined)
            fail(fit::DecodeError::BadStructure, "a data message with no definition");
        const std::uint8_t *content = take(def.size);

        bool hasTimestamp = compressedTimestamp != nullptr;
        std::uint32_t timestamp = hasTimestamp ? *compressedTimestamp : 0;
        double elapsed = fit::kNoValue, timer = fit::kNoValue, metres = fit::kNoValue;
        double latitude = fit::kNoValue, longitude = fit::kNoValue;
        int event = -1, eventType = -1;
        for (int i = 0; i < def.fieldCount; ++i) {
            const FieldDef &field = def.fields[std::size_t(i)];
            std::uint32_t raw = 0;
            bool isSigned = false;
            if (!fieldValue(def, field, content, raw, isSigned))
                continue;
            if (field.number == kTimestampField) {
                hasTimestamp = true;
                timestamp = raw;
                continue;
            }
            switch (def.global) {
            case kSessionMessage:
            case kLapMessage:
                // Times are kept in milliseconds, distances in centimetres.
                if (field.number == kLapElapsedField)
                    elapsed = raw / 1000.0;
                else if (field.number == kLapTimerField)
                    timer = raw / 1000.0;
                else if (field.number == kLapDistanceField)
                    metres = raw / 100.0;
                break;
            case kRecordMessage:
                if (field.number == kRecordDistanceField) {
                    metres = raw / 100.0;
                } else if (isSigned && field.size == 4) {
                    // Positions are in semicircles: 2^31 of them make 180 degrees.
                    const double degrees = std::int32_t(raw) * (180.0 / 2147483648.0);
                    (field.number == kRecordLatitudeField ? latitude : longitude) = degrees;
                }
                break;
            case kEventMessage:
                (field.number == kEventField ? event : eventType) = int(raw);
                break;
            default:
                break;
            }
        }
        if (hasTimestamp) {
            m_hasTimestamp = true;
            m_lastTimestamp = timestamp;
        }

        switch (def.global) {
        case kSessionMessage:
            m_sink.session({timer, elapsed, metres});
            break;
        case kLapMessage:
            m_sink.lap({timer, elapsed, metres});
            break;
        case kRecordMessage:
            m_sink.record({hasTimestamp, timestamp, metres, latitude, longitude});
            break;
        case kEventMessage:
            if (event == kTimerEvent && hasTimestamp
                && (eventType == kEventTypeStart || isStopEventType(std::uint8_t(eventType))))
                m_sink.timerEvent({timestamp, eventType == kEventTypeStart});
            break;
        default:
            break;
        }
    }

    const std::uint8_t *m_p;
    const std::uint8_t *const m_end;
    fit::Sink &m_sink;
    std::array<Definition, 16> m_defs {};
    bool m_hasTimestamp = false;
    std::uint32_t m_lastTimestamp = 0;
};

struct Header
{
    std::size_t headerSize = 0;
    std::size_t dataSize = 0;
};

Header readHeader(const std::uint8_t *p, std::size_t available, fit::CrcCheck crcCheck)
{
    if (!fit::hasFitHeader(QByteArrayView(p, qsizetype(available))))
        fail(fit::DecodeError::NotFit, "no FIT file header");
    Header header;
    header.headerSize = p[0];
    if (available < header.headerSize)
        fail(fit::DecodeError::Truncated, "the file header is cut short");
    header.dataSize = readUnsigned(p + 4, 4, false);
    if (crcCheck == fit::CrcCheck::Check && header.headerSize >= std::size_t(kHeaderSizeWithCrc)) {
        const std::uint16_t stored = std::uint16_t(readUnsigned(p + 12, 2, false));
        // A header CRC of 0 means the writer did not compute one.
        if (stored != 0
            && stored != fit::crc16(QByteArrayView(p, qsizetype(kHeaderSizeWithCrc - kCrcSize))))
            fail(fit::DecodeError::BadChecksum, "the file header's CRC does not match");
    }
    return header;
}

} // namespace

bool fit::hasFitHeader(QByteArrayView data)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(data.data());
    return data.size() >= kMinHeaderSize && p[0] >= kMinHeaderSize
            && std::memcmp(p + 8, ".FIT", 4) == 0;
}

std::uint16_t fit::crc16(QByteArrayView data, std::uint16_t crc)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(data.data());
    for (qsizetype i = 0; i < data.size(); ++i)
        crc = std::uint16_t((crc >> 8) ^ kCrcTable[(crc ^ p[i]) & 0xFF]);
    return crc;
}

void fit::decode(QByteArrayView data, Sink &sink, CrcCheck crcCheck)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(data.data());
    const std::size_t size = std::size_t(data.size());
    std::size_t at = 0;
    bool first = true;
    // Files may be chained one after the other; anything after the last is not a file.
    // A file ends at most at the end of the data, so the rest can always be sliced off; an
    // empty rest holds no header.
    while (first || hasFitHeader(data.sliced(qsizetype(at)))) {
        first = false;
        const Header header = readHeader(p + at, size - at, crcCheck);
        const std::size_t available = size - at - header.headerSize;
        if (header.dataSize > available || available - header.dataSize < std::size_t(kCrcSize))
            fail(DecodeError::Truncated, "the data ends before the file does");
        const std::size_t fileSize = header.headerSize + header.dataSize;
        if (crcCheck == CrcCheck::Check) {
            const std::uint16_t stored = std::uint16_t(readUnsigned(p + at + fileSize, 2, false));
            if (stored != crc16(data.sliced(qsizetype(at), qsizetype(fileSize))))
                fail(DecodeError::BadChecksum, "the file's CRC does not match");
        }
        FileDecoder(p + at + header.headerSize, header.dataSize, sink).run();
        at += fileSize + kCrcSize;
    }
}
