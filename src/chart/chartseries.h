#pragma once

#include "chart/chartaxis.h"
#include "chart/chartcolor.h"
#include "chart/chartpoint.h"

#include <QString>
#include <cstdint>
#include <vector>

// One line series of the chart: its points, kept in ascending x, and the flags and looks the
// commands change. Points with equal x keep the order in which they were added, and the line
// joins the points in the order they are kept.
class ChartSeries
{
public:
    enum class Marker { None, Triangle, Rectangle, Circle };
    enum class Line { Solid, Dotted, Dashed };

    ChartSeries() = default;

    // The component name the translations and the widget find the series by, e.g. "Series3".
    QString objectName;
    QString title;
    ChartColor color = chartcolors::Black; // the series colour, shown in the legend
    AxisId verticalAxis = AxisId::Right;
    Marker marker = Marker::Rectangle;
    int markerHalfSize = 2; // half the marker's width and height in pixels
    Line line = Line::Solid;
    QString valueFormat;

    bool active = true; // shown and listed in the legend
    bool pointerVisible = true; // markers drawn at the points
    bool yDateTime = false; // y values are times in days, labelled as clock times

    int count() const { return int(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    const ChartPoint &point(int i) const { return m_points[std::size_t(i)]; }
    const std::vector<ChartPoint> &points() const { return m_points; }

    void clear();
    void reserve(int n) { m_points.reserve(std::size_t(n)); }
    // Adds a point labelled "#" + lineIndex.
    void addRowPoint(double x, double y, int lineIndex, ChartColor pointColor);
    void addPoint(double x, double y, const QString &label, ChartColor pointColor);

    // Changes with every change of the points, so a view re-reads them only when they changed.
    // Unique across all series, so a series copied over another never looks unchanged.
    std::uint64_t revision() const { return m_revision; }

private:
    void insert(ChartPoint &&p);
    void touch();

    std::vector<ChartPoint> m_points;
    std::uint64_t m_revision = 0;
};
