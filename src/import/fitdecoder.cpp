#include "import/fitdecoder.h"

#include <QtEndian>

#include <array>
#include <cstddef>
#ifdef __x86_64__
#include <immintrin.h>
#endif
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
constexpr std::uint8_t kLapStartTimeField = 2;
constexpr std::uint8_t kSessionSportField = 5;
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

// Table k gives the CRC of a byte followed by k zero bytes, so eight bytes go through the CRC
// in one step of eight independent look-ups (slice-by-8) rather than eight dependent ones.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr CrcTables makeCrcTables()
{
    CrcTables tables {};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = std::uint16_t(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
        tables[0][i] = crc;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] =
                    std::uint16_t((tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF]);
    return tables;
}
constexpr CrcTables kCrcTables = makeCrcTables();

std::uint16_t crcBytes(const std::uint8_t *p, std::size_t n, std::uint16_t crc)
{
    for (std::size_t i = 0; i < n; ++i)
        crc = std::uint16_t((crc >> 8) ^ kCrcTables[0][(crc ^ p[i]) & 0xFF]);
    return crc;
}

std::uint16_t crcStep8(std::uint16_t crc, const std::uint8_t *p)
{
    const std::uint64_t w = qFromLittleEndian<quint64>(p) ^ crc;
    const auto &t = kCrcTables;
    return std::uint16_t(t[7][w & 0xFF] ^ t[6][(w >> 8) & 0xFF] ^ t[5][(w >> 16) & 0xFF]
                         ^ t[4][(w >> 24) & 0xFF] ^ t[3][(w >> 32) & 0xFF] ^ t[2][(w >> 40) & 0xFF]
                         ^ t[1][(w >> 48) & 0xFF] ^ t[0][w >> 56]);
}

std::uint16_t crcSlices(const std::uint8_t *p, std::size_t n, std::uint16_t crc)
{
    for (; n >= 8; p += 8, n -= 8)
        crc = crcStep8(crc, p);
    return crcBytes(p, n, crc);
}

// The CRC is linear over GF(2) (no final XOR; the value carried in is the only start), so
// feeding n zero bytes is a linear map of the 16 bits: a 16x16 bit matrix, kept as the images
// of the 16 unit vectors. Raising the one-byte map to the nth power by squaring gives it for
// any n.
struct CrcShift
{
    std::array<std::uint16_t, 16> image {};

    std::uint16_t operator()(std::uint16_t crc) const
    {
        std::uint16_t out = 0;
        for (std::size_t bit = 0; crc != 0; ++bit, crc >>= 1)
            if (crc & 1)
                out ^= image[bit];
        return out;
    }

    CrcShift after(const CrcShift &first) const
    {
        CrcShift both;
        for (std::size_t bit = 0; bit < 16; ++bit)
            both.image[bit] = (*this)(first.image[bit]);
        return both;
    }

    static CrcShift zeroBytes(std::size_t n)
    {
        constexpr std::uint8_t kZero = 0;
        CrcShift power;
        CrcShift result;
        for (std::size_t bit = 0; bit < 16; ++bit) {
            const auto unit = std::uint16_t(1u << bit);
            power.image[bit] = crcBytes(&kZero, 1, unit);
            result.image[bit] = unit;
        }
        for (; n != 0; n >>= 1) {
            if (n & 1)
                result = power.after(result);
            power = power.after(power);
        }
        return result;
    }
};

// Four streams over the four quarters of the data, interleaved so their look-ups overlap,
// then joined: the CRC of a quarter after the one before is the earlier CRC carried over the
// quarter's length of zero bytes, XORed with the quarter's own CRC from 0.
std::uint16_t crcFourStreams(const std::uint8_t *p, std::size_t n, std::uint16_t crc)
{
    constexpr std::size_t kMinBytes = 4096; // below this, joining costs more than it saves
    if (n < kMinBytes)
        return crcSlices(p, n, crc);
    const std::size_t quarter = n / 4 & ~std::size_t(7);
    std::uint16_t c[4] = {crc, 0, 0, 0};
    for (std::size_t i = 0; i < quarter; i += 8) {
        c[0] = crcStep8(c[0], p + i);
        c[1] = crcStep8(c[1], p + quarter + i);
        c[2] = crcStep8(c[2], p + 2 * quarter + i);
        c[3] = crcStep8(c[3], p + 3 * quarter + i);
    }
    const CrcShift shift = CrcShift::zeroBytes(quarter);
    std::uint16_t joined = c[0];
    for (int s = 1; s < 4; ++s)
        joined = std::uint16_t(shift(joined) ^ c[s]);
    return crcSlices(p + 4 * quarter, n - 4 * quarter, joined);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define STRIDEMARK_CRC_CLMUL 1
#endif

#ifdef STRIDEMARK_CRC_CLMUL

// The CRC by folding 16 bytes at a time with carry-less multiplication (PCLMULQDQ), after
// Intel's "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ Instruction", in its
// bit-reflected form. The 16-bit CRC is the 32-bit one of the polynomial times x^16, whose
// remainder is the 16-bit remainder times x^16: in reflected bit order, the low 16 bits. The
// folding constants are the powers of x modulo that polynomial, worked out at compile time.
namespace clmul {

constexpr std::uint64_t kPolynomial = 0x180050000; // (x^16 + x^15 + x^2 + 1) x^16

constexpr std::uint32_t reflect32(std::uint32_t v)
{
    std::uint32_t r = 0;
    for (int i = 0; i < 32; ++i)
        if (v & (std::uint32_t(1) << i))
            r |= std::uint32_t(1) << (31 - i);
    return r;
}

constexpr std::uint64_t reflect33(std::uint64_t v)
{
    std::uint64_t r = 0;
    for (int i = 0; i < 33; ++i)
        if (v & (std::uint64_t(1) << i))
            r |= std::uint64_t(1) << (32 - i);
    return r;
}

// x^n mod P, reflected and shifted as the folding multiplies it.
constexpr std::uint64_t foldConstant(int n)
{
    std::uint64_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r & (std::uint64_t(1) << 32))
            r ^= kPolynomial;
    }
    return std::uint64_t(reflect32(std::uint32_t(r))) << 1;
}

// floor(x^64 / P), for the Barrett reduction: long division, a coefficient at a time.
constexpr std::uint64_t barrettQuotient()
{
    std::uint64_t remainder = 0;
    std::uint64_t quotient = 0;
    for (int i = 64; i >= 0; --i) {
        remainder = (remainder << 1) | (i == 64 ? 1 : 0);
        if (remainder & (std::uint64_t(1) << 32)) {
            quotient |= std::uint64_t(1) << i;
            remainder ^= kPolynomial;
        }
    }
    return quotient;
}

alignas(16) constexpr std::uint64_t kFold4[2] = {foldConstant(4 * 128 + 32),
                                                 foldConstant(4 * 128 - 32)};
alignas(16) constexpr std::uint64_t kFold1[2] = {foldConstant(128 + 32), foldConstant(128 - 32)};
alignas(16) constexpr std::uint64_t kFold64[2] = {foldConstant(64), 0};
alignas(16) constexpr std::uint64_t kBarrett[2] = {reflect33(kPolynomial),
                                                   reflect33(barrettQuotient())};

#define STRIDEMARK_CLMUL_TARGET __attribute__((target("pclmul,sse2")))

STRIDEMARK_CLMUL_TARGET inline __m128i load(const std::uint8_t *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

// a's low half times k's low half, plus a's high half times k's high half, plus next: a carried
// over the distance k stands for and added to what lies there.
STRIDEMARK_CLMUL_TARGET inline __m128i foldInto(__m128i a, __m128i k, __m128i next)
{
    return _mm_xor_si128(
            _mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), _mm_clmulepi64_si128(a, k, 0x11)),
            next);
}

// The CRC of n bytes, n a multiple of 16 and at least 64.
STRIDEMARK_CLMUL_TARGET std::uint16_t fold(const std::uint8_t *p, std::size_t n, std::uint16_t crc)
{
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    n -= 64;
    // Four lanes of 16 bytes, each folded over the 64 bytes that follow it.
    const __m128i fold4 = _mm_load_si128(reinterpret_cast<const __m128i *>(kFold4));
    for (; n >= 64; p += 64, n -= 64) {
        x1 = foldInto(x1, fold4, load(p));
        x2 = foldInto(x2, fold4, load(p + 16));
        x3 = foldInto(x3, fold4, load(p + 32));
        x4 = foldInto(x4, fold4, load(p + 48));
    }
    const __m128i fold1 = _mm_load_si128(reinterpret_cast<const __m128i *>(kFold1));
    x1 = foldInto(x1, fold1, x2);
    x1 = foldInto(x1, fold1, x3);
    x1 = foldInto(x1, fold1, x4);
    for (; n >= 16; p += 16, n -= 16)
        x1 = foldInto(x1, fold1, load(p));

    // 128 bits to 64, to 32, then the Barrett reduction to the remainder.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, fold1, 0x10));
    const __m128i fold64 = _mm_load_si128(reinterpret_cast<const __m128i *>(kFold64));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), fold64, 0x00),
                       _mm_srli_si128(x1, 4));
    const __m128i barrett = _mm_load_si128(reinterpret_cast<const __m128i *>(kBarrett));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return std::uint16_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(x1, 1)));
}

bool available()
{
    static const bool has = __builtin_cpu_supports("pclmul");
    return has;
}

} // namespace clmul

#endif

// What a field read from a data message means to the import.
enum class Role : std::uint8_t {
    Timestamp,
    LapElapsed,
    LapTimer,
    LapDistance,
    LapStartTime,
    SessionSport,
    RecordDistance,
    RecordLatitude,
    RecordLongitude,
    Event,
    EventType,
};

// One field of a definition that the import reads, as the data messages of its local type
// carry it, with what its base type makes invalid worked out once for all its messages.
struct FieldDef
{
    Role role = Role::Timestamp;
    std::uint8_t size = 0; // 1, 2 or 4
    bool zeroInvalid = false; // the base types uint8z, uint16z, uint32z
    std::uint32_t invalid = 0;
    std::uint16_t offset = 0; // from the start of the message's content
};

struct Definition
{
    bool defined = false;
    bool bigEndian = false;
    std::uint16_t global = 0;
    bool passedOver = false; // a record the sink does not want: only its time is read
    std::uint32_t size = 0; // bytes of a data message's content, developer fields included
    // Only the fields an import reads; the rest are skipped with the message's size.
    std::array<FieldDef, 8> fields {};
    int fieldCount = 0;
};

// The field as the import reads it; false when the import does not read it, or it is not a
// single integer of 1, 2 or 4 bytes (an array, a string, a float), or a position that is not
// a 4-byte signed integer of semicircles.
bool describeField(std::uint16_t global, std::uint8_t number, std::uint8_t size,
                   std::uint8_t baseType, FieldDef &field)
{
    // Base types by their number: 0 enum, 1 sint8, 2 uint8, 3 sint16, 4 uint16, 5 sint32,
    // 6 uint32, 10 uint8z, 11 uint16z, 12 uint32z, 13 byte.
    const std::uint8_t type = baseType & 0x1F;
    int typeSize = 0;
    bool isSigned = false;
    switch (type) {
    case 0:
    case 2:
    case 10:
    case 13:
        typeSize = 1;
        field.invalid = 0xFF;
        break;
    case 1:
        typeSize = 1;
        field.invalid = 0x7F;
        isSigned = true;
        break;
    case 3:
        typeSize = 2;
        field.invalid = 0x7FFF;
        isSigned = true;
        break;
    case 4:
    case 11:
        typeSize = 2;
        field.invalid = 0xFFFF;
        break;
    case 5:
        typeSize = 4;
        field.invalid = 0x7FFFFFFF;
        isSigned = true;
        break;
    case 6:
    case 12:
        typeSize = 4;
        field.invalid = 0xFFFFFFFF;
        break;
    default:
        return false;
    }
    if (size != typeSize)
        return false;
    field.size = size;
    field.zeroInvalid = type >= 10 && type <= 12;

    if (number == kTimestampField) {
        field.role = Role::Timestamp;
        return true;
    }
    switch (global) {
    case kSessionMessage:
    case kLapMessage:
        if (number == kLapStartTimeField)
            field.role = Role::LapStartTime;
        else if (number == kSessionSportField && global == kSessionMessage)
            field.role = Role::SessionSport;
        else if (number == kLapElapsedField)
            field.role = Role::LapElapsed;
        else if (number == kLapTimerField)
            field.role = Role::LapTimer;
        else if (number == kLapDistanceField)
            field.role = Role::LapDistance;
        else
            return false;
        return true;
    case kRecordMessage:
        if (number == kRecordDistanceField) {
            field.role = Role::RecordDistance;
            return true;
        }
        if (number != kRecordLatitudeField && number != kRecordLongitudeField)
            return false;
        field.role = number == kRecordLatitudeField ? Role::RecordLatitude : Role::RecordLongitude;
        return isSigned && size == 4;
    case kEventMessage:
        if (number == kEventField)
            field.role = Role::Event;
        else if (number == kEventTypeField)
            field.role = Role::EventType;
        else
            return false;
        return true;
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

// A field's value as an unsigned integer of its size; false when it holds its base type's
// invalid value.
bool fieldValue(bool bigEndian, const FieldDef &field, const std::uint8_t *content,
                std::uint32_t &value)
{
    const std::uint8_t *at = content + field.offset;
    switch (field.size) {
    case 1:
        value = at[0];
        break;
    case 2:
        value = bigEndian ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at);
        break;
    default:
        value = bigEndian ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
        break;
    }
    return value != field.invalid && !(field.zeroInvalid && value == 0);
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
        def.passedOver = def.global == kRecordMessage && !m_sink.wantsRecords();
        const int count = fixed[4];
        const std::uint8_t *fields = take(std::size_t(count) * 3);
        std::uint32_t offset = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t *f = fields + 3 * i;
            FieldDef field;
            if (def.fieldCount < int(def.fields.size())
                && describeField(def.global, f[0], f[1], f[2], field)
                && (!def.passedOver || field.role == Role::Timestamp)) {
                field.offset = std::uint16_t(offset);
                def.fields[std::size_t(def.fieldCount++)] = field;
            }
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
        int event = -1, eventType = -1, sport = -1;
        bool hasStartTime = false;
        std::uint32_t startTime = 0;
        for (int i = 0; i < def.fieldCount; ++i) {
            const FieldDef &field = def.fields[std::size_t(i)];
            std::uint32_t raw = 0;
            if (!fieldValue(def.bigEndian, field, content, raw))
                continue;
            switch (field.role) {
            case Role::Timestamp:
                hasTimestamp = true;
                timestamp = raw;
                break;
            // Times are kept in milliseconds, distances in centimetres.
            case Role::LapElapsed:
                elapsed = raw / 1000.0;
                break;
            case Role::LapTimer:
                timer = raw / 1000.0;
                break;
            case Role::LapDistance:
            case Role::RecordDistance:
                metres = raw / 100.0;
                break;
            case Role::LapStartTime:
                hasStartTime = true;
                startTime = raw;
                break;
            case Role::SessionSport:
                sport = int(raw);
                break;
            // Positions are in semicircles: 2^31 of them make 180 degrees.
            case Role::RecordLatitude:
                latitude = std::int32_t(raw) * (180.0 / 2147483648.0);
                break;
            case Role::RecordLongitude:
                longitude = std::int32_t(raw) * (180.0 / 2147483648.0);
                break;
            case Role::Event:
                event = int(raw);
                break;
            case Role::EventType:
                eventType = int(raw);
                break;
            }
        }
        if (hasTimestamp) {
            m_hasTimestamp = true;
            m_lastTimestamp = timestamp;
        }

        if (def.passedOver)
            return;
        switch (def.global) {
        case kSessionMessage:
            m_sink.session({timer, elapsed, metres, hasStartTime, startTime, sport});
            break;
        case kLapMessage:
            m_sink.lap({timer, elapsed, metres, hasStartTime, startTime, -1});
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
#ifdef STRIDEMARK_CRC_CLMUL
    const auto *p = reinterpret_cast<const std::uint8_t *>(data.data());
    const std::size_t n = std::size_t(data.size());
    if (n >= 64 && clmul::available()) {
        const std::size_t folded = n & ~std::size_t(15);
        return crcSlices(p + folded, n - folded, clmul::fold(p, folded, crc));
    }
#endif
    return crc16Tables(data, crc);
}

std::uint16_t fit::crc16Tables(QByteArrayView data, std::uint16_t crc)
{
    return crcFourStreams(reinterpret_cast<const std::uint8_t *>(data.data()),
                          std::size_t(data.size()), crc);
}

std::uint16_t fit::crc16Bytewise(QByteArrayView data, std::uint16_t crc)
{
    return crcBytes(reinterpret_cast<const std::uint8_t *>(data.data()), std::size_t(data.size()),
                    crc);
}

fit::Ending fit::decode(QByteArrayView data, Sink &sink, CrcCheck crcCheck)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(data.data());
    const std::size_t size = std::size_t(data.size());
    std::size_t at = 0;
    bool first = true;
    // Files may be chained one after the other; anything after the last is not a file.
    // A file ends at most at the end of the data, so the rest can always be sliced off; an
    // empty rest holds no header.
    while (first || hasFitHeader(data.sliced(qsizetype(at)))) {
        Header header;
        std::size_t available = 0;
        try {
            header = readHeader(p + at, size - at, crcCheck);
            available = size - at - header.headerSize;
            if (header.dataSize > available || available - header.dataSize < std::size_t(kCrcSize))
                fail(DecodeError::Truncated, "the data ends before the file does");
        } catch (const DecodeError &error) {
            // A later file cut short leaves the complete ones before it as they were read.
            if (first || error.reason() != DecodeError::Truncated)
                throw;
            return Ending::RestCutShort;
        }
        first = false;
        const std::size_t fileSize = header.headerSize + header.dataSize;
        if (crcCheck == CrcCheck::Check) {
            const std::uint16_t stored = std::uint16_t(readUnsigned(p + at + fileSize, 2, false));
            if (stored != crc16(data.sliced(qsizetype(at), qsizetype(fileSize))))
                fail(DecodeError::BadChecksum, "the file's CRC does not match");
        }
        FileDecoder(p + at + header.headerSize, header.dataSize, sink).run();
        at += fileSize + kCrcSize;
    }
    return Ending::Complete;
}
