#pragma once

#include "library/run.h"
#include "library/runstore.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Brings the index in step with the files: reads what is new or changed with the split-file
// reader, marks what is gone. A file is read again only when its size or modification time
// differ from those indexed, and indexed again only when its content hash differs too. Reading
// happens outside any transaction; the writes of a few dozen files go in one. Synchronous, on
// the thread of its store.
class RunIndexer final
{
public:
    RunIndexer(RunStore &store, const RegionalSettings &rs, units::DistanceUnit unitInForce);

    // The unit given to a file first seen without a unit of its own.
    void setUnitInForce(units::DistanceUnit unit) { m_unitInForce = unit; }

    // A file the window opened or saved: read and put in (back in, when it was removed), with
    // what the window knows of it. False when it is not a split file or cannot be read (the
    // index keeps what it had).
    bool note(const QString &path, library::NoteInfo info);

    // What a pass did.
    struct Pass
    {
        int looked = 0; // files whose size and time were looked at
        int read = 0; // files read
        int changed = 0; // rows of the index changed (put, touched, gone or back)
        bool stopped = false;
    };
    using Progress = std::function<void(int done, int total)>;
    using Stop = std::function<bool()>;

    // Every indexed file looked at again, and every split file in `folder` and below that the
    // index lacks read, except those the user removed. `progress` hears of the files to read
    // (done of total) now and then; `stop` is asked between files and ends the pass early,
    // with what was done kept.
    Pass scan(const QString &folder, const Progress &progress = {}, const Stop &stop = {});

    // The same for the files at `paths` only: each path a file, or a folder whose indexed files
    // and, inside `folder`, whose split files are looked at.
    Pass recheck(const QStringList &paths, const QString &folder);

    // The form a path is indexed under: absolute, cleaned.
    static QString pathKey(const QString &path);
    // Whether a file of this name is taken for a split file in the runs folder (.txt, .rtf).
    static bool isSplitFileName(const QString &name);

private:
    struct Stat
    {
        bool regular = false;
        qint64 size = 0;
        qint64 mtime = 0;
    };
    static Stat statOf(const QString &path);
    // `known`, when given and not empty, are the file's splits as the window read them; they are
    // moved into the reading, not copied: a long run's splits are megabytes.
    std::optional<RunStore::Reading> read(const QString &path,
                                          std::vector<library::Split> *known = nullptr) const;
    Pass check(const QHash<QString, RunStore::FileState> &states, const QStringList &known,
               const QStringList &fresh, const Progress &progress, const Stop &stop);
    static void addSplitFiles(const QString &folder,
                              const QHash<QString, RunStore::FileState> &known,
                              const QSet<QString> &removed, QStringList &fresh);

    RunStore &m_store;
    RegionalSettings m_rs;
    units::DistanceUnit m_unitInForce;
};
