#include "chartticker.h"

#include "formats.h"

#include <cmath>

namespace {

// Steps a runner reads at a glance on a clock: seconds, minutes and hours in round amounts.
constexpr double kTimeSteps[] = {1,    2,    5,    10,   15,    30,    60,    120,   300,
                                 600,  900,  1800, 3600, 7200,  10800, 21600, 43200, 86400};

} // namespace

ChartTicker::ChartTicker(const RegionalSettings &rs, int maxDecimals, double minimumStep)
    : m_rs(rs), m_maxDecimals(maxDecimals), m_minimumStep(minimumStep)
{
    setTickCount(5);
}

double ChartTicker::getTickStep(const QCPRange &range)
{
    double step;
    if (m_kind == Kind::Times) {
        const double wanted = range.size() * formats::kSecondsPerDay / double(tickCount());
        double seconds = 0;
        for (double s : kTimeSteps)
            if (s >= wanted) {
                seconds = s;
                break;
            }
        if (seconds == 0) // whole days beyond the table
            seconds = std::ceil(wanted / 86400.0) * 86400.0;
        step = seconds / formats::kSecondsPerDay;
    } else {
        step = QCPAxisTicker::getTickStep(range);
    }
    if (step < m_minimumStep)
        step = m_minimumStep;
    m_lastStep = step;
    return step;
}

int ChartTicker::getSubTickCount(double)
{
    return 1;
}

QString ChartTicker::getTickLabel(double tick, const QLocale &, QChar, int)
{
    if (!m_labelsShown)
        return QString();
    // A tick that should be 0 arrives as a rounding remainder such as -1e-17.
    if (std::fabs(tick) < m_lastStep * 1e-9)
        tick = 0;
    if (m_kind == Kind::Times) {
        // Below zero a clock time means nothing; the format would show its size instead.
        if (tick < 0)
            return QString();
        return formats::timeHms(tick, m_rs);
    }
    return formats::grouped(tick, m_maxDecimals, m_rs);
}
