/*
 * Splits the work of the library over two threads: reads and the user's edits go straight to
 * m_store on the window's thread, while file reading goes as jobs to a LibraryWorker on m_thread.
 * Jobs pass through queue(), which counts them in m_pending until jobDone() takes them off and
 * reports idle. Watcher events and noted files are first gathered behind two restartable timers.
 * start() has to succeed first: without m_store reads come back empty, and without m_worker jobs
 * are dropped.
 */
#include "library/runlibrary.h"

#include <algorithm>
#include <utility>

#include "i18n/stringids.h"
#include "library/librarydatabase.h"
#include "library/libraryerror.h"
#include "library/libraryworker.h"
#include "library/runstore.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace {

// The texts of the library, by string id.
constexpr const char *kSetAsideText = ids::IDS_640;
constexpr const char *kDamagedText = ids::IDS_641;
constexpr const char *kNewerText = ids::IDS_642;
constexpr const char *kCannotOpenText = ids::IDS_643;
constexpr const char *kRemovedText = ids::IDS_644;

// How long the watched files are left to settle before they are looked at: a save renames, a
// copy of many files arrives in bursts.
constexpr int kSettleMs = 300;

} // namespace

RunLibrary::RunLibrary(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    // Both fallbacks are set before start(), since openDatabase() uses the path and calls the
    // lookup without checking either.
    if (m_options.databaseFile.isEmpty())
        m_options.databaseFile = defaultDatabaseFile();
    if (!m_options.lookup)
        m_options.lookup = i18n::lookupIn(i18n::English);
    // Each start() of a running timer begins the wait anew, so events at 0, 100 and 250 ms lead to
    // one recheck at about 550 ms.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // Paths and folder are copied because the job runs on the worker's thread, where members
        // of this object must not be read. Clearing the set lets changes that come during the
        // recheck form a new batch.
        const QStringList paths = m_changedPaths.values();
        m_changedPaths.clear();
        const QString folder = m_folder;
        queue([paths, folder](LibraryWorker &w) { w.recheck(paths, folder); });
    });
    m_noteDelay.setSingleShot(true);
    m_noteDelay.setInterval(kNoteDelayMs);
    connect(&m_noteDelay, &QTimer::timeout, this, [this] {
        // Each note handed over raises m_pending, so idle is left to jobDone() unless nothing was
        // queued.
        handNotesOver();
        if (m_pending == 0)
            emit idle();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &RunLibrary::pathChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &RunLibrary::pathChanged);
}

RunLibrary::~RunLibrary()
{
    // The blocking call below would wait forever on a thread without a running event loop, hence
    // the check.
    if (m_worker && m_thread.isRunning()) {
        // A scan stops between two files; notes waiting or queued (a save just before quitting)
        // are still written, and the worker's connection is closed on its own thread.
        handNotesOver();
        // The interruption flag is visible to the running job at once, whereas the close lies
        // behind the jobs already queued. The notes therefore have to be queued before both.
        m_thread.requestInterruption();
        LibraryWorker *worker = m_worker;
        QMetaObject::invokeMethod(
                worker, [worker] { worker->close(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // The worker has no parent to delete it. Its thread has finished by now, so it may be deleted
    // from here.
    delete m_worker;
    // The store holds a reference to the database and statements prepared on its connection, so it
    // goes first.
    m_store.reset();
    m_db.reset();
}

QString RunLibrary::defaultDatabaseFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("runs.sqlite"));
}

// Tries the file at most twice: as it is, then afresh after a damaged or newer one was moved out
// of the way. On failure m_db and m_store are both null and m_notice holds the reason.
void RunLibrary::openDatabase()
{
    const QString file = m_options.databaseFile;
    const auto lookup = [this](const char *id) {
        return m_options.lookup(QString::fromLatin1(id));
    };
    m_db = std::make_unique<LibraryDatabase>(file);
    const LibraryDatabase::State state = m_db->state();
    if (state == LibraryDatabase::State::Damaged || state == LibraryDatabase::State::Newer) {
        const bool damaged = state == LibraryDatabase::State::Damaged;
        // Let go before setAside() so that this object no longer holds the file being moved.
        m_db.reset();
        const QString aside = LibraryDatabase::setAside(
                file, damaged ? QStringLiteral("damaged") : QStringLiteral("newer"));
        // Paths can only be salvaged from a file that was really set aside. They wait in m_restore
        // until start() has a worker for them.
        if (!aside.isEmpty())
            m_restore = LibraryDatabase::salvagePaths(aside);
        const QString why = lookup(damaged ? kDamagedText : kNewerText);
        // The arguments are passed in one arg() call, so a percent sign and digit inside a path is
        // not taken for a placeholder.
        m_notice = aside.isEmpty() ? lookup(kRemovedText).arg(QDir::toNativeSeparators(file), why)
                                   : lookup(kSetAsideText)
                                             .arg(QDir::toNativeSeparators(file), why,
                                                  QDir::toNativeSeparators(aside));
        m_db = std::make_unique<LibraryDatabase>(file);
    }
    // Reached by a first try that failed in some other way and by a failed second try. The text
    // replaces a notice set above.
    if (m_db->state() != LibraryDatabase::State::Ready) {
        m_notice = lookup(kCannotOpenText).arg(QDir::toNativeSeparators(file), m_db->error());
        m_db.reset();
        return;
    }
    // Building the store prepares its statements, so a schema they do not fit shows here and
    // counts as a database that cannot be opened.
    try {
        m_store = std::make_unique<RunStore>(*m_db);
    } catch (const LibraryError &e) {
        m_notice = lookup(kCannotOpenText).arg(QDir::toNativeSeparators(file), e.text());
        m_db.reset();
    }
}

void RunLibrary::start(const QString &folder)
{
    // Once a worker exists, a second call does nothing, not even change the folder. After a failed
    // opening it may be called again.
    if (m_worker)
        return;
    m_folder = folder;
    openDatabase();
    if (!m_store)
        return;
    // Made without a parent, because an object with a parent cannot be moved to another thread.
    m_worker = new LibraryWorker(m_options.databaseFile, m_options.rs, m_options.unitInForce);
    m_worker->moveToThread(&m_thread);
    // Sender and receiver live on different threads, so these signals arrive queued on this
    // object's thread. That is why m_pending and the watcher need no lock.
    connect(m_worker, &LibraryWorker::scanStarted, this, &RunLibrary::scanStarted);
    connect(m_worker, &LibraryWorker::progress, this, &RunLibrary::scanProgress);
    connect(m_worker, &LibraryWorker::scanFinished, this, &RunLibrary::scanFinished);
    connect(m_worker, &LibraryWorker::changed, this, &RunLibrary::runsChanged);
    connect(m_worker, &LibraryWorker::failed, this, &RunLibrary::failed);
    connect(m_worker, &LibraryWorker::watchList, this, &RunLibrary::updateWatchList);
    connect(m_worker, &LibraryWorker::jobDone, this, &RunLibrary::jobDone);
    m_thread.setObjectName(QStringLiteral("RunLibrary"));
    m_thread.start(QThread::LowPriority);
    // Jobs run in the order queued: the connection is opened before anything uses it, and salvaged
    // paths are restored before the scan.
    queue([](LibraryWorker &w) { w.open(); });
    if (!m_restore.isEmpty()) {
        const QStringList paths = std::exchange(m_restore, {});
        queue([paths](LibraryWorker &w) { w.restore(paths); });
    }
    queue([folder](LibraryWorker &w) { w.scan(folder); });
}

// Counts the job before posting it, so m_pending cannot be 0 while one is on its way. The body
// runs later on the worker's thread and must capture by value, never `this`.
template<typename Body> void RunLibrary::queue(Body body)
{
    if (!m_worker)
        return;
    ++m_pending;
    LibraryWorker *worker = m_worker;
    QMetaObject::invokeMethod(
            worker, [worker, body] { body(*worker); }, Qt::QueuedConnection);
}

void RunLibrary::report(const LibraryError &e) const
{
    // A read that failed leaves the list as it was; the signal is the one thing it changes.
    emit const_cast<RunLibrary *>(this)->failed(e.text());
}

// Three jobs queued by start() take m_pending from 3 to 0 and emit idle once, at the last.
void RunLibrary::jobDone()
{
    if (m_pending > 0 && --m_pending == 0)
        emit idle();
}

// Scans even when the folder is unchanged, behind the jobs already waiting. Before start() only
// the name is stored, and start() replaces it.
void RunLibrary::setFolder(const QString &folder)
{
    m_folder = folder;
    queue([folder](LibraryWorker &w) { w.scan(folder); });
}

// Posted past queue(), so it is not counted and does not hold up idle. Jobs posted earlier still
// run with the former unit.
void RunLibrary::setUnitInForce(units::DistanceUnit unit)
{
    m_options.unitInForce = unit;
    if (LibraryWorker *worker = m_worker)
        QMetaObject::invokeMethod(
                worker, [worker, unit] { worker->setUnitInForce(unit); }, Qt::QueuedConnection);
}

void RunLibrary::handNotesOver()
{
    // The destructor also comes here before the delay is over, so the timer must not fire again
    // for notes already gone.
    m_noteDelay.stop();
    for (auto &[path, info] : std::exchange(m_notes, {})) {
        // Shared, so that the copies of the job on its way to the worker do not copy the splits.
        const auto note = std::make_shared<library::NoteInfo>(std::move(info));
        // The body moves the note's contents out, so it may run only once.
        queue([path = std::move(path), note](LibraryWorker &w) { w.note(path, std::move(*note)); });
    }
}

void RunLibrary::noteFile(const QString &path, const library::NoteInfo &info)
{
    if (path.isEmpty() || !m_worker)
        return;
    // The same file noted again meanwhile is read once, as it was noted last.
    const auto same = std::find_if(m_notes.begin(), m_notes.end(),
                                   [&path](const auto &note) { return note.first == path; });
    // Erased and appended, a repeated file goes to the end: A, B, A is handed over as B, A.
    if (same != m_notes.end())
        m_notes.erase(same);
    m_notes.emplace_back(path, info);
    // Read in the unit in force now, not in one chosen while the file waits.
    if (!m_notes.back().second.unitInForce)
        m_notes.back().second.unitInForce = m_options.unitInForce;
    m_noteDelay.start();
}

// An empty result can also mean a failed read; only the failed signal tells the two apart.
std::vector<library::Run> RunLibrary::runs() const
{
    if (!m_store)
        return {};
    try {
        return m_store->runs();
    } catch (const LibraryError &e) {
        report(e);
        return {};
    }
}

std::optional<library::Run> RunLibrary::run(qint64 id) const
{
    if (!m_store)
        return std::nullopt;
    try {
        return m_store->run(id);
    } catch (const LibraryError &e) {
        report(e);
        return std::nullopt;
    }
}

// A failure part way leaves the remaining lists empty, and predictions are still made from what
// was read.
bests::Board RunLibrary::board(const QDateTime &now) const
{
    bests::Board board;
    if (!m_store)
        return board;
    try {
        for (int d = 0; d < bests::kDistanceCount; ++d)
            board.top[size_t(d)] = m_store->top(d, 3);
        board.recent = recentBests(now);
    } catch (const LibraryError &e) {
        report(e);
    }
    bests::predictAll(board, now);
    return board;
}

// Holds at most one best per distance, in the order of the distances. Both ends of the period
// count: 29 February 2024 reaches back to 28 February 2023, as addMonths() settles on the last day
// that exists.
std::vector<bests::Best> RunLibrary::recentBests(const QDateTime &now) const
{
    std::vector<bests::Best> recent;
    const QDateTime since = now.addMonths(-12);
    for (int d = 0; d < bests::kDistanceCount; ++d)
        for (const bests::Best &b : m_store->top(d, 1, since, now))
            recent.push_back(b);
    return recent;
}

std::optional<bests::Prediction> RunLibrary::predict(double metres, const QDateTime &now) const
{
    std::vector<bests::Best> recent;
    if (m_store) {
        try {
            recent = recentBests(now);
        } catch (const LibraryError &e) {
            report(e);
        }
    }
    return bests::predict(recent, metres, now);
}

// Writes on the window's own connection, without waiting for the worker. runsChanged follows only
// a write that succeeded, so listeners read the new state.
bool RunLibrary::setDate(qint64 id, const QDateTime &date)
{
    if (!m_store)
        return false;
    try {
        m_store->setDate(id, date);
    } catch (const LibraryError &e) {
        emit failed(e.text());
        return false;
    }
    emit runsChanged();
    return true;
}

bool RunLibrary::setUnit(qint64 id, units::DistanceUnit unit)
{
    if (!m_store)
        return false;
    try {
        m_store->setUnit(id, unit);
    } catch (const LibraryError &e) {
        emit failed(e.text());
        return false;
    }
    emit runsChanged();
    return true;
}

bool RunLibrary::remove(qint64 id)
{
    if (!m_store)
        return false;
    try {
        m_store->remove(id);
    } catch (const LibraryError &e) {
        emit failed(e.text());
        return false;
    }
    emit runsChanged();
    return true;
}

QStringList RunLibrary::watched() const
{
    return m_watcher.files() + m_watcher.directories();
}

// Changes only the difference: with A and B watched and B and C wanted, A is dropped and C added,
// while B stays watched without a gap. The present list is asked of the watcher itself, since Qt
// drops files that were deleted or renamed.
void RunLibrary::updateWatchList(const QStringList &paths)
{
    const QSet<QString> wanted(paths.cbegin(), paths.cend());
    const QStringList now = watched();
    QStringList drop;
    for (const QString &path : now)
        if (!wanted.contains(path))
            drop.append(path);
    if (!drop.isEmpty())
        m_watcher.removePaths(drop);
    const QSet<QString> have(now.cbegin(), now.cend());
    QStringList add;
    for (const QString &path : paths)
        if (!have.contains(path))
            add.append(path);
    // A path that cannot be watched (gone meanwhile, or the system's limit of watches reached)
    // is looked at again at the next start.
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

// The set merges repeated events for one path, and restarting the timer puts off the recheck until
// the events pause.
void RunLibrary::pathChanged(const QString &path)
{
    m_changedPaths.insert(path);
    m_settle.start();
}
