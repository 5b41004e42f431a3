#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A tmpfs of a few pages mounted for one test, so a write can run into a really full disk (a
// lowered file size limit fails the write differently: at once, with EFBIG). Mounting needs root
// or CAP_SYS_ADMIN; where it is refused, isMounted() is false and why() says so, for a QSKIP.
class TmpfsMount
{
public:
    explicit TmpfsMount(qint64 bytes)
    {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder to mount on");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData())
            != 0) {
            m_why = QStringLiteral("mounting a tmpfs is not allowed here (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }

    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }

    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool isMounted() const { return m_mounted; }
    // Makes the whole disk read-only, for root as for anyone.
    bool remountReadOnly()
    {
        return m_mounted
                && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                           MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr)
                == 0;
    }
    QString why() const { return m_why; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }

    // Fills the free space with a file of its own ("filler") until the disk is full, then gives
    // back `leaveFree` bytes of it. False when the disk did not fill up.
    bool fill(qint64 leaveFree = 0)
    {
        const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'x');
        qint64 written = 0;
        bool full = false;
        for (;;) {
            const ssize_t n = ::write(fd, page.constData(), size_t(page.size()));
            if (n > 0) {
                written += n;
                continue;
            }
            full = n < 0 && errno == ENOSPC;
            break;
        }
        if (full && leaveFree > 0)
            full = ::ftruncate(fd, written > leaveFree ? written - leaveFree : 0) == 0;
        ::close(fd);
        return full;
    }

    // The bytes of one of its files; empty when it cannot be read.
    QByteArray contents(const QString &name) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Bytes a file could still take.
    qint64 freeBytes() const
    {
        struct statvfs st = {};
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &st) != 0)
            return -1;
        return qint64(st.f_bavail) * qint64(st.f_frsize);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
