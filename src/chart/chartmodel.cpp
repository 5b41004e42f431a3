#include "chart/chartmodel.h"

#include <cmath>
#include <limits>

namespace {

// The share of the data's span left free at an end that follows the data.
constexpr double kEndRoom = 0.03;
constexpr double kOneMinute = 1.0 / 1440.0;

using Extent = ChartSeries::Extent;

} // namespace

ChartModel::ChartModel()
    : ChartModel(std::vector<SeriesId>(kSeriesOrder.begin(), kSeriesOrder.end()))
{ }

ChartModel::ChartModel(std::vector<SeriesId> order) : m_order(std::move(order))
{
    // The series' titles and value formats are texts of the window's design, which the
    // translation tables hold; the window puts them in.
    struct Design
    {
        SeriesId id;
        ChartColor color;
        AxisId axis;
        ChartSeries::Marker marker;
        ChartSeries::Line line;
        bool active;
        bool pointer;
        bool dateTime;
    };
    using M = ChartSeries::Marker;
    using L = ChartSeries::Line;
    const Design designs[] = {
            {mainseries::CurrentSplit, chartcolors::Blue, AxisId::Right, M::Triangle, L::Solid,
             true, true, true},
            {mainseries::CurrentTotal, chartcolors::Red, AxisId::Right, M::Triangle, L::Solid, true,
             true, true},
            {mainseries::Compare1Split, chartcolors::Green, AxisId::Left, M::Rectangle, L::Solid,
             false, true, false},
            {mainseries::Compare1Total, chartcolors::Yellow, AxisId::Left, M::Rectangle, L::Solid,
             false, true, false},
            {mainseries::Compare2Split, chartcolors::Green, AxisId::Left, M::Circle, L::Solid,
             false, true, false},
            {mainseries::Compare2Total, chartcolors::Yellow, AxisId::Left, M::Circle, L::Solid,
             false, true, false},
            // The average line has a marker style but never shows it.
            {mainseries::Average, chartcolors::Brown, AxisId::Right, M::Rectangle, L::Dotted, true,
             false, true},
            // Shown only while there is a plan.
            {mainseries::Plan, chartcolors::Grey, AxisId::Right, M::None, L::Dashed, false, false,
             true},
    };
    for (const Design &d : designs) {
        ChartSeries &s = series(d.id);
        s.objectName = QStringLiteral("Series%1").arg(int(d.id));
        s.color = d.color;
        s.verticalAxis = d.axis;
        s.marker = d.marker;
        s.markerHalfSize = 2;
        s.line = d.line;
        s.active = d.active;
        s.pointerVisible = d.pointer;
        s.yDateTime = d.dateTime;
    }
}

bool ChartModel::labelsAsTimes(AxisId axis) const
{
    if (axis != AxisId::Left && axis != AxisId::Right)
        return false;
    for (SeriesId id : m_order) {
        const ChartSeries &s = series(id);
        if (s.active && s.verticalAxis == axis)
            return s.yDateTime;
    }
    return false;
}

bool ChartModel::verticalAxesShareScale() const
{
    // The first shown series of each vertical axis decides how it labels its values.
    const auto firstShown = [this](AxisId axis) -> const ChartSeries * {
        for (SeriesId id : m_order) {
            const ChartSeries &s = series(id);
            if (s.active && s.verticalAxis == axis)
                return &s;
        }
        return nullptr;
    };
    const ChartSeries *left = firstShown(AxisId::Left);
    const ChartSeries *right = firstShown(AxisId::Right);
    return !left || !right || left->yDateTime == right->yDateTime;
}

AxisRange ChartModel::currentRange(AxisId axis) const
{
    const bool shared = (axis == AxisId::Left || axis == AxisId::Right) && verticalAxesShareScale();
    // One scale for both: the right axis' state, zoom included, and the data of both. The two
    // states agree anyway, since every zoom step sets both from the same range.
    if (shared && axis == AxisId::Left)
        return currentRange(AxisId::Right);
    const AxisState &state = m_zoom.axis(axis);
    AxisRange r {state.minimum, state.maximum};
    const bool autoMin = state.minimumFollowsData();
    const bool autoMax = state.maximumFollowsData();
    if (!autoMin && !autoMax)
        return r;

    Extent e;
    for (SeriesId id : m_order) {
        const ChartSeries &s = series(id);
        if (!s.active)
            continue;
        // Each series keeps its ends as points come in: the axes read no point here.
        if (axis == AxisId::Bottom) {
            // Points are kept in ascending x: the ends are the first and the last finite x.
            if (s.xEnds().any) {
                e.take(s.xEnds().first);
                e.take(s.xEnds().last);
            }
        } else if (s.verticalAxis == axis || (shared && s.verticalAxis == AxisId::Left)) {
            e.take(s.yExtent().low);
            e.take(s.yExtent().high);
        }
    }

    const bool times = labelsAsTimes(axis) || (shared && labelsAsTimes(AxisId::Left));
    const double unit = times ? kOneMinute : 1.0;
    double low, high;
    if (e.isEmpty()) {
        low = 0;
        high = unit;
    } else {
        low = e.low;
        high = e.high;
        double room = (high - low) * kEndRoom;
        if (room == 0)
            room = low != 0 ? std::fabs(low) * 0.1 : unit;
        low -= room;
        high += room;
    }
    if (autoMin)
        r.minimum = low;
    if (autoMax)
        r.maximum = high;
    // A fixed end beyond the data (the distance axis' 0 with no points) still leaves a span.
    if (!(r.maximum > r.minimum)) {
        if (autoMax)
            r.maximum = r.minimum + (high > low ? high - low : unit);
        else if (autoMin)
            r.minimum = r.maximum - (high > low ? high - low : unit);
    }
    return r;
}

ZoomState::Ranges ChartModel::currentRanges() const
{
    ZoomState::Ranges ranges;
    for (AxisId a : kAllAxes)
        ranges[std::size_t(a)] = currentRange(a);
    return ranges;
}
