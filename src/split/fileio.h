#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Reading and writing the files the program opens and saves: split files, watch files, the CSV
// export, the chart bitmap and the report's PDF. Only regular files are opened, and a write that
// fails leaves the old file as it was.
namespace fileio {

// A split table of 100,000 rows is about 11 MB as we write it. Anything far larger is not a
// split file: taken into the table box, 100 MB of rows would hold up the window for ten seconds
// and more than a gigabyte, where a file at this limit opens in a few seconds.
constexpr qint64 kMaxSplitFileSize = qint64(32) << 20;

// Opens `path` for reading into `file` when it names a regular file, without ever waiting on a
// FIFO or a device. Throws UserError "Cannot open file %s" otherwise.
void openRegularFile(const QString &path, QFile &file);

// The bytes of a regular file of at most `maxSize` bytes. Throws UserError
// "Cannot open file %s" or "Failed to Load Stream".
QByteArray readFile(const QString &path, qint64 maxSize = kMaxSplitFileSize);

// Writes data to path through QSaveFile, checked to the last byte before the old file is
// replaced: a failed write (a full disk) leaves the old file as it was. For every file written
// whole from memory. Throws UserError "Cannot create file %s" or "Failed to Save Stream".
void writeFile(const QString &path, const QByteArray &data);

// "Cannot open file %s": what every file reader says when a file cannot be read.
QString cannotOpenMessage(const QString &path);
// "Cannot create file %s": what every file writer says when a file cannot be written.
QString cannotCreateMessage(const QString &path);
// The platform's own messages for a stream that failed, the same in every language.
QString loadFailedMessage();
QString saveFailedMessage();

} // namespace fileio
