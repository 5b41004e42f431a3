/*
 * Converts between a line of the split table and its nine tab-separated cells, and supplies the
 * header line. Both readers cut a line with cutCells and convert each cell through convertCell, so
 * they agree on what a cell's text means. They differ on failure: readRow gives up at the first
 * wanted cell that does not convert, while parseRow tries all nine and records in a bit set which
 * ones did. joinCells goes the other way, from texts to a line.
 */
#include "split/splittable.h"

#include "i18n/lookup.h"
#include "i18n/stringids.h"
#include "split/formats.h"
#include "split/linestore.h"

namespace splittable {

QString headerLine(const i18n::StringLookup &lookup)
{
    QString header = QStringLiteral("#");
    for (const char *id : {ids::IDS_1, ids::IDS_2, ids::IDS_3, ids::IDS_4, ids::IDS_5, ids::IDS_6,
                           ids::IDS_7, ids::IDS_8})
        header += QLatin1Char('\t') + lookup(QLatin1String(id));
    return header;
}

// Nothing is cleared here, so the header comes first only in a table that was empty before.
void writeHeader(LineStore &table, const i18n::StringLookup &lookup)
{
    table.append(headerLine(lookup));
}

// The cells are views into `line`, whose characters must outlive them. "7", a tab and "00:05:00"
// give cell 1 "7", cells 2 to 8 empty and cell 9 "00:05:00"; tabs past the eighth stay in cell 9.
CellTexts cutCells(QStringView line)
{
    // One pass for the tabs of cells 1..8; a cell with no tab left is empty, and what follows
    // the last tab found is the ninth.
    CellTexts cells;
    const QChar *const begin = line.data();
    const QChar *const end = begin + line.size();
    const QChar *start = begin;
    int c = 1;
    for (const QChar *p = begin; p != end && c < kCellCount; ++p) {
        if (p->unicode() == u'\t') {
            cells.cell[c++] = QStringView(start, p);
            start = p + 1;
        }
    }
    for (; c < kCellCount; ++c)
        cells.cell[c] = QStringView();
    cells.cell[kCellCount] = QStringView(start, end);
    return cells;
}

namespace {

// A failed conversion leaves the field 0, so that parsed rows differ only in what converted.
template<typename T> bool zeroUnless(bool converted, T &field)
{
    if (!converted)
        field = T();
    return converted;
}

// Converts cell `c` of `texts` into its field of `row`.
bool convertCell(const CellTexts &texts, Cell c, Row &row, const RegionalSettings &rs)
{
    const QStringView text = texts.cell[c];
    const auto time = [&](double &field) {
        // The field goes in by reference, so it is reset only after the parser has written to it.
        return zeroUnless(formats::tryParseTime(text, rs, field), field);
    };
    const auto number = [&](double &field) {
        return zeroUnless(formats::tryParseNumber(text, rs, field), field);
    };
    switch (c) {
    case Number:
        return zeroUnless(formats::tryParseInteger(text, row.number), row.number);
    case SplitTime:
        return time(row.splitTime);
    case SplitDistance:
        return number(row.splitDistance);
    case SplitPace:
        return time(row.splitPace);
    case SplitSpeed:
        return number(row.splitSpeed);
    case TotalTime:
        return time(row.totalTime);
    case TotalDistance:
        return number(row.totalDistance);
    case TotalPace:
        return time(row.totalPace);
    case TotalSpeed:
        return number(row.totalSpeed);
    }
    return false;
}

} // namespace

std::optional<Row> readRow(QStringView line, CellSet cells, const RegionalSettings &rs)
{
    const CellTexts texts = cutCells(line);
    Row row;
    for (int c = 1; c <= kCellCount; ++c) {
        // Cells outside `cells` are not converted: bad text there does not reject the row, and
        // their fields keep Row's initial values.
        if ((cells & cellBit(Cell(c))) && !convertCell(texts, Cell(c), row, rs))
            return std::nullopt;
    }
    return row;
}

ParsedRow parseRow(QStringView line, const RegionalSettings &rs)
{
    const CellTexts texts = cutCells(line);
    ParsedRow parsed;
    for (int c = 1; c <= kCellCount; ++c) {
        if (convertCell(texts, Cell(c), parsed.row, rs))
            parsed.converted |= cellBit(Cell(c));
    }
    return parsed;
}

// The numbers are compared exactly, including those of unconverted cells, which zeroUnless has set
// to 0.
bool ParsedRow::operator==(const ParsedRow &o) const
{
    return converted == o.converted && row.number == o.row.number
            && row.splitTime == o.row.splitTime && row.splitDistance == o.row.splitDistance
            && row.splitPace == o.row.splitPace && row.splitSpeed == o.row.splitSpeed
            && row.totalTime == o.row.totalTime && row.totalDistance == o.row.totalDistance
            && row.totalPace == o.row.totalPace && row.totalSpeed == o.row.totalSpeed;
}

// Here cells count from 0, unlike the 1-based CellTexts.
QString joinCells(const QString (&cells)[kCellCount])
{
    // Starts with the eight tabs; nine one-character cells make 17.
    qsizetype size = kCellCount - 1;
    for (const QString &cell : cells)
        size += cell.size();
    QString line;
    line.reserve(size);
    for (int c = 0; c < kCellCount; ++c) {
        if (c)
            line += QLatin1Char('\t');
        line += cells[c];
    }
    return line;
}

} // namespace splittable
