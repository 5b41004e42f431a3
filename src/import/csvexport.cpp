/*
 * Turns tab-separated table lines into CSV cell by cell, with one separator chosen for the whole
 * text, and builds all the bytes before any file is written.
 */
#include "import/csvexport.h"

#include "split/fileio.h"
#include "split/splittable.h"

namespace {

void appendCell(QString &out, QStringView cell, QChar separator)
{
    // With ';' as separator, 1,5 stays bare while a;b is quoted.
    const bool quoted = cell.contains(separator) || cell.contains(QLatin1Char('"'))
            || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    if (!quoted) {
        out.append(cell);
        return;
    }
    out.append(QLatin1Char('"'));
    for (QChar c : cell) {
        // A quote inside a quoted cell is doubled, so 5" becomes "5""".
        if (c == QLatin1Char('"'))
            out.append(QLatin1Char('"'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
}

void appendLine(QString &out, QStringView line, QChar separator)
{
    bool first = true;
    // The split keeps empty cells, so later columns stay in place.
    for (QStringView cell : line.split(QLatin1Char('\t'))) {
        if (!first)
            out.append(separator);
        first = false;
        appendCell(out, cell, separator);
    }
    out.append(QLatin1String("\r\n"));
}

} // namespace

QChar csvexport::separator(const RegionalSettings &rs)
{
    return rs.decimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

QByteArray csvexport::toCsv(const QStringList &lines, const RegionalSettings &rs)
{
    const QChar sep = separator(rs);
    QString text;
    if (!lines.isEmpty())
        appendLine(text, lines.first(), sep);
    // Bits 1 to 9 are set, one for each of the nine cells.
    constexpr splittable::CellSet kEveryCell = 0x3FE;
    // readRow only decides whether a row is kept; the row's original text is what gets written.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (splittable::readRow(lines.at(i), kEveryCell, rs))
            appendLine(text, lines.at(i), sep);
    // An empty list gives the byte-order mark alone.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void csvexport::save(const QString &path, const QStringList &lines, const RegionalSettings &rs,
                     const i18n::StringLookup &lookup)
{
    fileio::writeFile(path, toCsv(lines, rs), lookup);
}
