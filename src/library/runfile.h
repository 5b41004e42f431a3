#pragma once

#include "library/run.h"
#include "split/regionalsettings.h"

#include <QByteArray>

class LineStore;
#include <optional>
#include <vector>

// A split file's bytes as the library takes them: decoded by the program's own split-file reader
// and its rows read as every reader reads them.
namespace runfile {

// What a split file holds for the library.
struct Contents
{
    std::vector<library::Split> splits;
};

// The splits of a split file's data: line 0 (the header) passed over, each row whose number,
// split time and split distance convert taken, a row that does not convert skipped, as the chart
// and "Like a saved run" read them. A split with a negative or non-finite value is skipped too
// (it is no split anyone ran); one without distance is a stop and keeps its time. The rows are
// read under `rs` first and, when not one row converts so, under the other decimal separator: a
// folder of runs may hold files written under either. nullopt when the data is not a split file
// (the reader refuses it, or it has no split at all).
std::optional<Contents> read(const QByteArray &data, const RegionalSettings &rs);
// The same splits from a table already in memory, read under `rs` only, its rows taken parsed
// where the table keeps them so.
std::vector<library::Split> splitsOfTable(const LineStore &table, const RegionalSettings &rs);

// Totals of a run in its unit: the splits, the distance in metres, the time, and the best split
// pace in seconds per kilometre (0 when no split has a distance).
struct Totals
{
    int splits = 0;
    double metres = 0;
    double seconds = 0;
    double bestSplitSecondsPerKm = 0;
};
Totals totals(const std::vector<library::Split> &splits, units::DistanceUnit unit);

// The splits packed for the database (little-endian doubles, time then distance) and back;
// unpack gives nothing for data of the wrong length.
QByteArray pack(const std::vector<library::Split> &splits);
std::vector<library::Split> unpack(const QByteArray &data);

} // namespace runfile
