#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class LineStore;

// The line format of the split table and the one way every reader turns a row into values.
namespace splittable {

// Cells of a row, numbered from 1 as the users see the columns.
enum Cell : int {
    Number = 1,
    SplitTime,
    SplitDistance,
    SplitPace,
    SplitSpeed,
    TotalTime,
    TotalDistance,
    TotalPace,
    TotalSpeed,
};
constexpr int kCellCount = 9;

// Which cells a reader converts, one bit per cell (bit n for cell n).
using CellSet = std::uint16_t;
constexpr CellSet cellBit(Cell c)
{
    return CellSet(1u << c);
}
// Update converts every cell but the total distance, which it adds up itself.
constexpr CellSet kRecomputeCells = CellSet(0x3FE & ~cellBit(TotalDistance));
// The chart and the comparison runs convert every cell but the split distance.
constexpr CellSet kChartCells = CellSet(0x3FE & ~cellBit(SplitDistance));

// The values of one row; a cell the reader did not convert stays 0.
struct Row
{
    int number = 0;
    double splitTime = 0; // days
    double splitDistance = 0; // distance unit of the row
    double splitPace = 0; // days per pace distance
    double splitSpeed = 0;
    double totalTime = 0;
    double totalDistance = 0;
    double totalPace = 0;
    double totalSpeed = 0;
};

// The header line: "#" and the titles IDS_1..IDS_8 in the lookup's language, joined by tabs.
QString headerLine(const i18n::StringLookup &lookup);
void writeHeader(LineStore &table, const i18n::StringLookup &lookup);

// Cuts a line into its nine cells from the left: cells 1..8 end at the next tab (a cell with no
// tab left is empty and the rest stays for the next cell); cell 9 is whatever remains.
// cells[0] is unused.
struct CellTexts
{
    QStringView cell[kCellCount + 1];
};
CellTexts cutCells(QStringView line);

// Reads one row, converting the cells in `cells` in cell order; nullopt when any of them fails.
std::optional<Row> readRow(QStringView line, CellSet cells, const RegionalSettings &rs);

// A row with every cell converted that would convert: each reader then takes it when the cells it
// converts are among them, exactly as readRow with its own cells would.
struct ParsedRow
{
    Row row;
    CellSet converted = 0;

    std::optional<Row> asRead(CellSet cells) const
    {
        if ((converted & cells) != cells)
            return std::nullopt;
        return row;
    }
    bool operator==(const ParsedRow &o) const;
    bool operator!=(const ParsedRow &o) const { return !(*this == o); }
};
ParsedRow parseRow(QStringView line, const RegionalSettings &rs);

// Characters the table box's toPlainText writes as a line break: they split a block into several
// lines. Update hands the box rows only when its separators are none of them.
constexpr bool breaksLine(char16_t c)
{
    return c == 0x2028 || c == 0x2029 || c == 0xfdd0 || c == 0xfdd1 || c == u'\n';
}

// Joins nine cells with single tabs.
QString joinCells(const QString (&cells)[kCellCount]);

} // namespace splittable
