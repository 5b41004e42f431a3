#pragma once

#include "lookup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QFile;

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

// Opens `path` for reading into `file` when it names a regular file, without ever waiting on a
// FIFO or a device. Throws UserError "Cannot open file %s" otherwise.
void openRegularFile(const QString &path, QFile &file);

// The bytes of a regular file, at most a split file's largest size. Throws UserError
// "Cannot open file %s" or "Failed to Load Stream".
QByteArray readFile(const QString &path);

// Writes a split file through QSaveFile, so a failed write leaves the old file as it was.
// Throws UserError "Cannot create file %s" or "Failed to Save Stream".
void save(const QString &path, const QStringList &lines, const FontInfo &font = {});

// Writes data to path through QSaveFile, checked to the last byte before the old file is
// replaced: a failed write (a full disk) leaves the old file as it was. For every file written
// whole from memory (split files, the chart bitmap, the CSV export). Throws UserError
// "Cannot create file %s" or "Failed to Save Stream".
void writeFile(const QString &path, const QByteArray &data);

// "Cannot open file %s": also what the other file readers say when a file cannot be read.
QString cannotOpenMessage(const QString &path);
// "Cannot create file %s": also what the other file writers say when a file cannot be written.
QString cannotCreateMessage(const QString &path);

} // namespace splitfile
