#include "split/fileio.h"

#include "split/usererror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void fileio::openRegularFile(const QString &path, QFile &file)
{
    // Only a regular file is opened: open(2) on a FIFO waits for a writer for ever, and a device
    // such as /dev/zero never ends. A missing file, a folder and a symlink loop end here too.
    if (!QFileInfo(path).isFile())
        throw UserError(cannotOpenMessage(path));
    // The name may have been given to something else since: opened without waiting, and looked
    // at once more through what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw UserError(cannotOpenMessage(path));
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw UserError(cannotOpenMessage(path));
    }
}

QByteArray fileio::readFile(const QString &path, qint64 maxSize)
{
    QFile file;
    openRegularFile(path, file);
    if (file.size() > maxSize)
        throw UserError(loadFailedMessage());
    // Read in pieces and within the limit: the file may grow while it is read.
    QByteArray data;
    for (;;) {
        const QByteArray piece = file.read(qint64(1) << 20);
        if (piece.isEmpty())
            break;
        data.append(piece);
        if (data.size() > maxSize)
            throw UserError(loadFailedMessage());
    }
    if (file.error() != QFileDevice::NoError)
        throw UserError(loadFailedMessage());
    return data;
}

void fileio::writeFile(const QString &path, const QByteArray &data)
{
    // The old file is replaced only when the new one has been written whole.
    QSaveFile file(path);
    // A file the user may write in a folder they may not: the new file cannot be made beside
    // it, so it is written in place. Only then; everywhere else a failed save keeps the old file.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(cannotCreateMessage(path));
    // What the buffer still holds reaches the disk only at flush, and commit() does not check
    // that write (it would rename a cut-off file over the old one on a full disk): flush here
    // and look at the error before committing.
    if (file.write(data) != data.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        throw UserError(saveFailedMessage());
    }
    if (!file.commit())
        throw UserError(saveFailedMessage());
}

QString fileio::cannotOpenMessage(const QString &path)
{
    return QStringLiteral("Cannot open file %1").arg(path);
}

QString fileio::cannotCreateMessage(const QString &path)
{
    return QStringLiteral("Cannot create file %1").arg(path);
}

QString fileio::loadFailedMessage()
{
    return QStringLiteral("Failed to Load Stream");
}

QString fileio::saveFailedMessage()
{
    return QStringLiteral("Failed to Save Stream");
}
