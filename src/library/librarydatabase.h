#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// One connection to the runs database, for the thread that made it (Qt SQL connections may not
// cross threads). Opening sets the WAL journal, so readers never wait on a writer and two copies
// of the program share the file, and a busy timeout, so a writer waits its turn rather than
// failing; it checks the file and brings its schema to this version, one step at a time.
class LibraryDatabase final
{
public:
    // What opening found.
    enum class State {
        Ready,
        Damaged, // not an SQLite database, or one that fails its check
        Newer, // written by a program that knows a later schema version
        Failed, // cannot be opened or brought up to date (no room, no access, locked too long)
    };

    // The schema version this program writes.
    static constexpr int kSchemaVersion = 2;
    // How long a statement waits for another connection's write to end.
    static constexpr int kBusyTimeoutMs = 10000;

    // Whether opening reads the whole file to find damage, or trusts a check another connection
    // made of it just before.
    enum class Check { Whole, Trusted };

    // Opens `file` (creating it and its folder when missing) and migrates it up to `upTo`
    // (tests make older versions so).
    explicit LibraryDatabase(const QString &file, int upTo = kSchemaVersion,
                             Check check = Check::Whole);
    ~LibraryDatabase();
    LibraryDatabase(const LibraryDatabase &) = delete;
    LibraryDatabase &operator=(const LibraryDatabase &) = delete;

    State state() const { return m_state; }
    // What failed, for Damaged and Failed.
    QString error() const { return m_error; }
    // The schema version found in the file (before any migration).
    int foundVersion() const { return m_foundVersion; }
    QString file() const { return m_file; }

    QSqlDatabase database() const;

    // Runs `body` in one write transaction, begun at once (BEGIN IMMEDIATE, so the wait for
    // another writer happens here, under the busy timeout, and never halfway): committed when it
    // returns, rolled back when it throws, and the exception passed on. Throws LibraryError when
    // the transaction cannot begin or commit.
    void write(const std::function<void()> &body);

    // Moves a database file that may not be used out of the way, with its WAL and shared-memory
    // files, to "<file>.<reason>-<yyyyMMdd-hhmmss>" beside it (a number added when that is
    // taken). Gives the new name, or an empty text when it could not be moved (then it is
    // removed, so a new one can be made: the files are the truth).
    static QString setAside(const QString &file, const QString &reason);

    // The paths an older or newer database kept, read as far as it can be read; empty when it
    // cannot. A rebuild takes these up again, so runs opened from outside the runs folder are
    // not lost with it.
    static QStringList salvagePaths(const QString &file);

private:
    void open(int upTo, Check check);
    void migrate(int upTo);

    QString m_file;
    QString m_connection;
    State m_state = State::Failed;
    QString m_error;
    int m_foundVersion = 0;
};
