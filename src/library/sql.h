#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The few ways the library runs a statement, each throwing LibraryError with SQLite's own text
// when it fails. Values only ever go in as bound parameters.
namespace sql {

// A statement prepared once for binding and running many times.
QSqlQuery prepare(const QSqlDatabase &db, const QString &statement);
// Runs a prepared statement with the values bound so far.
void exec(QSqlQuery &query);
// Prepares and runs a statement that takes no values; the query is positioned before its first
// row.
QSqlQuery run(const QSqlDatabase &db, const QString &statement);

// SQLite's primary result code of the query's last error (0 when none): 11 is a damaged file,
// 26 a file that is no database, 5 and 6 a lock held elsewhere.
int errorCode(const QSqlQuery &query);
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

} // namespace sql
