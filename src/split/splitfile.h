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

// The paragraphs of an RTF document as lines; nullopt when the data is not well-formed RTF.
// A truncated document (groups left open) counts as not RTF, so opening it shows its raw text
// rather than a table that silently lacks its end.
std::optional<QStringList> fromRtf(const QByteArray &data);

// Lines of a plain text file: UTF-8 when it decodes as such, else Windows-1252; CR, LF and CRLF
// all end a line. nullopt when the data is not text (it holds NUL bytes).
std::optional<QStringList> fromPlainText(const QByteArray &data);

// RTF first, plain text when that fails. Throws UserError "Failed to Load Stream".
QStringList decode(const QByteArray &data);

// The longest line a split file may have: far beyond any table row.
constexpr qsizetype kMaxLineLength = 65536;

// Reads a split file. Throws UserError "Cannot open file %s" (also for anything that is not a
// regular file: a folder, a FIFO, a device), "Failed to Load Stream" (not text, too large, or
// not even one line) or IDS_120 in the language of `lookup` (a line longer than kMaxLineLength).
QStringList load(const QString &path, const i18n::StringLookup &lookup);

// Writes a split file through fileio::writeFile, so a failed write leaves the old file as it
// was. Throws what that throws; `lookup` gives the language of its texts.
void save(const QString &path, const QStringList &lines, const FontInfo &font = {},
          const i18n::StringLookup &lookup = {});

} // namespace splitfile
