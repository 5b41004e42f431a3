#pragma once

#include <array>

// The eight series a chart holds, by their component names "Series1" to "Series8": the names
// the translation tables and the widgets find them by. What a name holds differs from chart to
// chart (the report's Series1 is the main chart's Series3), so code names a series by its role
// below, and by its component name only where the name itself matters.
enum class SeriesId : int {
    Series1 = 1,
    Series2,
    Series3,
    Series4,
    Series5,
    Series6,
    Series7,
    Series8
};
constexpr int kSeriesCount = 8;

// The main chart's series by what they hold.
namespace mainseries {
// The current run: one point per split from its own values, one from the running totals, and
// the horizontal average line.
constexpr SeriesId CurrentSplit = SeriesId::Series3;
constexpr SeriesId CurrentTotal = SeriesId::Series4;
constexpr SeriesId Average = SeriesId::Series7;
// Comparison slot #1 (rectangle markers) and #2 (circle markers): split and total values.
constexpr SeriesId Compare1Split = SeriesId::Series1;
constexpr SeriesId Compare1Total = SeriesId::Series2;
constexpr SeriesId Compare2Split = SeriesId::Series5;
constexpr SeriesId Compare2Total = SeriesId::Series6;
// A race plan's split values, on the current run's scale.
constexpr SeriesId Plan = SeriesId::Series8;
} // namespace mainseries

// The main chart's list of series: the order of drawing, of the legend, and of the search for the
// series that decides how a vertical axis labels its values.
constexpr std::array<SeriesId, kSeriesCount> kSeriesOrder = {
        mainseries::CurrentSplit,  mainseries::CurrentTotal,  mainseries::Compare1Split,
        mainseries::Compare1Total, mainseries::Compare2Split, mainseries::Compare2Total,
        mainseries::Average,       mainseries::Plan};

// A comparison slot of the main chart, told by the button that opened its file.
enum class ComparisonSlot { One = 1, Two = 2 };

// The two series a comparison slot fills: its split values and its running totals.
struct SlotSeries
{
    SeriesId split;
    SeriesId total;
};

constexpr SlotSeries comparisonSeries(ComparisonSlot slot)
{
    return slot == ComparisonSlot::Two
            ? SlotSeries {mainseries::Compare2Split, mainseries::Compare2Total}
            : SlotSeries {mainseries::Compare1Split, mainseries::Compare1Total};
}
