#pragma once

#include "i18n/lookup.h"
#include "library/bests.h"
#include "library/run.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class LibraryDatabase;
class LibraryError;
class LibraryWorker;
class RunStore;

// The library of runs: every split file the window opened or saved and every split file in the
// runs folder, indexed in an SQLite database beside the program's other data. The files stay the
// truth: nothing here writes a split file, and a database that cannot be used (damaged, or of a
// schema version newer than this program knows) is set aside and built again from the files.
//
// Reading and indexing files runs on a thread of its own with its own connection; the window's
// thread has another, for the list, the bests and the user's own changes. While the program runs
// the runs folder and the indexed files are watched, and what changes is looked at again.
class RunLibrary final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunLibrary)

public:
    struct Options
    {
        // The database; defaultDatabaseFile() in the program, a temporary one in tests.
        QString databaseFile;
        // The separators the rows are read with first.
        RegionalSettings rs;
        // The unit of a file first seen without one of its own.
        units::DistanceUnit unitInForce = units::DistanceUnit::Meter;
        // The language of the message said when the database was set aside.
        i18n::StringLookup lookup;
    };

    explicit RunLibrary(Options options, QObject *parent = nullptr);
    // Stops a scan under way (what it did is kept) and closes both connections.
    ~RunLibrary() override;

    // "runs.sqlite" in the program's data folder (QStandardPaths::AppDataLocation).
    static QString defaultDatabaseFile();

    // Opens the database (setting it aside and starting afresh when it cannot be used), then
    // re-checks every indexed file and scans `folder` in the background.
    void start(const QString &folder);
    bool isOpen() const { return m_store != nullptr; }
    // What the user is to be told of the start, once: the database set aside and rebuilt, or
    // not to be opened at all. Empty when all went well.
    QString notice() const { return m_notice; }

    // The runs folder: scanned at once when it changes; empty for none.
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    void setUnitInForce(units::DistanceUnit unit);

    // A split file opened or saved in the window (or filled by an import and saved): read and
    // put in, in the background. `info` holds what the window knows beyond the file: the unit
    // the rows were written in (on a save), the watch activity's start (after an import), the
    // rows as it read them. It is taken a moment later, once the window has settled: the window's
    // own working copies of a long table are gone by then, and the two never add up.
    void noteFile(const QString &path, const library::NoteInfo &info = {});
    // How long a noted file waits.
    static constexpr int kNoteDelayMs = 500;

    // Every run, oldest first; empty when the database could not be opened.
    std::vector<library::Run> runs() const;
    std::optional<library::Run> run(qint64 id) const;
    // The bests and their predictions as of `now`.
    bests::Board board(const QDateTime &now = QDateTime::currentDateTime()) const;
    // The time for `metres` predicted from the bests of the twelve months up to `now`.
    std::optional<bests::Prediction>
    predict(double metres, const QDateTime &now = QDateTime::currentDateTime()) const;

    // The user's changes, each saved at once. False when the database refused (said through
    // failed).
    bool setDate(qint64 id, const QDateTime &date);
    bool setUnit(qint64 id, units::DistanceUnit unit);
    // Takes the run out of the library; its file stays where it is.
    bool remove(qint64 id);

    // No job of the background thread waiting or under way, and no noted file waiting.
    bool isIdle() const { return m_pending == 0 && m_notes.empty(); }
    // The paths watched for changes.
    QStringList watched() const;

signals:
    void scanStarted();
    // Files read of the files to read, now and then during a scan.
    void scanProgress(int done, int total);
    void scanFinished();
    // The runs or their bests changed: the list is to be read again.
    void runsChanged();
    // A database step failed; the text says what.
    void failed(const QString &text);
    // The background thread has nothing more to do.
    void idle();

private:
    void openDatabase();
    template<typename Body> void queue(Body body);
    void jobDone();
    // The files noted to the background thread, now.
    void handNotesOver();
    void report(const LibraryError &e) const;
    // The fastest of the last twelve months at each distance; throws LibraryError.
    std::vector<bests::Best> recentBests(const QDateTime &now) const;
    void updateWatchList(const QStringList &paths);
    void pathChanged(const QString &path);

    Options m_options;
    QString m_folder;
    QString m_notice;
    QStringList m_restore;
    std::unique_ptr<LibraryDatabase> m_db;
    std::unique_ptr<RunStore> m_store;
    QThread m_thread;
    LibraryWorker *m_worker = nullptr;
    int m_pending = 0;
    QFileSystemWatcher m_watcher;
    QSet<QString> m_changedPaths;
    QTimer m_settle;
    // Files noted and not yet handed to the background thread, in the order noted.
    std::vector<std::pair<QString, library::NoteInfo>> m_notes;
    QTimer m_noteDelay;
};
