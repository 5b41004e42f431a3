#include "splittable.h"

#include "formats.h"
#include "linestore.h"
#include "lookup.h"

namespace splittable {

QString headerLine(const i18n::StringLookup &lookup)
{
    QString header = QStringLiteral("#");
    for (int id = 1; id <= 8; ++id)
        header += QLatin1Char('\t') + lookup(QStringLiteral("IDS_%1").arg(id));
    return header;
}

void writeHeader(LineStore &table, const i18n::StringLookup &lookup)
{
    table.append(headerLine(lookup));
}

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

std::optional<Row> readRow(QStringView line, CellSet cells, const RegionalSettings &rs)
{
    const CellTexts texts = cutCells(line);
    Row row;
    double *const values[kCellCount + 1] = {
            nullptr,        nullptr,         &row.splitTime, &row.splitDistance,
            &row.splitPace, &row.splitSpeed, &row.totalTime, &row.totalDistance,
            &row.totalPace, &row.totalSpeed,
    };
    for (int c = 1; c <= kCellCount; ++c) {
        if (!(cells & cellBit(Cell(c))))
            continue;
        const QStringView text = texts.cell[c];
        bool ok = false;
        switch (Cell(c)) {
        case Number:
            ok = formats::tryParseInteger(text, row.number);
            break;
        case SplitTime:
        case SplitPace:
        case TotalTime:
        case TotalPace:
            ok = formats::tryParseTime(text, rs, *values[c]);
            break;
        case SplitDistance:
        case SplitSpeed:
        case TotalDistance:
        case TotalSpeed:
            ok = formats::tryParseNumber(text, rs, *values[c]);
            break;
        }
        if (!ok)
            return std::nullopt;
    }
    return row;
}

ParsedRow parseRow(QStringView line, const RegionalSettings &rs)
{
    const CellTexts texts = cutCells(line);
    ParsedRow parsed;
    Row &row = parsed.row;
    double *const values[kCellCount + 1] = {
            nullptr,        nullptr,         &row.splitTime, &row.splitDistance,
            &row.splitPace, &row.splitSpeed, &row.totalTime, &row.totalDistance,
            &row.totalPace, &row.totalSpeed,
    };
    if (formats::tryParseInteger(texts.cell[Number], row.number))
        parsed.converted |= cellBit(Number);
    else
        row.number = 0;
    for (int c = SplitTime; c <= kCellCount; ++c) {
        const bool time = c == SplitTime || c == SplitPace || c == TotalTime || c == TotalPace;
        const bool ok = time ? formats::tryParseTime(texts.cell[c], rs, *values[c])
                             : formats::tryParseNumber(texts.cell[c], rs, *values[c]);
        if (ok)
            parsed.converted |= cellBit(Cell(c));
        else
            *values[c] = 0; // a failed conversion leaves nothing behind to compare
    }
    return parsed;
}

bool ParsedRow::operator==(const ParsedRow &o) const
{
    return converted == o.converted && row.number == o.row.number
            && row.splitTime == o.row.splitTime && row.splitDistance == o.row.splitDistance
            && row.splitPace == o.row.splitPace && row.splitSpeed == o.row.splitSpeed
            && row.totalTime == o.row.totalTime && row.totalDistance == o.row.totalDistance
            && row.totalPace == o.row.totalPace && row.totalSpeed == o.row.totalSpeed;
}

QString joinCells(const QString (&cells)[kCellCount])
{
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
