#include "split/windows1252.h"

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

bool isUndefined(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

} // namespace

char16_t windows1252::toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

int windows1252::fromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The undefined bytes are not written: other readers decode them differently.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c && !isUndefined((unsigned char)(0x80 + i)))
            return 0x80 + i;
    }
    return -1;
}

namespace {

// Every byte's character, so a run of text is decoded with one load a byte.
struct ByteTable
{
    constexpr ByteTable() : units()
    {
        for (int i = 0; i < 256; ++i)
            units[i] = i >= 0x80 && i < 0xA0 ? kHigh[i - 0x80] : char16_t(i);
    }
    char16_t units[256];
};
constexpr ByteTable kBytes;

void decode(char16_t *out, QByteArrayView bytes)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kBytes.units[in[i]];
}

} // namespace

void windows1252::appendDecoded(QString &out, QByteArrayView bytes)
{
    const qsizetype old = out.size();
    out.resize(old + bytes.size());
    decode(reinterpret_cast<char16_t *>(out.data()) + old, bytes);
}

void windows1252::appendDecoded(std::u16string &out, QByteArrayView bytes)
{
    const std::size_t old = out.size();
    out.resize(old + std::size_t(bytes.size()));
    decode(out.data() + old, bytes);
}
