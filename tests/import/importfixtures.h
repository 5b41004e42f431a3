#pragma once

// The watch files under tests/data/watch and what Garmin's FIT SDK read from each (the
// .expected.json beside it, written by scripts/fitfixtures), plus a few FIT files built in the
// test for shapes no watch writes.

#include "i18n/lookup.h"
#include "import/fitdecoder.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <vector>

namespace importfixtures {

// The tests read the English texts.
inline const i18n::StringLookup &english()
{
    static const i18n::StringLookup lookup = i18n::lookupIn(i18n::English);
    return lookup;
}

inline QString watchPath(const QString &name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + name;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline QJsonObject expected(const QString &fixture)
{
    return QJsonDocument::fromJson(readAll(watchPath(fixture + QStringLiteral(".expected.json"))))
            .object();
}

// A FIT file written by hand: definitions and data messages in either byte order.
class FitWriter
{
public:
    struct Field
    {
        std::uint8_t number;
        std::uint8_t size;
        std::uint8_t baseType;
    };

    void define(int local, std::uint16_t global, const std::vector<Field> &fields,
                bool bigEndian = false)
    {
        m_data.append(char(0x40 | local));
        m_data.append(char(0));
        m_data.append(char(bigEndian ? 1 : 0));
        appendInt(global, 2, bigEndian);
        m_data.append(char(fields.size()));
        for (const Field &f : fields) {
            m_data.append(char(f.number));
            m_data.append(char(f.size));
            m_data.append(char(f.baseType));
        }
        m_fields[local] = fields;
        m_big[local] = bigEndian;
    }

    void data(int local, const std::vector<std::uint64_t> &values)
    {
        m_data.append(char(local));
        for (std::size_t i = 0; i < values.size(); ++i)
            appendInt(values[i], m_fields[local][i].size, m_big[local]);
    }

    void raw(const QByteArray &bytes) { m_data.append(bytes); }

    // Header (14 bytes, its CRC), the data, the file CRC. dataSize overrides the size the
    // header claims.
    QByteArray file(qint64 dataSize = -1) const
    {
        QByteArray out;
        out.append(char(14));
        out.append(char(0x20));
        out.append(char(0x08));
        out.append(char(0x52));
        const std::uint32_t size = std::uint32_t(dataSize < 0 ? m_data.size() : dataSize);
        for (int i = 0; i < 4; ++i)
            out.append(char((size >> (8 * i)) & 0xFF));
        out.append(".FIT");
        const std::uint16_t headerCrc = fit::crc16(out);
        out.append(char(headerCrc & 0xFF));
        out.append(char(headerCrc >> 8));
        out.append(m_data);
        const std::uint16_t crc = fit::crc16(out);
        out.append(char(crc & 0xFF));
        out.append(char(crc >> 8));
        return out;
    }

private:
    void appendInt(std::uint64_t value, int size, bool bigEndian)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (bigEndian ? size - 1 - i : i);
            m_data.append(char(shift < 64 ? (value >> shift) & 0xFF : 0));
        }
    }

    QByteArray m_data;
    std::vector<Field> m_fields[16];
    bool m_big[16] = {};
};

constexpr std::uint8_t kUint8 = 0x02;
constexpr std::uint8_t kEnum = 0x00;
constexpr std::uint8_t kUint16 = 0x84;
constexpr std::uint8_t kUint32 = 0x86;
constexpr std::uint8_t kSint32 = 0x85;
constexpr std::uint8_t kByte = 0x0D;

} // namespace importfixtures
