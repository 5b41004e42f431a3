#include "splittable.h"

#include "formats.h"
#include "linestore.h"
#include "lookup.h"

namespace splittable {

QString headerLine()
{
    QString header = QStringLiteral("#");
    for (int id = 1; id <= 8; ++id)
        header += QLatin1Char('\t') + LookupString(QStringLiteral("IDS_%1").arg(id));
    return header;
}

void writeHeader(LineStore &table)
{
    table.append(headerLine());
}

CellTexts cutCells(QStringView line)
{
    CellTexts cells;
    QStringView rest = line;
    for (int c = 1; c < kCellCount; ++c) {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            // No tab left: this cell is empty and the text stays for the cells after it.
            cells.cell[c] = QStringView();
            continue;
        }
        cells.cell[c] = rest.left(tab);
        rest = rest.mid(tab + 1);
    }
    cells.cell[kCellCount] = rest;
    return cells;
}

std::optional<Row> readRow(QStringView line, CellSet cells, const RegionalSettings &rs)
{
    const CellTexts texts = cutCells(line);
    Row row;
    double *const values[kCellCount + 1] = {
        nullptr,           nullptr,         &row.splitTime,
        &row.splitDistance, &row.splitPace,  &row.splitSpeed,
        &row.totalTime,    &row.totalDistance, &row.totalPace,
        &row.totalSpeed,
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
