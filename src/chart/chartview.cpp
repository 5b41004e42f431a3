/*
 * Translates view commands into writes to a ChartModel's flags and points, keeping no state of its
 * own. The title function touches no model and only returns text for its caller to store. Changes
 * reach the screen once ChartWidget::refresh() copies the model into its graphs.
 */
#include "chart/chartview.h"

#include "chart/chartmodel.h"

namespace chartview {

std::optional<QString> rightAxisTitle(DisplayMode mode, const std::optional<QString> &caption)
{
    // Tested before the mode, so even Time, which uses no caption text, gives nullopt here.
    if (!caption)
        return std::nullopt;
    const QString &c = *caption;
    const qsizetype comma = c.indexOf(QLatin1Char(','));
    switch (mode) {
    case DisplayMode::Speed:
        // Without a comma nothing stands before one: the whole caption names the speed.
        return comma < 0 ? c : c.left(comma);
    case DisplayMode::Pace:
        // Without a comma indexOf gives -1, so this starts at 0 and takes the caption's first 10
        // characters.
        return c.mid(comma + 1, 10);
    case DisplayMode::Time:
        break;
    }
    return QStringLiteral("min");
}

void apply3DButton(ChartModel &model, bool down)
{
    model.view3D = down;
    for (SeriesId id : {mainseries::CurrentSplit, mainseries::CurrentTotal,
                        mainseries::Compare1Split, mainseries::Compare1Total})
        model.series(id).pointerVisible = !down;
}

void showComparison(ChartModel &model, ComparisonSlot slot)
{
    const SlotSeries series = comparisonSeries(slot);
    model.series(series.split).active = true;
    model.series(series.total).active = true;
}

void clearComparison(ChartModel &model, ComparisonSlot slot)
{
    const SlotSeries series = comparisonSeries(slot);
    for (const SeriesId id : {series.split, series.total}) {
        ChartSeries &s = model.series(id);
        // Also moves the revision on, which makes syncSeries() upload the now empty points.
        s.clear();
        s.active = false;
    }
}

void applySeriesToggles(ChartModel &model, const std::array<bool, 6> &down)
{
    // Must match the order of `down`: down[2] drives Compare1Split.
    const SeriesId ids[6] = {mainseries::CurrentSplit,  mainseries::CurrentTotal,
                             mainseries::Compare1Split, mainseries::Compare1Total,
                             mainseries::Compare2Split, mainseries::Compare2Total};
    for (int i = 0; i < 6; ++i)
        model.series(ids[i]).active = down[std::size_t(i)];
}

} // namespace chartview
