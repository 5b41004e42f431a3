#include "import/lapends.h"

#include <algorithm>
#include <cmath>

namespace {

void push(lapends::LapEnds &ends, lapends::LapEnd end)
{
    if (int(ends.size()) >= lapends::kMaxLaps)
        throw lapends::TooManyLaps();
    ends.push_back(end);
}

} // namespace

void lapends::LapAccumulator::add(double seconds, double metres)
{
    // A lap without a usable time or distance still counts as a lap, of nothing.
    if (std::isfinite(seconds) && seconds > 0)
        m_seconds += seconds;
    if (std::isfinite(metres) && metres > 0)
        m_metres += metres;
    push(m_ends, {m_seconds, m_metres});
}

lapends::DistanceSplitter::DistanceSplitter(double splitMetres)
    : m_split(splitMetres), m_nextMark(splitMetres)
{ }

void lapends::DistanceSplitter::add(double seconds, double metres)
{
    if (!std::isfinite(seconds) || !std::isfinite(metres))
        return;
    if (!m_started) {
        m_started = true;
        m_seconds = std::max(seconds, 0.0);
        m_metres = std::max(metres, 0.0);
        // A run that starts past its first marks (a file cut from a longer one) starts at the
        // next mark ahead.
        m_nextMark = (std::floor(m_metres / m_split) + 1) * m_split;
        return;
    }
    seconds = std::max(seconds, m_seconds);
    metres = std::max(metres, m_metres);
    while (metres >= m_nextMark) {
        const double part = (m_nextMark - m_metres) / (metres - m_metres);
        push(m_ends, {m_seconds + part * (seconds - m_seconds), m_nextMark});
        m_nextMark += m_split;
    }
    m_seconds = seconds;
    m_metres = metres;
}

lapends::LapEnds lapends::DistanceSplitter::finish() const
{
    LapEnds ends = m_ends;
    if (!m_started)
        return ends;
    const LapEnd last = ends.empty() ? LapEnd {} : ends.back();
    if (m_metres > last.metres || m_seconds > last.seconds)
        push(ends, {m_seconds, m_metres});
    return ends;
}

double lapends::greatCircleMetres(double latitude1, double longitude1, double latitude2,
                                  double longitude2)
{
    // The haversine formula on a sphere of the Earth's mean radius.
    constexpr double kEarthRadius = 6371008.8;
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
    const double phi1 = latitude1 * kRadiansPerDegree;
    const double phi2 = latitude2 * kRadiansPerDegree;
    const double dPhi = phi2 - phi1;
    const double dLambda = (longitude2 - longitude1) * kRadiansPerDegree;
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2)
            + std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}
