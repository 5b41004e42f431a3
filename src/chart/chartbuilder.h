#pragma once

#include "chart/displaymode.h"
#include "i18n/lookup.h"
#include "split/splittable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class ChartModel;
struct RegionalSettings;

// Turning split tables into chart points: the current run with its summary, and the comparison
// runs.
namespace chartbuilder {

// The four panels of the status bar: average speed, average pace, average split, total time.
using StatusTexts = std::array<QString, 4>;

// Refills Series3 and Series4 from the table lines and, from the last readable row, the average
// line Series7 and the panels. Unreadable rows are skipped silently. When no row can be read,
// Series7, the date-time flags and every panel keep what they had; panel 2 is written only when
// splitCount is above 0. The panels' words come through lookup.
void rebuildChart(ChartModel &model, const QStringList &lines, DisplayMode mode, int splitCount,
                  const RegionalSettings &rs, const i18n::StringLookup &lookup,
                  StatusTexts &panels);

// Line `line` of a table as the chart reads it; nullopt when the row does not convert.
using RowAt = std::function<std::optional<splittable::Row>(int line)>;

// The current run's pass kept from one run to the next, for a table whose rows are held parsed:
// what it shows is always what rebuildChart would make of the same rows, but when only rows at
// the end were added since the last pass, in the same display mode, it adds just their points.
class CurrentRun
{
public:
    // lineCount lines, of which those from firstChanged on may differ from the last pass.
    void rebuild(ChartModel &model, int lineCount, int firstChanged, const RowAt &rowAt,
                 DisplayMode mode, int splitCount, const RegionalSettings &rs,
                 const i18n::StringLookup &lookup, StatusTexts &panels);

private:
    bool m_valid = false;
    DisplayMode m_mode = DisplayMode::Pace;
    int m_lines = 0;
    std::optional<splittable::Row> m_last;
    std::uint64_t m_splitRevision = 0;
    std::uint64_t m_totalRevision = 0;
};

// The comparison slot a series pair belongs to: 1 (Series1, Series2) or 2 (Series5, Series6).
enum class Slot { One = 1, Two = 2 };

// Refills the slot's split and total series from the lines of a split file, in the given mode.
// In Time mode the split and total times are drawn, as for the current run.
void loadComparison(ChartModel &model, Slot slot, const QStringList &lines, DisplayMode mode,
                    const RegionalSettings &rs);

} // namespace chartbuilder
