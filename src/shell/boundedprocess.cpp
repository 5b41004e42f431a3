#include "shell/boundedprocess.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// How often the program's end is looked for while its output is quiet.
constexpr int kSliceMilliseconds = 10;

class Pipe
{
public:
    Pipe() { m_ok = ::pipe2(m_fds, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    bool ok() const { return m_ok; }
    int read() const { return m_fds[0]; }
    int write() const { return m_fds[1]; }
    void closeRead() { closeOne(m_fds[0]); }
    void closeWrite() { closeOne(m_fds[1]); }

private:
    static void closeOne(int &fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int m_fds[2] = {-1, -1};
    bool m_ok = false;
};

// Whether the leader has ended, without reaping it: while it is not reaped, its process id
// stays its group's, and ending the group cannot reach anyone else.
bool ended(pid_t pid, siginfo_t &info)
{
    info = {};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == pid;
}

} // namespace

namespace boundedprocess {

std::optional<QByteArray> output(const QString &program, const QStringList &arguments,
                                 std::chrono::milliseconds limit, qint64 maxBytes)
{
    Pipe out;
    if (!out.ok())
        return std::nullopt;
    std::vector<QByteArray> bytes {QFile::encodeName(program)};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own (its id the leader's), no signal blocked or ignored as it may be here.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    pid_t pid = -1;
    const int spawned =
            ::posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    out.closeWrite();
    if (spawned != 0)
        return std::nullopt;

    const Clock::time_point deadline = Clock::now() + limit;
    QByteArray text;
    bool open = true;
    bool tooMuch = false;
    siginfo_t info = {};
    bool done = false;
    while (!(done = ended(pid, info)) && Clock::now() < deadline) {
        if (!open) {
            ::usleep(kSliceMilliseconds * 1000);
            continue;
        }
        pollfd wait = {out.read(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, kSliceMilliseconds);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char piece[4096];
        const ssize_t n = ::read(out.read(), piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            open = false;
            continue;
        }
        text.append(piece, n);
        if (text.size() > maxBytes) {
            tooMuch = true;
            break;
        }
    }
    // What the leader wrote before it ended is in the pipe; what is still running (the leader
    // past its time, anything it started) ends now, all of it.
    if (done && open && !tooMuch) {
        ::fcntl(out.read(), F_SETFL, O_NONBLOCK);
        char piece[4096];
        for (ssize_t n;
             text.size() <= maxBytes && (n = ::read(out.read(), piece, sizeof piece)) > 0;)
            text.append(piece, n);
        tooMuch = text.size() > maxBytes;
    }
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (!done || tooMuch || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

} // namespace boundedprocess
