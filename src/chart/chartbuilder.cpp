#include "chartbuilder.h"

#include "chartmodel.h"
#include "formats.h"
#include "lookup.h"
#include "splittable.h"

#include <optional>

namespace chartbuilder {

namespace {

struct Heights
{
    double split;
    double total;
};

Heights heightsFor(const splittable::Row &row, DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::Speed:
        return {row.splitSpeed, row.totalSpeed};
    case DisplayMode::Pace:
        return {row.splitPace, row.totalPace};
    case DisplayMode::Time:
        break;
    }
    return {row.splitTime, row.totalTime};
}

} // namespace

void rebuildChart(ChartModel &model, const QStringList &lines, DisplayMode mode, int splitCount,
                  const RegionalSettings &rs, StatusTexts &panels)
{
    ChartSeries &split = model.series(SeriesId::Series3);
    ChartSeries &total = model.series(SeriesId::Series4);
    split.clear();
    total.clear();
    split.reserve(int(lines.size()));
    total.reserve(int(lines.size()));

    // The average line and the panels are redone for every readable row, so what stands at the
    // end is made from the last one: only that row is kept.
    std::optional<splittable::Row> last;
    for (int i = 1; i < lines.size(); ++i) {
        std::optional<splittable::Row> row =
                splittable::readRow(lines.at(i), splittable::kChartCells, rs);
        if (!row)
            continue;
        const Heights h = heightsFor(*row, mode);
        split.addRowPoint(row->totalDistance, h.split, i, chartcolors::Blue);
        total.addRowPoint(row->totalDistance, h.total, i, chartcolors::Red);
        last = row;
    }
    if (!last)
        return;

    const bool times = mode != DisplayMode::Speed;
    split.yDateTime = times;
    total.yDateTime = times;

    ChartSeries &average = model.series(SeriesId::Series7);
    average.clear();
    std::optional<double> level;
    QString levelText;
    switch (mode) {
    case DisplayMode::Speed:
        level = last->totalSpeed;
        levelText = formats::fixed1(*level, rs);
        break;
    case DisplayMode::Pace:
        level = last->totalPace;
        levelText = formats::timeHms(*level, rs);
        break;
    case DisplayMode::Time:
        if (splitCount > 0) {
            level = last->totalTime / splitCount;
            levelText = formats::timeHms(*level, rs);
        }
        break;
    }
    if (level) {
        average.addPoint(0, *level, levelText, chartcolors::Maroon);
        average.addPoint(last->totalDistance, *level, levelText, chartcolors::Maroon);
    }

    panels[0] = LookupString(QStringLiteral("IDS_20")) + formats::fixed2(last->totalSpeed, rs);
    panels[1] = LookupString(QStringLiteral("IDS_22")) + formats::timeHmsShort(last->totalPace, rs);
    if (splitCount > 0)
        panels[2] = LookupString(QStringLiteral("IDS_40"))
                + formats::timeHmsShort(last->totalTime / splitCount, rs);
    panels[3] = LookupString(QStringLiteral("IDS_42")) + formats::timeHmsShort(last->totalTime, rs);
}

void loadComparison(ChartModel &model, Slot slot, const QStringList &lines, DisplayMode mode,
                    const RegionalSettings &rs)
{
    ChartSeries &split = model.series(slot == Slot::Two ? SeriesId::Series5 : SeriesId::Series1);
    ChartSeries &total = model.series(slot == Slot::Two ? SeriesId::Series6 : SeriesId::Series2);
    split.clear();
    total.clear();
    split.reserve(int(lines.size()));
    total.reserve(int(lines.size()));

    const bool times = mode != DisplayMode::Speed;
    for (int i = 1; i < lines.size(); ++i) {
        const std::optional<splittable::Row> row =
                splittable::readRow(lines.at(i), splittable::kChartCells, rs);
        if (!row)
            continue;
        const Heights h = heightsFor(*row, mode);
        split.addRowPoint(row->totalDistance, h.split, i, chartcolors::Green);
        total.addRowPoint(row->totalDistance, h.total, i, chartcolors::Yellow);
        split.yDateTime = times;
        total.yDateTime = times;
    }
}

} // namespace chartbuilder
