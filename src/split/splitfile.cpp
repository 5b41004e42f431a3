#include "split/splitfile.h"

#include "i18n/lookup.h"
#include "i18n/stringids.h"
#include "split/fileio.h"
#include "split/rtfreader.h"
#include "split/usererror.h"
#include "split/windows1252.h"

#include <QStringDecoder>
#include <cstdio>
#include <cstring>

namespace {

// The most one UTF-16 unit can take: "\\u-32768?".
constexpr qsizetype kMaxBytesPerUnit = 9;

char *writeBytes(char *d, const char *text)
{
    while (*text)
        *d++ = *text++;
    return d;
}

// Text as RTF: ASCII as is, the rest as Windows-1252 bytes where the code page has the character,
// else as \uN with '?' for readers that do not know \u. Control characters other than tab are
// kept as bytes, so every line reads back exactly as it was written. Writes at most
// kMaxBytesPerUnit bytes a unit.
char *writeText(char *d, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}') {
            *d++ = char(c);
        } else if (c == u'\t') {
            d = writeBytes(d, "\\tab ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            *d++ = '\\';
            *d++ = char(c);
        } else if (const int byte = windows1252::fromUnicode(c); byte >= 0) {
            *d++ = '\\';
            *d++ = '\'';
            *d++ = hex[(byte >> 4) & 0xF];
            *d++ = hex[byte & 0xF];
        } else {
            char number[8];
            const int n = std::snprintf(number, sizeof number, "%d", int(qint16(c)));
            d = writeBytes(d, "\\u");
            for (int i = 0; i < n; ++i)
                *d++ = number[i];
            *d++ = '?';
        }
    }
    return d;
}

// Appends the text and then `tail`: room for the worst case first, the rest given back after.
void appendText(QByteArray &out, QStringView text, const char *tail)
{
    const qsizetype old = out.size();
    out.resize(old + text.size() * kMaxBytesPerUnit + qsizetype(std::strlen(tail)));
    char *const begin = out.data();
    char *d = writeText(begin + old, text);
    d = writeBytes(d, tail);
    out.resize(d - begin);
}

// The lines splitLines would make of the text, counted without making them.
template<typename Char> qsizetype countLines(const Char *text, qsizetype n)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == Char('\n')
            || (text[i] == Char('\r') && (i + 1 == n || text[i + 1] != Char('\n'))))
            ++lines;
    }
    if (n > 0 && text[n - 1] != Char('\n') && text[n - 1] != Char('\r'))
        ++lines;
    return lines;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A line break at the very end ends the last line; it does not start an empty one.
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

} // namespace

QByteArray splitfile::toRtf(const QStringList &lines, const FontInfo &font)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 8;
    QByteArray out;
    out.reserve(size + size / 8 + 160);
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ");
    // A font given in pixels has no point size, and a nameless one no family: the table box's
    // own stand in. A ';' would end the font's name early.
    const FontInfo standard;
    const QString family = QString(font.family).remove(QLatin1Char(';'));
    appendText(out, family.trimmed().isEmpty() ? standard.family : family, ";}}\n");
    out.append("\\pard\\plain\\f0\\fs");
    out.append(QByteArray::number((font.pointSize > 0 ? font.pointSize : standard.pointSize) * 2));
    out.append(' ');
    for (const QString &line : lines) {
        appendText(out, line, "\\par\n");
    }
    out.append("}\n");
    return out;
}

std::optional<QStringList> splitfile::fromRtf(const QByteArray &data, qsizetype maxLines)
{
    std::optional<QStringList> lines = RtfReader::readLines(data, maxLines);
    if (lines && lines->size() > maxLines)
        throw TooManyLines();
    return lines;
}

std::optional<QStringList> splitfile::fromPlainText(const QByteArray &data, qsizetype maxLines)
{
    QString text;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        // Notepad's "Unicode": UTF-16 with its byte order mark.
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        text = decoder.decode(QByteArrayView(data).sliced(2));
        if (decoder.hasError() || text.contains(QChar(0)))
            return std::nullopt;
        if (countLines(text.utf16(), text.size()) > maxLines)
            throw TooManyLines();
        return splitLines(text);
    }
    if (std::memchr(data.constData(), 0, size_t(data.size())) != nullptr)
        return std::nullopt;
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // In UTF-8 and Windows-1252 alike a CR or LF byte is that character and nothing else, so
    // the lines are counted on the bytes, before the text is made.
    if (countLines(bytes.data(), bytes.size()) > maxLines)
        throw TooManyLines();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        windows1252::appendDecoded(text, bytes);
    }
    return splitLines(text);
}

QStringList splitfile::decode(const QByteArray &data, qsizetype maxLines)
{
    if (auto lines = fromRtf(data, maxLines))
        return *std::move(lines);
    if (auto lines = fromPlainText(data, maxLines))
        return *std::move(lines);
    throw UserError(fileio::loadFailedMessage());
}

qint64 splitfile::memoryCost(const QStringList &lines)
{
    qint64 characters = 0;
    for (const QString &line : lines)
        characters += line.size();
    return kLineCost * lines.size() + kCharacterCost * characters;
}

QStringList splitfile::load(const QString &path, const i18n::StringLookup &lookup)
{
    QStringList lines;
    qint64 size = 0;
    try {
        const QByteArray data = fileio::readFile(path);
        size = data.size();
        lines = decode(data);
    } catch (const TooManyLines &) {
        throw UserError(lookup(ids::IDS_121).arg(path, QString::number(kMaxLines)));
    }
    // Not even a header: taken in, the first split typed would sit where the header belongs.
    if (lines.isEmpty())
        throw UserError(fileio::loadFailedMessage());
    // No table row comes near this length, and laying out such a line in the table box would
    // hold up the window for a long time.
    for (const QString &line : std::as_const(lines))
        if (line.size() > kMaxLineLength)
            throw UserError(lookup(ids::IDS_120).arg(path, QString::number(kMaxLineLength)));
    // Refused before the box takes them: what a line costs there does not depend on its length.
    const qint64 cost = memoryCost(lines);
    if (cost > maxMemoryCost(size)) {
        const auto megabytes = [](qint64 bytes) {
            return QString::number((bytes + 999999) / 1000000);
        };
        throw UserError(lookup(ids::IDS_730)
                                .arg(path, QString::number(lines.size()), megabytes(cost),
                                     megabytes(maxMemoryCost(size))));
    }
    return lines;
}

void splitfile::save(const QString &path, const QStringList &lines, const FontInfo &font,
                     const i18n::StringLookup &lookup)
{
    fileio::writeFile(path, toRtf(lines, font), lookup);
}
