/*
 * Keeps the index in step with the split files on disk. A full scan and a re-check of some paths
 * both sort files into indexed and fresh ones, then hand them to one routine that compares size
 * and time, reads what differs and writes the results in batches. A single file the window has
 * just opened or saved takes a shorter way, without that comparison. Paths are compared as text
 * throughout, so each must go through pathKey first. Files are read outside the write
 * transactions, which keeps those short.
 */
#include "library/runindexer.h"

#include "library/librarydatabase.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Files read before their rows are written in one transaction: few enough that another copy of
// the program never waits long for its turn, enough that a first scan is not one commit a file.
constexpr int kBatch = 64;

// The added slash keeps "/runs2/a.txt" from counting as inside "/runs". The root needs its own
// case, as adding a slash to it gives "//", which no cleaned path starts with. An empty folder
// holds nothing.
bool inside(const QString &path, const QString &folder)
{
    return !folder.isEmpty()
            && (path == folder || path.startsWith(folder + QLatin1Char('/')) || folder == u"/");
}

} // namespace

RunIndexer::RunIndexer(RunStore &store, const RegionalSettings &rs, units::DistanceUnit unitInForce)
    : m_store(store), m_rs(rs), m_unitInForce(unitInForce)
{ }

// Makes the path absolute and tidies it as text, so "/runs/./x/../a.txt" becomes "/runs/a.txt".
// Links are not resolved: a file reached by two names has two keys.
QString RunIndexer::pathKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool RunIndexer::isSplitFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive);
}

RunIndexer::Stat RunIndexer::statOf(const QString &path)
{
    // stat(2) itself: a later start looks at every file, and QFileInfo's times pass through the
    // time zone rules for each.
    struct stat st;
    Stat s;
    // A missing path, a folder or a device all come back without the regular mark, and callers
    // treat them alike as no file. stat follows links, so a link to a regular file counts as one.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.regular = true;
    s.size = qint64(st.st_size);
    // Whole milliseconds, the rest cut off: 12 s and 345678901 ns give 12345. Indexed times are
    // compared for equality, so a change of rounding here would make unchanged files look
    // modified.
    s.mtime = qint64(st.st_mtim.tv_sec) * 1000 + qint64(st.st_mtim.tv_nsec) / 1000000;
    return s;
}

// Gives nullopt when the bytes cannot be had. A reading whose contents are empty means something
// else: the bytes were read but hold no splits. note() refuses such a reading, while check() still
// passes it to the store.
std::optional<RunStore::Reading> RunIndexer::read(const QString &path,
                                                  std::vector<library::Split> *known) const
{
    // The time is taken before the bytes: a file written meanwhile shows a later time next
    // pass, and is read again then.
    const Stat s = statOf(path);
    if (!s.regular)
        return std::nullopt;
    // An empty list counts as not known, so the file is then decoded in full.
    if (known && !known->empty()) {
        // Only the bytes' hash, a block at a time: the splits are the window's.
        QFile file;
        QCryptographicHash hash(QCryptographicHash::Sha1);
        try {
            fileio::openRegularFile(path, file);
        } catch (const UserError &) {
            return std::nullopt;
        }
        if (!hash.addData(&file))
            return std::nullopt;
        RunStore::Reading r;
        r.path = path;
        r.size = file.size();
        r.mtime = s.mtime;
        r.hash = hash.result();
        // The caller's list is moved from here, so after this call the splits are to be found only
        // in the reading.
        r.contents = runfile::Contents {std::move(*known)};
        return r;
    }
    QByteArray data;
    try {
        data = fileio::readFile(path);
    } catch (const UserError &) {
        return std::nullopt;
    }
    RunStore::Reading r;
    r.path = path;
    r.size = data.size();
    r.mtime = s.mtime;
    r.hash = QCryptographicHash::hash(data, QCryptographicHash::Sha1);
    r.contents = runfile::read(data, m_rs);
    return r;
}

// Gives false, with nothing written, when the file cannot be read or holds no splits. A
// LibraryError from the transaction goes on to the caller.
bool RunIndexer::note(const QString &path, library::NoteInfo info)
{
    const QString key = pathKey(path);
    const std::optional<RunStore::Reading> reading =
            read(key, info.splits ? &*info.splits : nullptr);
    if (!reading || !reading->contents)
        return false;
    // Both steps share one transaction, so the removal mark is not lifted unless the run is stored
    // too. While the mark stands, scans pass the file over.
    m_store.database().write([&] {
        m_store.forgetRemoval(key);
        m_store.put(*reading, info, info.unitInForce.value_or(m_unitInForce));
    });
    return true;
}

void RunIndexer::addSplitFiles(const QString &folder,
                               const QHash<QString, RunStore::FileState> &known,
                               const QSet<QString> &removed, QStringList &fresh)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Hidden files and the temporary files of a save under way are left out; links to folders
    // are not followed, so no loop of links can hold the scan.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isSplitFileName(it.fileName()))
            continue;
        const QString key = pathKey(path);
        // Indexed files are left out even when marked gone; check() sees to their return through
        // the known list.
        if (!known.contains(key) && !removed.contains(key))
            fresh.append(key);
    }
}

RunIndexer::Pass RunIndexer::scan(const QString &folder, const Progress &progress, const Stop &stop)
{
    const QHash<QString, RunStore::FileState> states = m_store.fileStates();
    QStringList fresh;
    addSplitFiles(folder.isEmpty() ? QString() : pathKey(folder), states, m_store.removedPaths(),
                  fresh);
    // Every indexed path is checked, also those outside the folder. With the folder missing there
    // are no fresh files, but its indexed runs are still looked at and marked gone.
    return check(states, states.keys(), fresh, progress, stop);
}

RunIndexer::Pass RunIndexer::recheck(const QStringList &paths, const QString &folder)
{
    const QHash<QString, RunStore::FileState> states = m_store.fileStates();
    const QSet<QString> removed = m_store.removedPaths();
    const QString runsFolder = folder.isEmpty() ? QString() : pathKey(folder);
    QSet<QString> known;
    QStringList fresh;
    for (const QString &path : paths) {
        const QString key = pathKey(path);
        // A path may be a folder, even one just deleted, so indexed files are matched by prefix
        // rather than by looking at the disk. "/runs/2023" takes in "/runs/2023/a.txt" but not
        // "/runs/2023b.txt".
        const QString below = key + QLatin1Char('/');
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            if (it.key() == key || it.key().startsWith(below))
                known.insert(it.key());
        // Outside the runs folder only files already indexed are re-checked; new ones there are
        // not picked up.
        if (!inside(key, runsFolder))
            continue;
        const QFileInfo info(key);
        if (info.isDir())
            addSplitFiles(key, states, removed, fresh);
        else if (info.isFile() && isSplitFileName(info.fileName()) && !states.contains(key)
                 && !removed.contains(key))
            fresh.append(key);
    }
    // Overlapping paths, such as a folder and a file in it, can find the same fresh file twice.
    // Known paths are collected in a set for the same reason.
    fresh.removeDuplicates();
    return check(states, known.values(), fresh, {}, {});
}

// Expects `states` to be read just before, and `fresh` to hold no path that is in `known`. Each
// write is a transaction of its own, so an exception ends the pass but leaves earlier batches
// stored.
RunIndexer::Pass RunIndexer::check(const QHash<QString, RunStore::FileState> &states,
                                   const QStringList &known, const QStringList &fresh,
                                   const Progress &progress, const Stop &stop)
{
    Pass pass;
    std::vector<std::pair<qint64, bool>> flips;
    QStringList toRead;
    for (const QString &path : known) {
        const RunStore::FileState st = states.value(path);
        const Stat s = statOf(path);
        ++pass.looked;
        if (!s.regular) {
            if (!st.gone)
                flips.emplace_back(st.id, true);
        } else if (s.size == st.size && s.mtime == st.mtime) {
            // Back with the same size and time, so the mark is lifted without reading the file.
            if (st.gone)
                flips.emplace_back(st.id, false);
        } else {
            toRead.append(path);
        }
    }
    pass.looked += int(fresh.size());
    toRead += fresh;
    // With nothing to flip, no write transaction is begun, so this step does not wait for another
    // writer.
    if (!flips.empty()) {
        m_store.database().write([&] {
            for (const auto &[id, gone] : flips)
                m_store.setGone(id, gone);
        });
        pass.changed += int(flips.size());
    }

    const int total = int(toRead.size());
    if (progress)
        progress(0, total);
    // 150 files go as 0 to 63, 64 to 127 and 128 to 149.
    for (int from = 0; from < total; from += kBatch) {
        const int to = std::min(total, from + kBatch);
        std::vector<std::optional<RunStore::Reading>> readings;
        for (int i = from; i < to; ++i) {
            // This break leaves only the inner loop, so what the batch has read is still written
            // before the pass ends. A stop before file 70 stores files 64 to 69 and leaves
            // pass.read at 70.
            if (stop && stop()) {
                pass.stopped = true;
                break;
            }
            readings.push_back(read(toRead[i]));
        }
        m_store.database().write([&] {
            for (size_t i = 0; i < readings.size(); ++i) {
                // Readings are in the order of toRead, failed ones included as nullopt; dropping
                // those would pair the later readings with the wrong paths.
                const QString &path = toRead[from + int(i)];
                const auto st = states.constFind(path);
                const bool indexed = st != states.cend();
                const std::optional<RunStore::Reading> &r = readings[i];
                if (!r) {
                    // Cannot be read (any more): shown as gone until it can be.
                    if (indexed && !st->gone) {
                        m_store.setGone(st->id, true);
                        ++pass.changed;
                    }
                    continue;
                }
                // The same hash means only the size or time moved, as when a file is copied back,
                // so the stored splits can stay.
                if (indexed && r->hash == st->hash)
                    m_store.touch(st->id, r->size, r->mtime);
                else
                    m_store.put(*r, {}, m_unitInForce);
                ++pass.changed;
            }
        });
        pass.read += int(readings.size());
        if (progress)
            progress(pass.read, total);
        if (pass.stopped)
            break;
    }
    return pass;
}
