#pragma once

#include "i18n/lookup.h"

#include <QByteArray>
#include <QString>

class QFile;

// Reading and writing the files the program opens and saves: split files, watch files, the CSV
// export, the chart bitmap, the report's PDF and the settings file. Only regular files are
// opened, and a write that fails leaves the old file as it was.
namespace fileio {

// A split table of 100,000 rows is about 11 MB as we write it. Anything far larger is not a
// split file: taken into the table box, 100 MB of rows would hold up the window for ten seconds
// and more than a gigabyte, where a file at this limit opens in a few seconds.
constexpr qint64 kMaxSplitFileSize = qint64(32) << 20;

// What a name stands for, found without opening it (lstat, then each link in turn).
struct Target
{
    enum Kind {
        Missing, // nothing of that name: a write creates a file
        Regular, // a regular file, or a symlink that ends at one
        Other, // a folder, FIFO, device, socket, a dangling symlink or a loop
    };
    Kind kind = Missing;
    // For Regular, the file itself: the end of the chain of links, so a write through a symlink
    // changes the file it points to and keeps the link.
    QString file;
};
Target targetOf(const QString &path);

// Opens `path` for reading into `file` when it names a regular file, without ever waiting on a
// FIFO or a device. Throws UserError "Cannot open file %s" otherwise.
void openRegularFile(const QString &path, QFile &file);

// The bytes of a regular file of at most `maxSize` bytes. Throws UserError
// "Cannot open file %s" or "Failed to Load Stream".
QByteArray readFile(const QString &path, qint64 maxSize = kMaxSplitFileSize);

// Writes data to path, for every file written whole from memory. Anything there that is not a
// regular file is refused before anything is opened. The new file is written beside the old one
// and takes its place only when checked to the last byte; where the folder may not be written,
// the file is written in place with its size reserved first and its old content kept in the cache
// folder until the new content is on disk, and put back if the write fails. Throws UserError
// "Cannot create file %s", "Failed to Save Stream", or, when even the old content could not be
// put back, IDS_250 in the language of `lookup` (English when none is given) naming the copy.
void writeFile(const QString &path, const QByteArray &data, const i18n::StringLookup &lookup = {});

// "Cannot open file %s": what every file reader says when a file cannot be read.
QString cannotOpenMessage(const QString &path);
// "Cannot create file %s": what every file writer says when a file cannot be written.
QString cannotCreateMessage(const QString &path);
// The platform's own messages for a stream that failed, the same in every language.
QString loadFailedMessage();
QString saveFailedMessage();

} // namespace fileio
