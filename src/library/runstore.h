#pragma once

#include "library/bests.h"
#include "library/run.h"
#include "library/runfile.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class LibraryDatabase;

// The SQL of the runs index over one connection. The steps of a scan (put, touch, setGone,
// forgetRemoval) are run inside the caller's LibraryDatabase::write; the user's own changes
// (remove, setDate, setUnit) are each a transaction of their own. Throws LibraryError.
class RunStore final
{
public:
    explicit RunStore(LibraryDatabase &db);
    ~RunStore();
    RunStore(const RunStore &) = delete;
    RunStore &operator=(const RunStore &) = delete;

    LibraryDatabase &database() { return m_db; }

    // What the index holds of a file, to tell whether it changed.
    struct FileState
    {
        qint64 id = 0;
        qint64 size = 0;
        qint64 mtime = 0; // milliseconds since 1970 UTC
        QByteArray hash;
        bool gone = false;
    };
    QHash<QString, FileState> fileStates() const;
    // Files the user took out of the library.
    QSet<QString> removedPaths() const;

    // A file as it was just read: its size, modification time and content hash, and its splits
    // when it is a split file.
    struct Reading
    {
        QString path;
        qint64 size = 0;
        qint64 mtime = 0;
        QByteArray hash;
        std::optional<runfile::Contents> contents;
    };
    // Puts a file in or updates it: splits, totals and efforts from the reading; the unit from
    // `info` when it says, else the one kept, else `unitInForce`; the date as edited, else the
    // activity's start from `info`, else the one kept, else the modification time. Marks it
    // present. Returns its id.
    qint64 put(const Reading &reading, const library::NoteInfo &info,
               units::DistanceUnit unitInForce);
    // The file's content is as indexed: only its size and time are new.
    void touch(qint64 id, qint64 size, qint64 mtime);
    void setGone(qint64 id, bool gone);
    void forgetRemoval(const QString &path);

    // Takes a run out of the library (its file stays); a later scan of the runs folder leaves it
    // out, opening it again puts it back.
    void remove(qint64 id);
    void setDate(qint64 id, const QDateTime &date);
    // The rows read again in another unit: distance, paces and efforts worked out anew.
    void setUnit(qint64 id, units::DistanceUnit unit);

    // Every run (files that hold no split left out), oldest first.
    std::vector<library::Run> runs() const;
    std::optional<library::Run> run(qint64 id) const;

    // The fastest efforts at each standard distance, one per run, at most `count`, of files that
    // are there (a gone file vouches for nothing). `since`, when valid, leaves out runs dated
    // before it or after `until`.
    std::vector<bests::Best> top(int distance, int count, const QDateTime &since = {},
                                 const QDateTime &until = {}) const;

    // Stable codes for the units in the database.
    static int unitCode(units::DistanceUnit unit);
    static units::DistanceUnit unitOf(int code);

private:
    void writeEfforts(qint64 id, const std::vector<library::Split> &splits,
                      units::DistanceUnit unit);

    LibraryDatabase &m_db;
    QSqlQuery m_find;
    QSqlQuery m_insert;
    QSqlQuery m_update;
    QSqlQuery m_clearEfforts;
    QSqlQuery m_insertEffort;
    QSqlQuery m_touch;
    QSqlQuery m_setGone;
    QSqlQuery m_forget;
};
