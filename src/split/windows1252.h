#pragma once

#include <QByteArrayView>
#include <QString>
#include <string>

// Windows-1252, the code page split files have always been written in. Kept here rather than
// asked of ICU so reading and writing agree byte for byte on every system. The five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the code point of the same
// number, as Windows itself does.
namespace windows1252 {

char16_t toUnicode(unsigned char byte);

// The byte for `c`, or -1 when the code page has no such character.
int fromUnicode(char16_t c);

// Appends the decoded bytes to `out`.
void appendDecoded(QString &out, QByteArrayView bytes);
void appendDecoded(std::u16string &out, QByteArrayView bytes);

} // namespace windows1252
