/*
 * Translates between the tables runs, efforts and removed and the values the program works with.
 * Statements run for file after file are prepared once and reused, with values bound in the order
 * of their question marks. put(), touch(), setGone() and forgetRemoval() open no transaction, so
 * the caller can group many of them; remove(), setDate() and setUnit() each wrap their steps in
 * one write. Efforts depend on splits and unit, so put() and setUnit() both end in writeEfforts().
 */
#include "library/runstore.h"

#include "library/librarydatabase.h"
#include "library/libraryerror.h"
#include "library/sql.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <cmath>

namespace {

using library::Run;

// The standard distances as the database keys them: whole decimetres.
int decimetres(int distance)
{
    // Keying by length rather than by position keeps stored efforts valid if the table of
    // distances is reordered or extended. Rounding gives 210975 for 21097.5 m and 16093 for
    // 1609.344 m, where plain truncation could fall one short on an inexact product.
    return int(std::lround(bests::kDistances[size_t(distance)] * 10));
}

// The inverse of decimetres(), by search. A key that matches no present distance gives -1, which
// must not be used as an index.
int distanceOfKey(int key)
{
    for (int d = 0; d < bests::kDistanceCount; ++d)
        if (decimetres(d) == key)
            return d;
    return -1;
}

// An invalid date is stored as a null of integer type, which dateOf() turns back into an invalid
// date.
QVariant dateValue(const QDateTime &date)
{
    return date.isValid() ? QVariant(date.toMSecsSinceEpoch())
                          : QVariant(QMetaType::fromType<qlonglong>());
}

QDateTime dateOf(const QVariant &value)
{
    // In UTC: ten thousand dates compared and sorted by their instant need no time zone rules
    // each time; they are shown in local time.
    return value.isNull() ? QDateTime()
                          : QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

// runOf() reads these columns by position, so a column added, dropped or moved here needs the same
// change there.
const QString kRunColumns = QStringLiteral(
        "id, path, name, folder, date, date_edited, unit, unit_known, unit_edited, splits, "
        "metres, seconds, best_pace, gone");

Run runOf(const QSqlQuery &q)
{
    Run r;
    r.id = q.value(0).toLongLong();
    r.path = q.value(1).toString();
    r.name = q.value(2).toString();
    r.folder = q.value(3).toString();
    r.date = dateOf(q.value(4));
    r.dateEdited = q.value(5).toBool();
    r.unit = RunStore::unitOf(q.value(6).toInt());
    r.unitKnown = q.value(7).toBool();
    r.unitEdited = q.value(8).toBool();
    r.splits = q.value(9).toInt();
    r.metres = q.value(10).toDouble();
    r.seconds = q.value(11).toDouble();
    r.bestSplitSecondsPerKm = q.value(12).toDouble();
    r.gone = q.value(13).toBool();
    return r;
}

} // namespace

// The tables must exist before this runs, as the statements are prepared against them. The
// database must outlive the store, which keeps a reference to it.
RunStore::RunStore(LibraryDatabase &db) : m_db(db)
{
    const QSqlDatabase c = db.database();
    m_find = sql::prepare(c,
                          QStringLiteral("SELECT id, date, date_edited, unit, unit_known, "
                                         "unit_edited FROM runs WHERE path = ?"));
    // Takes sixteen values: path, name and folder, then the thirteen that put() binds for an
    // update as well. The two zeros start the row as present and with a date the user has not
    // edited.
    m_insert = sql::prepare(
            c,
            QStringLiteral("INSERT INTO runs (path, name, folder, size, mtime, hash, is_run, "
                           "date, unit, unit_known, unit_edited, splits, metres, seconds, "
                           "best_pace, split_data, date_edited, gone) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
    // Leaves path, name, folder and date_edited as they are. Setting gone to 0 brings back a row
    // whose file has returned.
    m_update = sql::prepare(
            c,
            QStringLiteral("UPDATE runs SET size = ?, mtime = ?, hash = ?, is_run = ?, date = ?, "
                           "unit = ?, unit_known = ?, unit_edited = ?, splits = ?, metres = ?, "
                           "seconds = ?, best_pace = ?, split_data = ?, gone = 0 WHERE id = ?"));
    m_clearEfforts = sql::prepare(c, QStringLiteral("DELETE FROM efforts WHERE run_id = ?"));
    m_insertEffort = sql::prepare(
            c,
            QStringLiteral("INSERT INTO efforts (run_id, distance, seconds, first_split, "
                           "last_split) VALUES (?, ?, ?, ?, ?)"));
    m_touch = sql::prepare(
            c, QStringLiteral("UPDATE runs SET size = ?, mtime = ?, gone = 0 WHERE id = ?"));
    m_setGone = sql::prepare(c, QStringLiteral("UPDATE runs SET gone = ? WHERE id = ?"));
    m_forget = sql::prepare(c, QStringLiteral("DELETE FROM removed WHERE path = ?"));
}

RunStore::~RunStore() = default;

// These numbers are stored in the database, so changing one would make existing rows read in
// another unit. unitOf() must stay the inverse.
int RunStore::unitCode(units::DistanceUnit unit)
{
    switch (unit) {
    case units::DistanceUnit::Meter:
        return 0;
    case units::DistanceUnit::Kilometer:
        return 1;
    case units::DistanceUnit::Yards:
        return 2;
    case units::DistanceUnit::Miles:
        return 3;
    }
    return 0;
}

// An unknown code reads as metres, the same as 0.
units::DistanceUnit RunStore::unitOf(int code)
{
    switch (code) {
    case 1:
        return units::DistanceUnit::Kilometer;
    case 2:
        return units::DistanceUnit::Yards;
    case 3:
        return units::DistanceUnit::Miles;
    default:
        return units::DistanceUnit::Meter;
    }
}

// Takes in rows marked gone and files that turned out not to be runs. Without the latter, a text
// file that holds no splits would look new at each scan and be read again.
QHash<QString, RunStore::FileState> RunStore::fileStates() const
{
    QHash<QString, FileState> states;
    QSqlQuery q = sql::run(m_db.database(),
                           QStringLiteral("SELECT path, id, size, mtime, hash, gone FROM runs"));
    while (q.next()) {
        FileState s;
        s.id = q.value(1).toLongLong();
        s.size = q.value(2).toLongLong();
        s.mtime = q.value(3).toLongLong();
        s.hash = q.value(4).toByteArray();
        s.gone = q.value(5).toBool();
        states.insert(q.value(0).toString(), s);
    }
    return states;
}

QSet<QString> RunStore::removedPaths() const
{
    QSet<QString> paths;
    QSqlQuery q = sql::run(m_db.database(), QStringLiteral("SELECT path FROM removed"));
    while (q.next())
        paths.insert(q.value(0).toString());
    return paths;
}

// Inserts or updates the row for a path and then rewrites its efforts. These are separate
// statements, so they belong inside a transaction of the caller; a stop between them would leave
// efforts that do not match the row.
qint64 RunStore::put(const Reading &reading, const library::NoteInfo &info,
                     units::DistanceUnit unitInForce)
{
    m_find.addBindValue(reading.path);
    sql::exec(m_find);
    const bool exists = m_find.next();
    const qint64 id = exists ? m_find.value(0).toLongLong() : 0;
    const QDateTime keptDate = exists ? dateOf(m_find.value(1)) : QDateTime();
    const bool dateEdited = exists && m_find.value(2).toBool();
    // The unit in force counts only for a new path: a file indexed in metres stays in metres when
    // the setting has since become miles.
    units::DistanceUnit unit = exists ? unitOf(m_find.value(3).toInt()) : unitInForce;
    bool unitKnown = exists && m_find.value(4).toBool();
    bool unitEdited = exists && m_find.value(5).toBool();
    // Ends the select before the same row is written. The values have to be copied out first, as
    // the row is no longer readable afterwards.
    m_find.finish();
    if (info.unit) {
        // Stridemark wrote these rows in this unit: that is what they mean now.
        unit = *info.unit;
        unitKnown = true;
        unitEdited = false;
    }
    QDateTime date = keptDate;
    // A date the user edited wins over the activity's start, which wins over the stored date. The
    // modification time is used only when none of these gives a valid date, so saving an indexed
    // file again does not move its run to the day of the save.
    if (!dateEdited && info.activityStart && info.activityStart->isValid())
        date = *info.activityStart;
    else if (!date.isValid())
        date = QDateTime::fromMSecsSinceEpoch(reading.mtime);

    // A named empty vector lets both branches yield an lvalue, so the reference binds without
    // copying the splits. A reading without contents is stored too, with is_run 0, and runs()
    // passes over it.
    static const std::vector<library::Split> none;
    const std::vector<library::Split> &splits = reading.contents ? reading.contents->splits : none;
    const runfile::Totals t = runfile::totals(splits, unit);
    // The splits are kept in the row so that setUnit() can work everything out again without the
    // file.
    const QByteArray data = runfile::pack(splits);
    // The columns an insert and an update share, in the order both name them.
    const auto bindReading = [&](QSqlQuery &q) {
        q.addBindValue(reading.size);
        q.addBindValue(reading.mtime);
        q.addBindValue(reading.hash);
        q.addBindValue(reading.contents ? 1 : 0);
        q.addBindValue(dateValue(date));
        q.addBindValue(unitCode(unit));
        q.addBindValue(unitKnown ? 1 : 0);
        q.addBindValue(unitEdited ? 1 : 0);
        q.addBindValue(t.splits);
        q.addBindValue(t.metres);
        q.addBindValue(t.seconds);
        q.addBindValue(t.bestSplitSecondsPerKm);
        q.addBindValue(data);
    };
    qint64 rowId = id;
    if (exists) {
        bindReading(m_update);
        // The id comes last because the WHERE clause follows the shared columns.
        m_update.addBindValue(id);
        sql::exec(m_update);
    } else {
        const QFileInfo file(reading.path);
        m_insert.addBindValue(reading.path);
        m_insert.addBindValue(file.fileName());
        m_insert.addBindValue(QDir::toNativeSeparators(file.absolutePath()));
        bindReading(m_insert);
        sql::exec(m_insert);
        // The new id is needed at once, as the efforts refer to it.
        rowId = m_insert.lastInsertId().toLongLong();
    }
    writeEfforts(rowId, splits, unit);
    return rowId;
}

// Deletes before inserting, so it serves new and existing rows alike and leaves no effort from an
// earlier reading or unit. It opens no transaction of its own: setUnit() calls it inside a write.
void RunStore::writeEfforts(qint64 id, const std::vector<library::Split> &splits,
                            units::DistanceUnit unit)
{
    m_clearEfforts.addBindValue(id);
    sql::exec(m_clearEfforts);
    for (const bests::Effort &e : bests::efforts(splits, unit)) {
        m_insertEffort.addBindValue(id);
        m_insertEffort.addBindValue(decimetres(e.distance));
        m_insertEffort.addBindValue(e.seconds);
        m_insertEffort.addBindValue(e.firstSplit);
        m_insertEffort.addBindValue(e.lastSplit);
        sql::exec(m_insertEffort);
    }
}

// For a file whose size or time changed but whose content did not: splits, totals and efforts stay
// as they are. It also clears the gone mark.
void RunStore::touch(qint64 id, qint64 size, qint64 mtime)
{
    m_touch.addBindValue(size);
    m_touch.addBindValue(mtime);
    m_touch.addBindValue(id);
    sql::exec(m_touch);
}

// The row and its efforts stay in the database. top() leaves out runs marked gone, while runs()
// still lists them with the mark.
void RunStore::setGone(qint64 id, bool gone)
{
    m_setGone.addBindValue(gone ? 1 : 0);
    m_setGone.addBindValue(id);
    sql::exec(m_setGone);
}

// Lets a path the user removed be indexed again. A path that is not in the table is no error.
void RunStore::forgetRemoval(const QString &path)
{
    m_forget.addBindValue(path);
    sql::exec(m_forget);
}

// The path is copied to the removed table first, because the select needs the row that the last
// step deletes. Remembering it keeps a scan from indexing the file again. An id that does not
// exist changes nothing.
void RunStore::remove(qint64 id)
{
    const QSqlDatabase c = m_db.database();
    m_db.write([&] {
        QSqlQuery remember = sql::prepare(
                c,
                QStringLiteral("INSERT OR IGNORE INTO removed (path) SELECT path FROM runs "
                               "WHERE id = ?"));
        remember.addBindValue(id);
        sql::exec(remember);
        m_clearEfforts.addBindValue(id);
        sql::exec(m_clearEfforts);
        QSqlQuery run = sql::prepare(c, QStringLiteral("DELETE FROM runs WHERE id = ?"));
        run.addBindValue(id);
        sql::exec(run);
    });
}

// Setting date_edited makes later calls of put() keep this date, even when a watch activity offers
// another. An invalid date is stored as null, and put() then falls back to the modification time.
void RunStore::setDate(qint64 id, const QDateTime &date)
{
    const QSqlDatabase c = m_db.database();
    m_db.write([&] {
        QSqlQuery q = sql::prepare(
                c, QStringLiteral("UPDATE runs SET date = ?, date_edited = 1 WHERE id = ?"));
        q.addBindValue(dateValue(date));
        q.addBindValue(id);
        sql::exec(q);
    });
}

// Works from the splits stored in the row, so it also serves a run whose file is gone. The number
// of splits and the seconds are not written, as a change of unit leaves them alone; distance, best
// pace and efforts are worked out anew.
void RunStore::setUnit(qint64 id, units::DistanceUnit unit)
{
    const QSqlDatabase c = m_db.database();
    m_db.write([&] {
        QSqlQuery read =
                sql::prepare(c, QStringLiteral("SELECT split_data FROM runs WHERE id = ?"));
        read.addBindValue(id);
        sql::exec(read);
        // An id without a row ends the write with nothing changed and no error.
        if (!read.next())
            return;
        const std::vector<library::Split> splits = runfile::unpack(read.value(0).toByteArray());
        // The splits are already unpacked into memory, so the select can end before its row is
        // updated.
        read.finish();
        const runfile::Totals t = runfile::totals(splits, unit);
        QSqlQuery q = sql::prepare(
                c,
                QStringLiteral("UPDATE runs SET unit = ?, unit_edited = 1, metres = ?, "
                               "best_pace = ? WHERE id = ?"));
        q.addBindValue(unitCode(unit));
        q.addBindValue(t.metres);
        q.addBindValue(t.bestSplitSecondsPerKm);
        q.addBindValue(id);
        sql::exec(q);
        writeEfforts(id, splits, unit);
    });
}

// Equal dates are ordered by id, which keeps the list stable between reads. SQLite sorts nulls
// first, so undated runs head the list.
std::vector<library::Run> RunStore::runs() const
{
    std::vector<Run> runs;
    QSqlQuery q = sql::run(m_db.database(),
                           QStringLiteral("SELECT %1 FROM runs WHERE is_run = 1 ORDER BY date, id")
                                   .arg(kRunColumns));
    while (q.next())
        runs.push_back(runOf(q));
    return runs;
}

// Unlike runs(), does not filter on is_run, so the id of a file without splits is found too.
std::optional<library::Run> RunStore::run(qint64 id) const
{
    QSqlQuery q = sql::prepare(m_db.database(),
                               QStringLiteral("SELECT %1 FROM runs WHERE id = ?").arg(kRunColumns));
    q.addBindValue(id);
    sql::exec(q);
    if (!q.next())
        return std::nullopt;
    return runOf(q);
}

// Fastest first; of two runs at 1200 seconds the earlier one ranks higher, then the lower id.
// `until` counts only together with a valid `since`. In a dated search runs without a date drop
// out, because a comparison with null is not true.
std::vector<bests::Best> RunStore::top(int distance, int count, const QDateTime &since,
                                       const QDateTime &until) const
{
    const bool dated = since.isValid();
    QSqlQuery q = sql::prepare(
            m_db.database(),
            QStringLiteral("SELECT e.distance, e.seconds, r.id, r.name, r.path, r.date FROM "
                           "efforts e JOIN runs r ON r.id = e.run_id WHERE e.distance = ? AND "
                           "r.gone = 0 %1 ORDER BY e.seconds, r.date, r.id LIMIT ?")
                    .arg(dated ? QStringLiteral("AND r.date >= ? AND r.date <= ?") : QString()));
    // The bindings follow the text: distance, the two dates if the clause was put in, then the
    // limit. That makes four values for a dated search and two otherwise; a mismatch would shift a
    // date into the limit.
    q.addBindValue(decimetres(distance));
    if (dated) {
        q.addBindValue(since.toMSecsSinceEpoch());
        q.addBindValue(until.toMSecsSinceEpoch());
    }
    q.addBindValue(count);
    sql::exec(q);
    std::vector<bests::Best> found;
    while (q.next()) {
        bests::Best b;
        // Turns the stored key back into the index of the distance, which is the form callers pass
        // in.
        b.distance = distanceOfKey(q.value(0).toInt());
        b.seconds = q.value(1).toDouble();
        b.runId = q.value(2).toLongLong();
        b.runName = q.value(3).toString();
        b.path = q.value(4).toString();
        b.date = dateOf(q.value(5));
        found.push_back(b);
    }
    return found;
}
