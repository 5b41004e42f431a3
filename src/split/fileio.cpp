#include "split/fileio.h"

#include "i18n/stringids.h"
#include "split/descriptor.h"
#include "split/keptcopies.h"
#include "split/renamewrite.h"
#include "split/usererror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first `size` bytes of `from` into `to`, both from the start.
bool copyBytes(int from, int to, qint64 size)
{
    constexpr qint64 kPiece = qint64(1) << 20;
    const std::unique_ptr<char[]> buffer(new char[kPiece]);
    for (qint64 offset = 0; offset < size;) {
        const ssize_t n =
                ::pread(from, buffer.get(), size_t(qMin(kPiece, size - offset)), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !writeAt(to, buffer.get(), n, offset))
            return false;
        offset += n;
    }
    return true;
}

bool folderWritable(const QString &file)
{
    // The effective user's rights, as open(2) would judge them.
    return ::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                       W_OK, AT_EACCESS)
            == 0;
}

// The name of the copy of `file` in the cache folder: the file's own name, shortened where the
// suffixes would make it longer than a name may be.
QString copyTemplate(const QString &folder, const QString &file)
{
    QString name = QFileInfo(file).fileName();
    while (QFile::encodeName(name).size() > 200)
        name.chop(1);
    return QDir(folder).filePath(name + QStringLiteral(".XXXXXX.copy"));
}

// A copy of the first `size` bytes of `fd` in the user's cache folder, on disk before anything
// is changed, with the record of the save beside it; the copy's name, or empty when either
// could not be made.
QString keepCopy(int fd, qint64 size, const QString &file, const QByteArray &data)
{
    const QString folder = keptcopies::folder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    QTemporaryFile copy(copyTemplate(folder, file));
    copy.setAutoRemove(false);
    if (!copy.open())
        return QString();
    const bool kept = copyBytes(fd, copy.handle(), size) && ::fsync(copy.handle()) == 0;
    copy.close();
    if (!kept
        || !keptcopies::writeRecord(copy.fileName(),
                                    {QFileInfo(file).absoluteFilePath(), size, data.size(),
                                     keptcopies::digest(data)})) {
        QFile::remove(copy.fileName());
        return QString();
    }
    return copy.fileName();
}

bool putBack(int fd, const QString &copy, qint64 size)
{
    const Descriptor in(::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC));
    return in.get() >= 0 && copyBytes(in.get(), fd, size) && ::ftruncate(fd, off_t(size)) == 0
            && ::fsync(fd) == 0;
}

// Writing over the old file itself, for a file the user may write in a folder they may not. Done
// here rather than through QSaveFile's fallback, which truncates first and opens without
// looking at what it opens.
void writeInPlace(const QString &path, const QString &file, const QByteArray &data,
                  const i18n::StringLookup &lookup)
{
    // Neither created nor truncated here, and never waited on: the name may have been given to
    // a FIFO since it was looked at, so what was opened is looked at once more.
    const Descriptor fd(::open(QFile::encodeName(file).constData(),
                               O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st = {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw UserError(fileio::cannotCreateMessage(path));
    const qint64 oldSize = st.st_size;
    const qint64 newSize = data.size();

    // Until the new content is on disk, a failure or a kill part way leaves the old content in
    // the cache folder, with a record that lets the next start tell whether the save completed.
    const keptcopies::SaveLock lock;
    const QString copy = keepCopy(fd.get(), oldSize, file, data);
    if (copy.isEmpty())
        throw UserError(fileio::saveFailedMessage());
    // The space is reserved before a byte is changed, so a full disk ends the save here, and
    // holes in the old file are filled as well.
    const bool reserved = newSize == 0 || ::posix_fallocate(fd.get(), 0, off_t(newSize)) == 0;
    if (!reserved) {
        // A reservation that failed part way may have lengthened the file; nothing else of it
        // has changed.
        struct stat now = {};
        if (::fstat(fd.get(), &now) == 0 && now.st_size == oldSize) {
            keptcopies::discard(copy);
            throw UserError(fileio::saveFailedMessage());
        }
    } else if (writeAt(fd.get(), data.constData(), newSize, 0)
               && ::ftruncate(fd.get(), off_t(newSize)) == 0 && ::fsync(fd.get()) == 0) {
        // On disk: what close(2) could still report, fsync(2) has.
        keptcopies::discard(copy);
        return;
    }
    // The file was changed and the change cannot be finished: the old content goes back.
    if (putBack(fd.get(), copy, oldSize)) {
        keptcopies::discard(copy);
        throw UserError(fileio::saveFailedMessage());
    }
    // The copy stays where it is, with its record, for the user to take back; the next start
    // offers it again.
    const i18n::StringLookup &texts = lookup ? lookup : i18n::lookupIn(i18n::English);
    throw UserError(texts(ids::IDS_250).arg(path, QDir::toNativeSeparators(copy)));
}

} // namespace

fileio::Target fileio::targetOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return {errno == ENOENT ? Target::Missing : Target::Other, QString()};
    if (S_ISREG(st.st_mode))
        return {Target::Regular, path};
    if (!S_ISLNK(st.st_mode))
        return {Target::Other, QString()};
    // Every link in the name resolved; fails for a dangling link and a loop.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.constData(), nullptr),
                                                           &std::free);
    if (!real || ::lstat(real.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {Target::Other, QString()};
    return {Target::Regular, QFile::decodeName(real.get())};
}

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
    // Read in pieces and within the limit: the file may grow while it is read. A piece is no
    // larger than the file and one byte more: a settings file read at every Files menu takes a
    // few kilobytes, not a megabyte made and dropped each time.
    const qint64 pieceSize = qBound(qint64(4096), file.size() + 1, qint64(1) << 20);
    QByteArray data;
    for (;;) {
        const QByteArray piece = file.read(pieceSize);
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

void fileio::writeFile(const QString &path, const QByteArray &data,
                       const i18n::StringLookup &lookup)
{
    // Whatever is not a regular file is left alone: as root a rename would put a regular file
    // in place of a device node or a FIFO, and opening a FIFO to write waits for a reader.
    const Target target = targetOf(path);
    if (target.kind == Target::Other)
        throw UserError(cannotCreateMessage(path));
    if (target.kind == Target::Regular && !folderWritable(target.file))
        writeInPlace(path, target.file, data, lookup);
    else
        // The new file beside the old one, renamed over it only when written whole.
        fileio::writeAndRename(path, target.kind == Target::Regular ? target.file : path, data);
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
