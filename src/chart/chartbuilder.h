#pragma once

#include "displaymode.h"

#include <QString>
#include <QStringList>
#include <array>

class ChartModel;
struct RegionalSettings;

// Turning split tables into chart points: the current run with its summary, and the comparison
// runs. Both re-read the table text from the top every time they run.
namespace chartbuilder {

// The four panels of the status bar: average speed, average pace, average split, total time.
using StatusTexts = std::array<QString, 4>;

// Refills Series3 and Series4 from the table lines and, from the last readable row, the average
// line Series7 and the panels. Unreadable rows are skipped silently. When no row can be read,
// Series7, the date-time flags and every panel keep what they had; panel 2 is written only when
// splitCount is above 0.
void rebuildChart(ChartModel &model, const QStringList &lines, DisplayMode mode, int splitCount,
                  const RegionalSettings &rs, StatusTexts &panels);

// The comparison slot a series pair belongs to: 1 (Series1, Series2) or 2 (Series5, Series6).
enum class Slot { One = 1, Two = 2 };

// Refills the slot's split and total series from the lines of a split file, in the given mode.
// In Time mode the split and total times are drawn, as for the current run.
void loadComparison(ChartModel &model, Slot slot, const QStringList &lines, DisplayMode mode,
                    const RegionalSettings &rs);

} // namespace chartbuilder
