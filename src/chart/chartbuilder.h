#pragma once

#include "chart/displaymode.h"
#include "chart/seriesid.h"
#include "split/splittable.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class ChartModel;
struct RegionalSettings;

// Turning split tables into chart points: the current run with its average line, the
// comparison runs and a race plan. The summary made of the same rows is runsummary's.
namespace chartbuilder {

// Refills the current run's split and total series from the table lines and, from the last
// readable row, its average line, and gives back that row: its totals are the run's, for the
// summary. Unreadable rows are skipped silently. When no row can be read, the average line and
// the date-time flags keep what they had, and nullopt comes back.
std::optional<splittable::Row> rebuildChart(ChartModel &model, const QStringList &lines,
                                            DisplayMode mode, int splitCount,
                                            const RegionalSettings &rs);

// Line `line` of a table as the chart reads it; nullopt when the row does not convert.
using RowAt = std::function<std::optional<splittable::Row>(int line)>;

// The current run's pass kept from one run to the next, for a table whose rows are held parsed:
// what it shows is always what rebuildChart would make of the same rows, but when only rows at
// the end were added since the last pass, in the same display mode, it adds just their points.
class CurrentRun
{
public:
    // lineCount lines, of which those from firstChanged on may differ from the last pass. Gives
    // back the last readable row of the whole table, as rebuildChart does.
    std::optional<splittable::Row> rebuild(ChartModel &model, int lineCount, int firstChanged,
                                           const RowAt &rowAt, DisplayMode mode, int splitCount,
                                           const RegionalSettings &rs);

private:
    bool m_valid = false;
    DisplayMode m_mode = DisplayMode::Pace;
    int m_lines = 0;
    std::optional<splittable::Row> m_last;
    std::uint64_t m_splitRevision = 0;
    std::uint64_t m_totalRevision = 0;
};

// Refills the slot's split and total series (comparisonSeries) from the lines of a split file,
// in the given mode. In Time mode the split and total times are drawn, as for the current run.
void loadComparison(ChartModel &model, ComparisonSlot slot, const QStringList &lines,
                    DisplayMode mode, const RegionalSettings &rs);

// Refills the plan's series (mainseries::Plan) from the lines of a plan's table, written in the
// run's units: one grey point per readable row at its total distance, the split's own value
// (speed, pace or time by the mode), as the current run's split series has it. No lines leave
// it empty.
void loadPlan(ChartModel &model, const QStringList &lines, DisplayMode mode,
              const RegionalSettings &rs);

} // namespace chartbuilder
