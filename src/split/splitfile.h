#pragma once

#include "i18n/lookup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Split files: the table lines as an RTF document, one paragraph per line, tabs as RTF tabs.
// Opening accepts that RTF, RTF written by common word processors, and plain text.
namespace splitfile {

// The table box's font, named in the file's font table. An empty family or a size of 0 or less
// (a font set in pixels) writes the default in its place.
struct FontInfo
{
    QString family = QStringLiteral("MS Sans Serif");
    int pointSize = 8;
};

QByteArray toRtf(const QStringList &lines, const FontInfo &font = {});

// The most lines a split file may have: ten times the longest table we measure. Under the byte
// limit a file could hold 30 million short lines, and taken into the table box each costs far
// more than its bytes (five million empty lines took 16 s and 2.6 GB to open).
constexpr qsizetype kMaxLines = 1000000;

// Thrown by fromRtf, fromPlainText and decode for data of more than `maxLines` lines, found
// before the lines are made: a file at the byte limit is refused at once and in little memory.
struct TooManyLines
{ };

// The paragraphs of an RTF document as lines; nullopt when the data is not well-formed RTF.
// A truncated document (groups left open) counts as not RTF, so opening it shows its raw text
// rather than a table that silently lacks its end.
std::optional<QStringList> fromRtf(const QByteArray &data, qsizetype maxLines = kMaxLines);

// Lines of a plain text file: UTF-8 when it decodes as such, else Windows-1252; CR, LF and CRLF
// all end a line. nullopt when the data is not text (it holds NUL bytes).
std::optional<QStringList> fromPlainText(const QByteArray &data, qsizetype maxLines = kMaxLines);

// RTF first, plain text when that fails. Throws UserError "Failed to Load Stream", or
// TooManyLines.
QStringList decode(const QByteArray &data, qsizetype maxLines = kMaxLines);

// The longest line a split file may have: far beyond any table row.
constexpr qsizetype kMaxLineLength = 65536;

// What a table costs the window, measured: each line a block of the table box and a parsed row
// beside it (some 240 bytes however short the line), each character some 5 bytes more (the
// box's text, its layout as it is shown, the line's own copy).
constexpr qint64 kLineCost = 240;
constexpr qint64 kCharacterCost = 5;
qint64 memoryCost(const QStringList &lines);

// A file may cost the window kFreeCost and kCostPerByte for each of its bytes. A table of splits
// costs far less than that (a row of 67 bytes some 580 bytes), where a file of short or empty
// lines costs hundreds of times its size: a million empty lines, 1 MB, took 230 MB and more
// than a second to open.
constexpr qint64 kFreeCost = qint64(48) << 20;
constexpr qint64 kCostPerByte = 16;
constexpr qint64 maxMemoryCost(qint64 fileSize)
{
    return kFreeCost + kCostPerByte * fileSize;
}

// Reads a split file. Throws UserError "Cannot open file %s" (also for anything that is not a
// regular file: a folder, a FIFO, a device), "Failed to Load Stream" (not text, too large, or
// not even one line), or in the language of `lookup` IDS_120 (a line longer than
// kMaxLineLength), IDS_121 (more than kMaxLines lines) or IDS_730 (lines that would cost more
// than maxMemoryCost of the file's size).
QStringList load(const QString &path, const i18n::StringLookup &lookup);

// Writes a split file through fileio::writeFile, so a failed write leaves the old file as it
// was. Throws what that throws; `lookup` gives the language of its texts.
void save(const QString &path, const QStringList &lines, const FontInfo &font = {},
          const i18n::StringLookup &lookup = {});

} // namespace splitfile
