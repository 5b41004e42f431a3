#pragma once

#include "library/run.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class LibraryDatabase;
class RunIndexer;
class RunStore;

// The runs library's writer off the window's thread: it holds the thread's own connection and
// does the scans, re-checks and notes RunLibrary queues to it, one after another. Each job ends
// with jobDone, after changed when it changed the index.
class LibraryWorker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LibraryWorker)

public:
    LibraryWorker(QString databaseFile, const RegionalSettings &rs, units::DistanceUnit unit);
    ~LibraryWorker() override;

    // Each runs on the worker's thread.
    void open();
    void scan(const QString &folder);
    void recheck(const QStringList &paths, const QString &folder);
    void note(const QString &path, library::NoteInfo info);
    // Files an earlier database held, put in again after it was set aside.
    void restore(const QStringList &paths);
    void setUnitInForce(units::DistanceUnit unit);
    // Closes the connection; the last job.
    void close();

signals:
    void scanStarted();
    void progress(int done, int total);
    void scanFinished();
    void changed();
    // The folders and files worth watching after a pass: the runs folder and the folders below
    // it, the folders of the other files indexed, and every file that is there.
    void watchList(const QStringList &paths);
    void failed(const QString &text);
    void jobDone();

private:
    bool ready() const { return m_indexer != nullptr; }
    void announceWatchList();
    template<typename Body> void job(Body body);

    QString m_file;
    // The runs folder of the last scan.
    QString m_folder;
    RegionalSettings m_rs;
    units::DistanceUnit m_unit;
    std::unique_ptr<LibraryDatabase> m_db;
    std::unique_ptr<RunStore> m_store;
    std::unique_ptr<RunIndexer> m_indexer;
};
