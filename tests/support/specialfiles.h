#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Names that are not regular files, each made by the test in a folder of its own: a test never
// turns a reader or writer on the machine's own /dev/null or /dev/zero. The device nodes are
// made with mknod, which needs root (or CAP_MKNOD); where it is refused, skip() says why.
namespace specialfiles {

enum class Kind {
    Folder,
    Fifo,
    NullDevice, // a character device with the numbers of /dev/null
    ZeroDevice, // and of /dev/zero, which never ends
    Socket,
    LinkToFifo,
    LinkToDevice,
    DanglingLink,
    LinkLoop,
};

inline QList<Kind> allKinds()
{
    return {Kind::Folder,       Kind::Fifo,         Kind::NullDevice,
            Kind::ZeroDevice,   Kind::Socket,       Kind::LinkToFifo,
            Kind::LinkToDevice, Kind::DanglingLink, Kind::LinkLoop};
}

inline const char *name(Kind kind)
{
    switch (kind) {
    case Kind::Folder:
        return "folder";
    case Kind::Fifo:
        return "FIFO";
    case Kind::NullDevice:
        return "character device (null)";
    case Kind::ZeroDevice:
        return "character device (zero)";
    case Kind::Socket:
        return "socket";
    case Kind::LinkToFifo:
        return "symlink to a FIFO";
    case Kind::LinkToDevice:
        return "symlink to a device";
    case Kind::DanglingLink:
        return "dangling symlink";
    case Kind::LinkLoop:
        return "symlink loop";
    }
    return "?";
}

// A data table's rows, one for each kind, in a column "kind".
inline void addKindRows()
{
    QTest::addColumn<Kind>("kind");
    for (const Kind kind : allKinds())
        QTest::newRow(name(kind)) << kind;
}

struct Made
{
    QString path; // empty when it could not be made
    QString skip; // why not, for a QSKIP; empty when it was made or failed for no good reason
};

inline Made node(const QString &path, mode_t type, dev_t device)
{
    if (::mknod(QFile::encodeName(path).constData(), type | 0666, device) == 0)
        return {path, {}};
    if (errno == EPERM)
        return {{}, QStringLiteral("mknod is not allowed here: the device cases are not tried")};
    return {};
}

inline Made fifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? Made {path, {}} : Made {};
}

inline Made socket(const QString &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (size_t(name.size()) >= sizeof address.sun_path)
        return {{}, QStringLiteral("the temporary folder's name is too long for a socket")};
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    // The name stays in the folder after the socket is closed.
    const bool bound =
            ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound ? Made {path, {}} : Made {};
}

// Makes a `kind` named `fileName` in `folder` (and whatever it points to, beside it).
inline Made make(const QString &folder, const QString &fileName, Kind kind)
{
    const QDir dir(folder);
    const QString path = dir.filePath(fileName);
    const auto linkTo = [&](const Made &target) {
        if (target.path.isEmpty())
            return target;
        return QFile::link(target.path, path) ? Made {path, {}} : Made {};
    };
    switch (kind) {
    case Kind::Folder:
        return dir.mkdir(fileName) ? Made {path, {}} : Made {};
    case Kind::Fifo:
        return fifo(path);
    case Kind::NullDevice:
        return node(path, S_IFCHR, makedev(1, 3));
    case Kind::ZeroDevice:
        return node(path, S_IFCHR, makedev(1, 5));
    case Kind::Socket:
        return socket(path);
    case Kind::LinkToFifo:
        return linkTo(fifo(path + QStringLiteral(".fifo")));
    case Kind::LinkToDevice:
        return linkTo(node(path + QStringLiteral(".dev"), S_IFCHR, makedev(1, 3)));
    case Kind::DanglingLink:
        return QFile::link(path + QStringLiteral(".gone"), path) ? Made {path, {}} : Made {};
    case Kind::LinkLoop:
        return QFile::link(path, path) ? Made {path, {}} : Made {};
    }
    return {};
}

// What a name is, without following a link: the same text before and after shows that nothing
// was put in its place and nothing was changed on it (a chmod moves the change time too).
inline QString look(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    // A folder's size and change time follow what is made and removed in it.
    const bool folder = S_ISDIR(st.st_mode);
    return QStringLiteral("mode %1, device %2:%3, inode %4, size %5, changed %6.%7")
            .arg(QString::number(st.st_mode, 8))
            .arg(major(st.st_rdev))
            .arg(minor(st.st_rdev))
            .arg(st.st_ino)
            .arg(folder ? 0 : qint64(st.st_size))
            .arg(folder ? 0 : qint64(st.st_ctim.tv_sec))
            .arg(folder ? 0 : qint64(st.st_ctim.tv_nsec));
}

// What a name is, as far as a rename leaves it alone: its type and mode, device numbers and
// inode (a rename moves the change time of what it renames, and nothing else).
inline QString identity(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("mode %1, device %2:%3, inode %4")
            .arg(QString::number(st.st_mode, 8))
            .arg(major(st.st_rdev))
            .arg(minor(st.st_rdev))
            .arg(st.st_ino);
}

// Every name in a folder, hidden ones too, with what each is.
inline QStringList lookAll(const QString &folder)
{
    QStringList all;
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        all.append(entry + QStringLiteral(": ") + look(dir.filePath(entry)));
    return all;
}

} // namespace specialfiles
