#include "split/keptcopies.h"

#include "split/descriptor.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kCopy(".copy");
const QLatin1String kRecord(".record");
const QLatin1String kPart(".part");
const QByteArray kHeader("stridemark kept copy 1");
// A record holds one path of at most 4,096 bytes, each escaped in three.
constexpr qint64 kMaxRecordSize = 64 * 1024;
// The largest copy put back: a save in place writes what it holds in memory, so no copy is
// near this.
constexpr qint64 kMaxCopySize = qint64(1) << 32;
constexpr qint64 kPiece = qint64(1) << 20;

QString stemOf(const QString &name, QLatin1String suffix)
{
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : QString();
}

QString recordOf(const QString &copy)
{
    return stemOf(copy, kCopy) + kRecord;
}

bool fsyncFolder(const QString &path)
{
    const Descriptor fd(
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

std::optional<qint64> sizeField(const QByteArray &line, const QByteArray &key)
{
    if (!line.startsWith(key + ' '))
        return std::nullopt;
    const QByteArray digits = line.mid(key.size() + 1);
    if (digits.isEmpty() || digits.size() > 15)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    return digits.toLongLong();
}

// What a cut-off save's files say about it.
enum class State {
    Settled, // completed, or never changed the file: nothing to say
    CutOff, // the file is neither the old content nor the new: the user's to decide
    NotOurs, // a record that does not hold, or a copy that does not match it: left alone
};

bool sameContent(QFile &file, const QString &copyPath)
{
    QFile copy;
    fileio::openRegularFile(copyPath, copy);
    if (copy.size() != file.size())
        return false;
    for (;;) {
        const QByteArray a = file.read(kPiece);
        const QByteArray b = copy.read(kPiece);
        if (a != b)
            return false;
        if (a.isEmpty())
            return file.error() == QFileDevice::NoError && copy.error() == QFileDevice::NoError;
    }
}

QByteArray digestOf(QFile &file)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (QByteArray piece; !(piece = file.read(kPiece)).isEmpty();)
        hash.addData(piece);
    return hash.result().toHex();
}

State stateOf(const QString &recordPath, const QString &copyPath, keptcopies::Record &record)
{
    try {
        const std::optional<keptcopies::Record> read =
                keptcopies::parseRecord(fileio::readFile(recordPath, kMaxRecordSize));
        if (!read)
            return State::NotOurs;
        record = *read;
    } catch (const UserError &) {
        return State::NotOurs;
    }
    struct stat st = {};
    if (::lstat(QFile::encodeName(copyPath).constData(), &st) != 0)
        return errno == ENOENT ? State::Settled : State::NotOurs;
    if (!S_ISREG(st.st_mode) || st.st_size != record.oldSize)
        return State::NotOurs;
    try {
        QFile file;
        fileio::openRegularFile(record.target, file);
        if (file.size() == record.newSize && digestOf(file) == record.newDigest)
            return State::Settled;
        if (file.size() == record.oldSize && file.seek(0) && sameContent(file, copyPath))
            return State::Settled;
    } catch (const UserError &) {
        // The file is gone, or is no longer a file: the copy is all that is left of it.
    }
    return State::CutOff;
}

} // namespace

namespace keptcopies {

QByteArray recordText(const Record &record)
{
    return kHeader + "\ntarget " + record.target.toUtf8().toPercentEncoding("/") + "\nold-size "
            + QByteArray::number(record.oldSize) + "\nnew-size "
            + QByteArray::number(record.newSize) + "\nnew-sha256 " + record.newDigest + '\n';
}

std::optional<Record> parseRecord(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != 6 || !lines.at(5).isEmpty() || lines.at(0) != kHeader
        || !lines.at(1).startsWith("target "))
        return std::nullopt;
    const QByteArray target = QByteArray::fromPercentEncoding(lines.at(1).mid(7));
    Record record;
    record.target = QString::fromUtf8(target);
    // A path that is whole, absolute and reads back as the same bytes.
    if (!target.startsWith('/') || target.contains('\0') || record.target.toUtf8() != target)
        return std::nullopt;
    const std::optional<qint64> oldSize = sizeField(lines.at(2), "old-size");
    const std::optional<qint64> newSize = sizeField(lines.at(3), "new-size");
    if (!oldSize || !newSize || !lines.at(4).startsWith("new-sha256 "))
        return std::nullopt;
    record.oldSize = *oldSize;
    record.newSize = *newSize;
    record.newDigest = lines.at(4).mid(11);
    if (record.newDigest.size() != 64)
        return std::nullopt;
    for (const char c : record.newDigest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return record;
}

QByteArray digest(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

SaveLock::SaveLock()
{
    const QString path = folder();
    if (path.isEmpty() || !QDir().mkpath(path))
        return;
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Shared: saves do not wait for each other, only for a start looking through the folder,
    // which holds it for no longer than it takes to read the files it finds.
    while (m_fd >= 0 && ::flock(m_fd, LOCK_SH) != 0 && errno == EINTR) { }
}

SaveLock::~SaveLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool writeRecord(const QString &copy, const Record &record)
{
    const QString stem = stemOf(copy, kCopy);
    if (stem.isEmpty())
        return false;
    const QString part = stem + kPart;
    const QByteArray text = recordText(record);
    Descriptor fd(::open(QFile::encodeName(part).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return false;
    // A new file (O_EXCL): written from its start.
    bool written = writeAt(fd.get(), text.constData(), text.size(), 0);
    written = ::fsync(fd.get()) == 0 && written;
    written = fd.release() && written;
    // Renamed whole into its name, and the name on disk, before the file is touched.
    if (!written
        || ::rename(QFile::encodeName(part).constData(),
                    QFile::encodeName(stem + kRecord).constData())
                != 0
        || !fsyncFolder(QFileInfo(copy).absolutePath())) {
        QFile::remove(part);
        QFile::remove(stem + kRecord);
        return false;
    }
    return true;
}

void discard(const QString &copy)
{
    // The record first: a copy without its record is one a later start removes unasked.
    QFile::remove(recordOf(copy));
    QFile::remove(copy);
}

QList<Kept> cutOffSaves()
{
    const QString path = folder();
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    const Descriptor folder(
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int fd = folder.get();
    if (fd < 0)
        return {};
    // A save going on now holds the folder: its files are not a cut-off save's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return {};
    const QDir dir(path);
    const QStringList names =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    const QSet<QString> present(names.cbegin(), names.cend());
    QList<Kept> cutOff;
    for (const QString &name : names) {
        if (!stemOf(name, kPart).isEmpty()) {
            // A record never finished: its save had not changed the file yet.
            QFile::remove(dir.filePath(name));
        } else if (const QString stem = stemOf(name, kCopy);
                   !stem.isEmpty() && !present.contains(stem + kRecord)) {
            QFile::remove(dir.filePath(name));
        } else if (const QString recordStem = stemOf(name, kRecord); !recordStem.isEmpty()) {
            const QString copy = dir.filePath(recordStem + kCopy);
            Record record;
            switch (stateOf(dir.filePath(name), copy, record)) {
            case State::Settled:
                discard(copy);
                break;
            case State::CutOff:
                cutOff.append({record.target, copy});
                break;
            case State::NotOurs:
                break;
            }
        }
    }
    return cutOff;
}

void restore(const Kept &kept, const i18n::StringLookup &lookup)
{
    fileio::writeFile(kept.target, fileio::readFile(kept.copy, kMaxCopySize), lookup);
    remove(kept);
}

void keep(const Kept &kept)
{
    QFile::remove(recordOf(kept.copy));
}

void remove(const Kept &kept)
{
    discard(kept.copy);
}

} // namespace keptcopies
