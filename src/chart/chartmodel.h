#pragma once

#include "chart/chartaxis.h"
#include "chart/chartseries.h"
#include "chart/seriesid.h"
#include "chart/zoomstate.h"

#include <QString>
#include <array>
#include <vector>

// Everything the chart shows, free of any display: the series with their points and flags, the
// axis titles, the 3-D flag and the zoom state. The chart widget renders it; the report reads it.
class ChartModel
{
public:
    // The chart of the main window: all eight series in the chart's list.
    ChartModel();
    // A chart that holds only the series in `order` (its list of series); the others keep their
    // design but are never drawn, listed or used for scaling.
    explicit ChartModel(std::vector<SeriesId> order);

    // The chart's list of series, in the order of drawing and of the legend.
    const std::vector<SeriesId> &seriesOrder() const { return m_order; }

    ChartSeries &series(SeriesId id) { return m_series[std::size_t(int(id) - 1)]; }
    const ChartSeries &series(SeriesId id) const { return m_series[std::size_t(int(id) - 1)]; }

    // The chart's own title; kept for the report, never shown on screen.
    QString title = QStringLiteral("Split");
    bool titleVisible = false;
    QString bottomAxisTitle = QStringLiteral("Total dist.");
    QString rightAxisTitle;
    bool view3D = false;

    ZoomState &zoom() { return m_zoom; }
    const ZoomState &zoom() const { return m_zoom; }

    // Whether a vertical axis writes its labels as times: so when the first shown series drawn
    // against it, in the chart's series order, holds times. The bottom and top axes never do.
    bool labelsAsTimes(AxisId axis) const;

    // Whether the left axis shows the right one's range: so unless both have shown series and
    // the one labels times where the other labels numbers (a comparison loaded in another
    // display mode), when no one scale can serve both.
    bool verticalAxesShareScale() const;

    // The range an axis shows now: its fixed ends as set, the ends that follow the data worked out
    // from the shown series drawn against it, with a little room so end markers are not cut.
    // While the vertical axes share their scale, the right axis follows the shown series of both
    // and the left one shows exactly its range, so a slower comparison run is drawn lower or
    // higher than the current one, as it was, and stays in view.
    AxisRange currentRange(AxisId axis) const;
    ZoomState::Ranges currentRanges() const;

    void zoomByPercent(double percent) { m_zoom.zoom(percent, currentRanges()); }
    void undoZoom() { m_zoom.undo(); }

private:
    std::array<ChartSeries, kSeriesCount> m_series;
    std::vector<SeriesId> m_order;
    ZoomState m_zoom;
};
