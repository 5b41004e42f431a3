// Linked into every test executable. Before main() runs, HOME and the XDG folders point into a
// fresh temporary folder, which is removed again at exit: no test reads or writes the files of
// the user who runs it (Qt's file dialogs, for one, keep their history in the configuration
// folder), and no test sees what an earlier run left there. Done here rather than by the test
// runner, so a test executable started by hand is kept apart the same way.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

namespace {

[[noreturn]] void fail(const char *what, const std::string &path)
{
    std::fprintf(stderr, "test home: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::abort();
}

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return std::remove(path);
}

class TemporaryHome
{
public:
    TemporaryHome()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/stridemark-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            fail("cannot create", pattern);
        m_path = pattern;
        set("HOME", "");
        set("XDG_CONFIG_HOME", "/.config");
        set("XDG_DATA_HOME", "/.local/share");
        set("XDG_STATE_HOME", "/.local/state");
        set("XDG_CACHE_HOME", "/.cache");
        // Qt insists on a runtime folder that only its user may enter.
        set("XDG_RUNTIME_DIR", "/runtime");
    }

    ~TemporaryHome() { nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

private:
    void set(const char *variable, const std::string &below)
    {
        const std::string path = m_path + below;
        if (!below.empty()) {
            // Each level of a nested folder in turn.
            for (std::size_t slash = 1; slash != std::string::npos;) {
                slash = below.find('/', slash + 1);
                const std::string level = m_path + below.substr(0, slash);
                if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
                    fail("cannot create", level);
            }
        }
        if (setenv(variable, path.c_str(), 1) != 0)
            fail("cannot set", variable);
    }

    std::string m_path;
};

const TemporaryHome home;

} // namespace
