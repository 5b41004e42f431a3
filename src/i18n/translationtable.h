#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The translation tables: rows of a key and one cell per language, as kept in the tab-separated
// files under tables/ and compiled into the program's resources. Languages are numbered from 1 in
// the order of the tables' columns.
namespace i18n {

struct TableRow
{
    QString key;
    // cells[n - 1] is the text of language n; a cell the row stops before is empty.
    QStringList cells;

    QString cell(int language) const { return cells.value(language - 1); }
};

struct TranslationTable
{
    // The language names of the header line, in number order.
    QStringList languages;
    std::vector<TableRow> rows;
};

// The tables that change the window, in the order a language switch applies them, and the
// numbered strings.
struct TranslationTables
{
    TranslationTable captions; // key: component; sets its caption
    TranslationTable hints; // key: component; sets its hint
    TranslationTable multiLines; // key: Component.Property; a list given as comma-separated text
    TranslationTable otherStrings; // key: Component.Property; any other text property
    TranslationTable strings; // key: IDS_n; read by LookupString only
};

// Reads one table's text. Lines starting with '#' and empty lines are skipped; the first other
// line is the header, "key" and the language names; every later line is a row. Each field is
// ended by a tab, so a cell's trailing blanks survive; a last field without its tab counts too.
TranslationTable parseTable(const QString &text);

// The program's own tables, read from the resources once and shared.
const TranslationTables &programTables();

} // namespace i18n
