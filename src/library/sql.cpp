/*
 * Prepares and runs SQL statements on a given connection, turning each failure there into a
 * LibraryError, so callers have no result to check; the queries returned are forward-only.
 */
#include "library/sql.h"

#include "library/libraryerror.h"

#include <QSqlError>

namespace {

[[noreturn]] void fail(const QSqlQuery &query, const QString &statement)
{
    // Line breaks and runs of spaces are collapsed before the cut, so the 80 characters hold
    // statement text.
    throw LibraryError(QStringLiteral("%1 (%2)").arg(query.lastError().text(),
                                                     statement.simplified().left(80)));
}

} // namespace

namespace sql {

QSqlQuery prepare(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    // Rows are read once, front to back: no cache of every row for stepping back.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        fail(query, statement);
    return query;
}

void exec(QSqlQuery &query)
{
    if (!query.exec())
        fail(query, query.lastQuery());
}

QSqlQuery run(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(statement))
        fail(query, statement);
    return query;
}

int errorCode(const QSqlQuery &query)
{
    bool ok = false;
    const int code = query.lastError().nativeErrorCode().toInt(&ok);
    // SQLite keeps the primary code in the low byte of an extended one: 267 & 0xff gives 11,
    // kCorrupt.
    return ok ? (code & 0xff) : 0;
}

} // namespace sql
