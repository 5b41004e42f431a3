#pragma once

#include <QtGlobal>
#include <cerrno>
#include <unistd.h>

// A file descriptor closed on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor() { release(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        release();
        m_fd = fd;
    }
    // Closes it now; false when close(2) reports an error, which for a file written is a write
    // that failed.
    bool release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Writes all of data at offset, through interruptions and short writes, a gigabyte a call at the
// most; false when the disk refuses any of it.
inline bool writeAt(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n =
                ::pwrite(fd, data, size_t(qMin<qint64>(size, qint64(1) << 30)), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}
