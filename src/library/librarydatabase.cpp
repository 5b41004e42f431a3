#include "library/librarydatabase.h"

#include "library/libraryerror.h"
#include "library/sql.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <vector>

namespace {

// The statements that take the schema from one version to the next; step n makes version n + 1.
// A step never changes once released: a later change is a step of its own, so every database,
// however old, comes up to date by the same road.
const std::vector<std::vector<const char *>> &migrations()
{
    static const std::vector<std::vector<const char *>> steps {
            // 1: the runs and each run's best efforts over the standard distances.
            {
                    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
                    "INSERT INTO schema_version (version) VALUES (0)",
                    // is_run 0: a file that was read and holds no split; kept, with its size,
                    // modification time and hash, so it is not read again until it changes.
                    // Dates are milliseconds since 1970 UTC, distances metres, times seconds;
                    // split_data holds the splits as the file has them (runfile::pack).
                    "CREATE TABLE runs ("
                    " id INTEGER PRIMARY KEY,"
                    " path TEXT NOT NULL UNIQUE,"
                    " name TEXT NOT NULL,"
                    " folder TEXT NOT NULL,"
                    " size INTEGER NOT NULL,"
                    " mtime INTEGER NOT NULL,"
                    " hash BLOB NOT NULL,"
                    " is_run INTEGER NOT NULL,"
                    " date INTEGER,"
                    " date_edited INTEGER NOT NULL DEFAULT 0,"
                    " unit INTEGER NOT NULL,"
                    " unit_known INTEGER NOT NULL DEFAULT 0,"
                    " unit_edited INTEGER NOT NULL DEFAULT 0,"
                    " splits INTEGER NOT NULL,"
                    " metres REAL NOT NULL,"
                    " seconds REAL NOT NULL,"
                    " best_pace REAL NOT NULL,"
                    " split_data BLOB NOT NULL,"
                    " gone INTEGER NOT NULL DEFAULT 0)",
                    // distance in decimetres (the half marathon is 210975), so the key is exact.
                    "CREATE TABLE efforts ("
                    " run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,"
                    " distance INTEGER NOT NULL,"
                    " seconds REAL NOT NULL,"
                    " first_split INTEGER NOT NULL,"
                    " last_split INTEGER NOT NULL,"
                    " PRIMARY KEY (run_id, distance)) WITHOUT ROWID",
                    "CREATE INDEX efforts_by_distance ON efforts (distance, seconds)",
            },
            // 2: the files the user took out of the library, so a scan of the runs folder does
            // not put them back; and the list's own order.
            {
                    "CREATE TABLE removed (path TEXT PRIMARY KEY) WITHOUT ROWID",
                    "CREATE INDEX runs_by_date ON runs (date)",
            },
    };
    return steps;
}

QString connectionName()
{
    static std::atomic<int> counter {0};
    return QStringLiteral("stridemark-library-%1").arg(++counter);
}

// Whether a failed first statement means the file itself is bad (rather than locked or out of
// reach).
bool damagedBy(const QSqlQuery &query)
{
    const int code = sql::errorCode(query);
    return code == sql::kCorrupt || code == sql::kNotADatabase;
}

int versionIn(const QSqlDatabase &db)
{
    QSqlQuery tables =
            sql::run(db,
                     QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name = 'schema_version'"));
    if (!tables.next() || tables.value(0).toInt() == 0)
        return 0;
    tables.finish();
    QSqlQuery version = sql::run(db, QStringLiteral("SELECT version FROM schema_version"));
    if (!version.next())
        throw LibraryError(QStringLiteral("the schema version is missing"));
    return version.value(0).toInt();
}

} // namespace

LibraryDatabase::LibraryDatabase(const QString &file, int upTo, Check check)
    : m_file(file), m_connection(connectionName())
{
    open(upTo, check);
}

LibraryDatabase::~LibraryDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase LibraryDatabase::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void LibraryDatabase::open(int upTo, Check check)
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        m_state = State::Failed;
        m_error = db.lastError().text();
        return;
    }
    try {
        // The first statement reads the file's header: a file that is no database fails here.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            m_state = damagedBy(probe) ? State::Damaged : State::Failed;
            m_error = probe.lastError().text();
            return;
        }
        probe.next();
        const int tables = probe.value(0).toInt();
        probe.finish();

        if (check == Check::Whole) {
            QSqlQuery quick(db);
            if (!quick.exec(QStringLiteral("PRAGMA quick_check"))) {
                m_state = damagedBy(quick) ? State::Damaged : State::Failed;
                m_error = quick.lastError().text();
                return;
            }
            if (!quick.next() || quick.value(0).toString() != QLatin1String("ok")) {
                m_state = State::Damaged;
                m_error = quick.value(0).toString();
                return;
            }
            quick.finish();
        }

        m_foundVersion = versionIn(db);
        if (m_foundVersion == 0 && tables > 0) {
            // Tables, but not ours: something else has the name.
            m_state = State::Damaged;
            m_error = QStringLiteral("not a runs database");
            return;
        }
        if (m_foundVersion > kSchemaVersion) {
            m_state = State::Newer;
            return;
        }
        QSqlQuery wal = sql::run(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        wal.finish();
        // WAL's own safety: a power cut may lose the last changes, never the file. The index
        // can always be read again from the runs.
        sql::run(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
        sql::run(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        migrate(upTo);
        m_state = m_state == State::Newer ? State::Newer : State::Ready;
    } catch (const LibraryError &e) {
        m_state = State::Failed;
        m_error = e.text();
    }
}

void LibraryDatabase::migrate(int upTo)
{
    if (m_foundVersion >= upTo)
        return;
    const QSqlDatabase db = database();
    write([&] {
        // Another copy of the program may have brought it up meanwhile.
        const int version = versionIn(db);
        if (version > kSchemaVersion) {
            m_state = State::Newer;
            return;
        }
        for (int step = version; step < upTo; ++step) {
            for (const char *statement : migrations()[size_t(step)])
                sql::run(db, QString::fromLatin1(statement));
            QSqlQuery set =
                    sql::prepare(db, QStringLiteral("UPDATE schema_version SET version = ?"));
            set.addBindValue(step + 1);
            sql::exec(set);
        }
    });
}

void LibraryDatabase::write(const std::function<void()> &body)
{
    const QSqlDatabase db = database();
    sql::run(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        body();
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const QString why = commit.lastError().text();
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw LibraryError(why);
    }
}

QString LibraryDatabase::setAside(const QString &file, const QString &reason)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = QStringLiteral("%1.%2-%3").arg(file, reason, stamp);
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QLatin1String("-wal"));
         ++n)
        target = QStringLiteral("%1.%2-%3-%4").arg(file, reason, stamp).arg(n);
    // The shared-memory file only coordinates open connections: nothing of the data is in it.
    QFile::remove(file + QLatin1String("-shm"));
    if (!QFile::rename(file, target)) {
        QFile::remove(file);
        QFile::remove(file + QLatin1String("-wal"));
        return QString();
    }
    // The WAL holds the latest changes: it goes with the file, under its new name.
    if (QFileInfo::exists(file + QLatin1String("-wal"))
        && !QFile::rename(file + QLatin1String("-wal"), target + QLatin1String("-wal")))
        QFile::remove(file + QLatin1String("-wal"));
    return target;
}

QStringList LibraryDatabase::salvagePaths(const QString &file)
{
    QStringList paths;
    const QString name = connectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (query.exec(QStringLiteral("SELECT path FROM runs")))
                while (query.next())
                    paths.append(query.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return paths;
}
