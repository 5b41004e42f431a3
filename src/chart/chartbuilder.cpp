#include "chart/chartbuilder.h"

#include "chart/chartmodel.h"
#include "split/formats.h"
#include "split/splittable.h"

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

// Adds the points of lines [from, to) to a split series and a total series, one point of each
// per readable row at its total distance, and gives back the last readable row among them.
// Once any row was read, both series take times or numbers by the mode.
std::optional<splittable::Row> addRows(ChartSeries &split, ChartSeries &total, int from, int to,
                                       const RowAt &rowAt, DisplayMode mode, ChartColor splitColor,
                                       ChartColor totalColor)
{
    std::optional<splittable::Row> last;
    for (int i = std::max(from, 1); i < to; ++i) {
        std::optional<splittable::Row> row = rowAt(i);
        if (!row)
            continue;
        const Heights h = heightsFor(*row, mode);
        split.addRowPoint(row->totalDistance, h.split, i, splitColor);
        total.addRowPoint(row->totalDistance, h.total, i, totalColor);
        last = row;
    }
    if (last) {
        const bool times = mode != DisplayMode::Speed;
        split.yDateTime = times;
        total.yDateTime = times;
    }
    return last;
}

// Refills a split series and a total series from the rows of a table and gives back the last
// readable row.
std::optional<splittable::Row> fillRun(ChartSeries &split, ChartSeries &total, int lineCount,
                                       const RowAt &rowAt, DisplayMode mode, ChartColor splitColor,
                                       ChartColor totalColor)
{
    split.clear();
    total.clear();
    // Room for rows inserted later, so an Insert does not move every point.
    split.reserve(lineCount + lineCount / 16 + 16);
    total.reserve(lineCount + lineCount / 16 + 16);
    return addRows(split, total, 1, lineCount, rowAt, mode, splitColor, totalColor);
}

RowAt readerOf(const QStringList &lines, const RegionalSettings &rs)
{
    return [&lines, &rs](int i) {
        return splittable::readRow(lines.at(i), splittable::kChartCells, rs);
    };
}

// The average line, made from the last readable row of the run.
void drawAverage(ChartModel &model, const splittable::Row &last, DisplayMode mode, int splitCount,
                 const RegionalSettings &rs)
{
    ChartSeries &average = model.series(mainseries::Average);
    average.clear();
    std::optional<double> level;
    QString levelText;
    switch (mode) {
    case DisplayMode::Speed:
        level = last.totalSpeed;
        levelText = formats::fixed1(*level, rs);
        break;
    case DisplayMode::Pace:
        level = last.totalPace;
        levelText = formats::timeHms(*level, rs);
        break;
    case DisplayMode::Time:
        if (splitCount > 0) {
            level = last.totalTime / splitCount;
            levelText = formats::timeHms(*level, rs);
        }
        break;
    }
    if (level) {
        average.addPoint(0, *level, levelText, chartcolors::Maroon);
        average.addPoint(last.totalDistance, *level, levelText, chartcolors::Maroon);
    }
}

} // namespace

std::optional<splittable::Row> rebuildChart(ChartModel &model, const QStringList &lines,
                                            DisplayMode mode, int splitCount,
                                            const RegionalSettings &rs)
{
    // The average line is redone for every readable row, so what stands at the end is made from
    // the last one: only that row is kept.
    const std::optional<splittable::Row> last = fillRun(
            model.series(mainseries::CurrentSplit), model.series(mainseries::CurrentTotal),
            int(lines.size()), readerOf(lines, rs), mode, chartcolors::Blue, chartcolors::Red);
    if (last)
        drawAverage(model, *last, mode, splitCount, rs);
    return last;
}

std::optional<splittable::Row> CurrentRun::rebuild(ChartModel &model, int lineCount,
                                                   int firstChanged, const RowAt &rowAt,
                                                   DisplayMode mode, int splitCount,
                                                   const RegionalSettings &rs)
{
    ChartSeries &split = model.series(mainseries::CurrentSplit);
    ChartSeries &total = model.series(mainseries::CurrentTotal);
    const bool onlyAppended = m_valid && mode == m_mode && firstChanged >= m_lines
            && lineCount >= m_lines && split.revision() == m_splitRevision
            && total.revision() == m_totalRevision;
    if (onlyAppended) {
        if (const std::optional<splittable::Row> added =
                    addRows(split, total, m_lines, lineCount, rowAt, mode, chartcolors::Blue,
                            chartcolors::Red))
            m_last = added;
    } else {
        m_last = fillRun(split, total, lineCount, rowAt, mode, chartcolors::Blue, chartcolors::Red);
    }
    m_valid = true;
    m_mode = mode;
    m_lines = lineCount;
    m_splitRevision = split.revision();
    m_totalRevision = total.revision();
    if (m_last)
        drawAverage(model, *m_last, mode, splitCount, rs);
    return m_last;
}

void loadComparison(ChartModel &model, ComparisonSlot slot, const QStringList &lines,
                    DisplayMode mode, const RegionalSettings &rs)
{
    const SlotSeries series = comparisonSeries(slot);
    fillRun(model.series(series.split), model.series(series.total), int(lines.size()),
            readerOf(lines, rs), mode, chartcolors::Green, chartcolors::Yellow);
}

void loadPlan(ChartModel &model, const QStringList &lines, DisplayMode mode,
              const RegionalSettings &rs)
{
    ChartSeries &plan = model.series(mainseries::Plan);
    plan.clear();
    plan.reserve(int(lines.size()));
    for (int i = 1; i < int(lines.size()); ++i) {
        if (const std::optional<splittable::Row> row =
                    splittable::readRow(lines.at(i), splittable::kChartCells, rs))
            plan.addRowPoint(row->totalDistance, heightsFor(*row, mode).split, i,
                             chartcolors::Grey);
    }
    plan.yDateTime = mode != DisplayMode::Speed;
}

} // namespace chartbuilder
