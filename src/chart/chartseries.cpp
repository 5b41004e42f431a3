#include "chart/chartseries.h"

#include <algorithm>

void ChartSeries::touch()
{
    static std::uint64_t lastRevision = 0; // the user-interface thread is the only one
    m_revision = ++lastRevision;
}

void ChartSeries::clear()
{
    m_points.clear();
    touch();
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
    p.text = label;
    insert(std::move(p));
}

void ChartSeries::insert(ChartPoint &&p)
{
    touch();
    // Rows come in with growing distance almost always: the append is the common case.
    if (m_points.empty() || !(p.x < m_points.back().x)) {
        m_points.push_back(std::move(p));
        return;
    }
    // After the last point whose x is not above the new one, so equal x keep their order.
    const auto at = std::upper_bound(m_points.begin(), m_points.end(), p.x,
                                     [](double x, const ChartPoint &q) { return x < q.x; });
    m_points.insert(at, std::move(p));
}
