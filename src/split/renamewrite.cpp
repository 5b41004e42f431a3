#include "split/renamewrite.h"

#include "split/descriptor.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

fileio::BeforeRenameHook g_beforeRename = nullptr;

// What a name in the folder stands for, without following a link.
enum class Found { Nothing, Regular, Other };

Found look(int dir, const char *name, struct stat *st)
{
    if (::fstatat(dir, name, st, AT_SYMLINK_NOFOLLOW) == 0)
        return S_ISREG(st->st_mode) ? Found::Regular : Found::Other;
    return errno == ENOENT ? Found::Nothing : Found::Other;
}

// renameat2(2) flags, or hard links, that this file system or kernel does not offer.
bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP
            || error == EPERM || error == EMLINK;
}

enum class Placed {
    Done,
    Refused, // the name stands for something else; `temp` is still the new file
    Failed, // the system refused; `temp` is still the new file
    Swapped, // refused, and what took the name could not be given it back: it is now `temp`
};

// Gives the new file `temp` the name `name`, both in the folder `dir`, replacing a regular file
// and nothing else. With RENAME_EXCHANGE the two swap at once and what was there is looked at
// afterwards, so nothing is replaced unseen; without it, the last look comes right before the
// rename. Where nothing may be replaced, RENAME_NOREPLACE (or a hard link) refuses at the
// moment of the rename.
Placed putInPlace(int dir, const char *temp, const char *name, const QString &file)
{
    struct stat st = {};
    // A second round only when the name changed between nothing and a regular file meanwhile.
    for (int round = 0; round < 2; ++round) {
        const Found found = look(dir, name, &st);
        if (found == Found::Other)
            return Placed::Refused;
        if (g_beforeRename)
            g_beforeRename(file);
        if (found == Found::Regular) {
            if (::renameat2(dir, temp, dir, name, RENAME_EXCHANGE) == 0) {
                if (look(dir, temp, &st) == Found::Regular) {
                    ::unlinkat(dir, temp, 0);
                    return Placed::Done;
                }
                // Something else took the name after the look: it gets its name back.
                // Failing that, it is put back over the new file.
                if (::renameat2(dir, temp, dir, name, RENAME_EXCHANGE) == 0
                    || ::renameat(dir, temp, dir, name) == 0)
                    return Placed::Refused;
                return Placed::Swapped;
            }
            if (errno == ENOENT)
                continue;
            if (!unsupported(errno))
                return Placed::Failed;
            const Found last = look(dir, name, &st);
            if (last == Found::Nothing)
                continue;
            if (last == Found::Other)
                return Placed::Refused;
            return ::renameat(dir, temp, dir, name) == 0 ? Placed::Done : Placed::Failed;
        }
        if (::renameat2(dir, temp, dir, name, RENAME_NOREPLACE) == 0)
            return Placed::Done;
        if (errno == EEXIST)
            continue;
        if (!unsupported(errno))
            return Placed::Failed;
        if (::linkat(dir, temp, dir, name, 0) == 0) {
            ::unlinkat(dir, temp, 0);
            return Placed::Done;
        }
        if (errno == EEXIST)
            continue;
        if (!unsupported(errno))
            return Placed::Failed;
        if (look(dir, name, &st) != Found::Nothing)
            continue;
        return ::renameat(dir, temp, dir, name) == 0 ? Placed::Done : Placed::Failed;
    }
    return Placed::Refused;
}

// A name for the new file beside `name`, within the length a name may have.
QByteArray tempName(const QByteArray &name)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temp = '.' + name.left(200) + ".new-";
    for (int i = 0; i < 8; ++i)
        temp += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return temp;
}

} // namespace

void fileio::writeAndRename(const QString &path, const QString &file, const QByteArray &data)
{
    // The folder and the last part of the name as the system reads them, with nothing made
    // absolute or cleaned on the way ("a/../b" is the system's to follow).
    const QByteArray encoded = QFile::encodeName(file);
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".")
            : slash == 0                ? QByteArray("/")
                                        : encoded.left(slash);
    const QByteArray name = slash < 0 ? encoded : encoded.mid(slash + 1);
    if (name.isEmpty())
        throw UserError(cannotCreateMessage(path));
    const Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        throw UserError(cannotCreateMessage(path));
    struct stat old = {};
    const Found found = look(dir.get(), name.constData(), &old);
    if (found == Found::Other)
        throw UserError(cannotCreateMessage(path));

    QByteArray temp;
    Descriptor out(-1);
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        temp = tempName(name);
        // Private until it is written; the old file's mode follows below.
        out.reset(::openat(dir.get(), temp.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           found == Found::Regular ? 0600 : 0666));
        if (out.get() < 0 && errno != EEXIST)
            throw UserError(cannotCreateMessage(path));
    }
    if (out.get() < 0)
        throw UserError(cannotCreateMessage(path));
    const auto fail = [&](const QString &message, bool removeTemp = true) {
        out.release();
        if (removeTemp)
            ::unlinkat(dir.get(), temp.constData(), 0);
        throw UserError(message);
    };

    if (found == Found::Regular) {
        // The owner first, as chown(2) clears the set-user and set-group bits. Root gives the
        // file back to its owner; anyone else keeps its group where they belong to it. Where the
        // file system keeps no owners (or root is no one on it) the file stays the writer's.
        const uid_t owner = ::geteuid() == 0 ? old.st_uid : uid_t(-1);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(out.get(), owner, old.st_gid);
        // A file system without modes keeps the new file private rather than fail the save.
        (void)::fchmod(out.get(), old.st_mode & 07777);
    }
    // On disk, and every error reported, before it takes the old file's name.
    if (!writeAt(out.get(), data.constData(), data.size(), 0) || ::fsync(out.get()) != 0
        || !out.release())
        fail(saveFailedMessage());

    switch (putInPlace(dir.get(), temp.constData(), name.constData(), file)) {
    case Placed::Done:
        break;
    case Placed::Refused:
        fail(cannotCreateMessage(path));
        break;
    case Placed::Failed:
        fail(saveFailedMessage());
        break;
    case Placed::Swapped:
        fail(cannotCreateMessage(path), false);
        break;
    }
    // The rename itself, on disk.
    ::fsync(dir.get());
}

fileio::BeforeRenameHook fileio::setBeforeRenameHook(BeforeRenameHook hook)
{
    const BeforeRenameHook before = g_beforeRename;
    g_beforeRename = hook;
    return before;
}
