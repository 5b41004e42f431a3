/*
 * Keeps a series' points in ascending x, along with their labels, the extent of their y values and
 * their first and last finite x. Both ways of adding a point end in insert, which either appends
 * and widens the extents by that one point, or places the point further in and reads all extents
 * again. Each change takes a new revision number, and changes other than an append are marked as
 * rewrites too.
 */
#include "chart/chartseries.h"

#include <algorithm>
#include <cmath>

namespace {

// One counter serves all series, so no two changes share a number, even in different series. It
// has no lock and must stay on one thread.
std::uint64_t nextRevision()
{
    static std::uint64_t lastRevision = 0; // the user-interface thread is the only one
    return ++lastRevision;
}

} // namespace

// NaN and infinities are passed over. The two tests are independent, since one value may move both
// ends.
void ChartSeries::Extent::take(double v)
{
    if (!std::isfinite(v))
        return;
    if (v < low)
        low = v;
    if (v > high)
        high = v;
}

ChartSeries::ChartSeries(const ChartSeries &other)
    : objectName(other.objectName), title(other.title), color(other.color),
      verticalAxis(other.verticalAxis), marker(other.marker), markerHalfSize(other.markerHalfSize),
      line(other.line), valueFormat(other.valueFormat), active(other.active),
      pointerVisible(other.pointerVisible), yDateTime(other.yDateTime), m_points(other.m_points),
      m_labels(other.m_labels), m_y(other.m_y), m_xEnds(other.m_xEnds)
{
    rewrite();
}

ChartSeries::ChartSeries(ChartSeries &&other) noexcept
    : objectName(std::move(other.objectName)), title(std::move(other.title)), color(other.color),
      verticalAxis(other.verticalAxis), marker(other.marker), markerHalfSize(other.markerHalfSize),
      line(other.line), valueFormat(std::move(other.valueFormat)), active(other.active),
      pointerVisible(other.pointerVisible), yDateTime(other.yDateTime),
      m_points(std::move(other.m_points)), m_labels(std::move(other.m_labels)), m_y(other.m_y),
      m_xEnds(other.m_xEnds)
{
    rewrite();
    // The extents were copied, not moved, so the emptied source must drop them to match its
    // points.
    other.clear();
}

ChartSeries &ChartSeries::operator=(const ChartSeries &other)
{
    if (this != &other) {
        // Copying first leaves this series untouched if an allocation throws.
        ChartSeries copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ChartSeries &ChartSeries::operator=(ChartSeries &&other) noexcept
{
    if (this == &other)
        return *this;
    objectName = std::move(other.objectName);
    title = std::move(other.title);
    color = other.color;
    verticalAxis = other.verticalAxis;
    marker = other.marker;
    markerHalfSize = other.markerHalfSize;
    line = other.line;
    valueFormat = std::move(other.valueFormat);
    active = other.active;
    pointerVisible = other.pointerVisible;
    yDateTime = other.yDateTime;
    m_points = std::move(other.m_points);
    m_labels = std::move(other.m_labels);
    m_y = other.m_y;
    m_xEnds = other.m_xEnds;
    rewrite();
    other.clear();
    return *this;
}

void ChartSeries::touch()
{
    m_revision = nextRevision();
}

void ChartSeries::rewrite()
{
    touch();
    // Appends raise m_revision alone, so m_rewritten stays at the last change that was more than
    // an append.
    m_rewritten = m_revision;
}

void ChartSeries::clear()
{
    m_points.clear();
    m_labels.clear();
    m_y = {};
    m_xEnds = {};
    rewrite();
}

void ChartSeries::addRowPoint(double x, double y, int lineIndex, ChartColor pointColor)
{
    ChartPoint p;
    p.x = x;
    p.y = y;
    p.color = pointColor;
    p.lineIndex = lineIndex;
    insert(std::move(p));
}

void ChartSeries::addPoint(double x, double y, const QString &label, ChartColor pointColor)
{
    ChartPoint p;
    p.x = x;
    p.y = y;
    p.color = pointColor;
    // Taken before the push: the first label gives -1, the second -2, and label() turns -2 back
    // into index 1. Row points therefore need a line index of zero or more.
    p.lineIndex = -1 - int(m_labels.size());
    m_labels.push_back(label);
    insert(std::move(p));
}

QString ChartSeries::label(int i) const
{
    const ChartPoint &p = point(i);
    if (p.lineIndex >= 0)
        return QLatin1Char('#') + QString::number(p.lineIndex);
    return m_labels[std::size_t(-1 - p.lineIndex)];
}

void ChartSeries::takeAppended(const ChartPoint &p)
{
    m_y.take(p.y);
    if (std::isfinite(p.x)) {
        if (!m_xEnds.any)
            m_xEnds.first = p.x;
        m_xEnds.last = p.x;
        m_xEnds.any = true;
    }
}

void ChartSeries::recountExtents()
{
    // Extents only ever widen, so a recount must start from empty ones.
    m_y = {};
    m_xEnds = {};
    for (const ChartPoint &p : m_points)
        takeAppended(p);
}

void ChartSeries::insert(ChartPoint &&p)
{
    // Rows come in with growing distance almost always: the append is the common case.
    if (m_points.empty() || !(p.x < m_points.back().x)) {
        touch();
        takeAppended(p);
        m_points.push_back(std::move(p));
        return;
    }
    // After the last point whose x is not above the new one, so equal x keep their order.
    rewrite();
    // With x of 1, 2, 2, 3, a new 2 goes in just before the 3.
    const auto at = std::upper_bound(m_points.begin(), m_points.end(), p.x,
                                     [](double x, const ChartPoint &q) { return x < q.x; });
    m_points.insert(at, std::move(p));
    // The insert moved the points after it anyway: the ends are read again in their new order.
    recountExtents();
}
