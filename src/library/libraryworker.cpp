#include "library/libraryworker.h"

#include "library/librarydatabase.h"
#include "library/libraryerror.h"
#include "library/runindexer.h"
#include "library/runstore.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

LibraryWorker::LibraryWorker(QString databaseFile, const RegionalSettings &rs,
                             units::DistanceUnit unit)
    : m_file(std::move(databaseFile)), m_rs(rs), m_unit(unit)
{ }

LibraryWorker::~LibraryWorker()
{
    close();
}

template<typename Body> void LibraryWorker::job(Body body)
{
    if (ready()) {
        try {
            body();
        } catch (const LibraryError &e) {
            emit failed(e.text());
        }
    }
    emit jobDone();
}

void LibraryWorker::open()
{
    // The window's connection checked the whole file before this worker was started.
    m_db = std::make_unique<LibraryDatabase>(m_file, LibraryDatabase::kSchemaVersion,
                                             LibraryDatabase::Check::Trusted);
    if (m_db->state() != LibraryDatabase::State::Ready) {
        emit failed(m_db->error());
        m_db.reset();
    } else {
        try {
            m_store = std::make_unique<RunStore>(*m_db);
            m_indexer = std::make_unique<RunIndexer>(*m_store, m_rs, m_unit);
        } catch (const LibraryError &e) {
            emit failed(e.text());
            m_store.reset();
            m_db.reset();
        }
    }
    emit jobDone();
}

void LibraryWorker::close()
{
    m_indexer.reset();
    m_store.reset();
    m_db.reset();
}

void LibraryWorker::scan(const QString &folder)
{
    m_folder = folder;
    job([&] {
        emit scanStarted();
        // Progress a few times a second at most: a first scan reads thousands of files.
        QElapsedTimer since;
        since.start();
        const RunIndexer::Pass pass = m_indexer->scan(
                folder,
                [&](int done, int total) {
                    if (done == 0 || done == total || since.elapsed() >= 100) {
                        since.restart();
                        emit progress(done, total);
                    }
                },
                [] { return QThread::currentThread()->isInterruptionRequested(); });
        if (pass.changed > 0)
            emit changed();
        emit scanFinished();
        announceWatchList();
    });
}

void LibraryWorker::recheck(const QStringList &paths, const QString &folder)
{
    m_folder = folder;
    job([&] {
        if (m_indexer->recheck(paths, folder).changed > 0)
            emit changed();
        // Whatever changed, a file replaced by a save is no longer watched under its name.
        announceWatchList();
    });
}

void LibraryWorker::note(const QString &path, library::NoteInfo info)
{
    job([&] {
        if (m_indexer->note(path, std::move(info))) {
            emit changed();
            announceWatchList();
        }
    });
}

void LibraryWorker::restore(const QStringList &paths)
{
    job([&] {
        bool any = false;
        for (const QString &path : paths) {
            if (QThread::currentThread()->isInterruptionRequested())
                break;
            any = m_indexer->note(path, {}) || any;
        }
        if (any) {
            emit changed();
            announceWatchList();
        }
    });
}

void LibraryWorker::setUnitInForce(units::DistanceUnit unit)
{
    m_unit = unit;
    if (m_indexer)
        m_indexer->setUnitInForce(unit);
}

void LibraryWorker::announceWatchList()
{
    // The runs folder is watched folder by folder: a file added, removed, renamed or replaced
    // (as every save of ours replaces it) shows there, and a look at the folder compares the
    // size and time of every file in it. Watching each of ten thousand files as well would hold
    // the window up for a fifth of a second at every start. Files opened from elsewhere are
    // few: each is watched, and its folder.
    const QString top = m_folder.isEmpty() ? QString() : RunIndexer::pathKey(m_folder);
    QSet<QString> folders;
    QStringList paths;
    if (!top.isEmpty() && QFileInfo(top).isDir()) {
        folders.insert(top);
        QDirIterator it(top, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.insert(it.next());
    }
    const QString below = top + QLatin1Char('/');
    const QHash<QString, RunStore::FileState> states = m_store->fileStates();
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        if (!top.isEmpty() && it.key().startsWith(below))
            continue;
        // A gone file's folder is watched too, to see it come back.
        folders.insert(QFileInfo(it.key()).path());
        if (!it->gone)
            paths.append(it.key());
    }
    paths += folders.values();
    emit watchList(paths);
}
