#pragma once

#include "chart/chartaxis.h"
#include "chart/chartcolor.h"
#include "chart/chartpoint.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <vector>

// One line series of the chart: its points, kept in ascending x, and the flags and looks the
// commands change. Points with equal x keep the order in which they were added, and the line
// joins the points in the order they are kept.
class ChartSeries
{
public:
    enum class Marker { None, Triangle, Rectangle, Circle };
    enum class Line { Solid, Dotted, Dashed };

    // The finite values of the points, kept as points come in, so the axes need not read every
    // point of a long table after each Insert.
    struct Extent
    {
        double low = std::numeric_limits<double>::infinity();
        double high = -std::numeric_limits<double>::infinity();
        bool isEmpty() const { return !(low <= high); }
        void take(double v);
    };

    ChartSeries() = default;
    // A copy is a new set of points to every view that drew the series it replaces.
    ChartSeries(const ChartSeries &other);
    ChartSeries(ChartSeries &&other) noexcept;
    ChartSeries &operator=(const ChartSeries &other);
    ChartSeries &operator=(ChartSeries &&other) noexcept;
    ~ChartSeries() = default;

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
    // Point i's label: "#" and its table line, or the label it was added with.
    QString label(int i) const;

    void clear();
    void reserve(int n) { m_points.reserve(std::size_t(n)); }
    // Adds a point labelled "#" + lineIndex.
    void addRowPoint(double x, double y, int lineIndex, ChartColor pointColor);
    void addPoint(double x, double y, const QString &label, ChartColor pointColor);

    // The lowest and highest finite y of all points.
    const Extent &yExtent() const { return m_y; }
    // The first and the last finite x in the order the points are kept: the lowest and the
    // highest, as long as every x is a number.
    struct Ends
    {
        bool any = false;
        double first = 0;
        double last = 0;
    };
    const Ends &xEnds() const { return m_xEnds; }

    // Changes with every change of the points, so a view re-reads them only when they changed.
    // Unique across all series, so a series copied over another never looks unchanged.
    std::uint64_t revision() const { return m_revision; }
    // The revision of the last change that was not a point added after all others (a clear, a
    // point that went in between, a copy): a view that took the points at a revision from this
    // one on holds them all still, and needs only those added since.
    std::uint64_t rewrittenAt() const { return m_rewritten; }

private:
    void insert(ChartPoint &&p);
    void touch();
    void rewrite();
    void takeAppended(const ChartPoint &p);
    void recountExtents();

    std::vector<ChartPoint> m_points;
    // The labels of points added with a label of their own, in the order they came.
    std::vector<QString> m_labels;
    Extent m_y;
    Ends m_xEnds;
    std::uint64_t m_revision = 0;
    std::uint64_t m_rewritten = 0;
};
