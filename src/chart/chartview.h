#pragma once

#include "chart/displaymode.h"
#include "chart/seriesid.h"

#include <QString>
#include <array>
#include <optional>

class ChartModel;

// The rules of the chart's view commands, on the model alone.
namespace chartview {

// The right axis title for a display mode, from the caption of the first checked speed-unit item
// as it is shown; nullopt (leave the title as it is) when no item is checked. Speed: the caption
// before the first ","; Pace: up to 10 characters after it; Time: "min".
std::optional<QString> rightAxisTitle(DisplayMode mode, const std::optional<QString> &caption);

// The 3-D button: the view follows its down state, and the current run and slot 1 drop their
// markers in 3-D. Slot 2 keeps its markers either way.
void apply3DButton(ChartModel &model, bool down);

// A file opened into a comparison slot: the slot's split and total series are shown.
void showComparison(ChartModel &model, ComparisonSlot slot);
// A comparison slot emptied: its split and total series hold no point and are hidden, as
// before a file was first opened into it. The other slot is left as it is.
void clearComparison(ChartModel &model, ComparisonSlot slot);

// The six series toggles, down states in the order Split, Total of the current run, of slot 1
// and of slot 2: every one of the six series follows its button, whichever was clicked.
void applySeriesToggles(ChartModel &model, const std::array<bool, 6> &down);

} // namespace chartview
