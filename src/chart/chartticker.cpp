#include "chart/chartticker.h"

#include "split/formats.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps a runner reads at a glance on a clock: seconds, minutes and hours in round amounts.
constexpr double kTimeSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                 600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};

} // namespace

ChartTicker::ChartTicker(const RegionalSettings &rs, int maxDecimals, double minimumStep)
    : m_rs(rs), m_maxDecimals(maxDecimals), m_minimumStep(minimumStep)
{
    setTickCount(5);
}

bool ChartTicker::labelsFit(const QCPRange &range, double step) const
{
    if (!m_axis || !m_axis->axisRect() || !(step > 0) || !(range.size() > 0))
        return true;
    // The axis' length from the last layout, against the widest label this step writes.
    const bool across = m_axis->orientation() == Qt::Horizontal;
    const int length = across ? m_axis->axisRect()->width() : m_axis->axisRect()->height();
    if (length <= 0)
        return true;
    const QFontMetrics fm(m_axis->tickLabelFont());
    const double spacing = length * step / range.size();
    if (!across)
        return spacing >= fm.height() * 1.5;
    int widest = 0;
    int n = 0;
    for (double t = std::ceil(range.lower / step) * step; t <= range.upper && n < 64;
         t += step, ++n)
        widest = std::max(widest, fm.horizontalAdvance(label(t)));
    return spacing >= widest + fm.averageCharWidth() * 2;
}

double ChartTicker::stepFor(const QCPRange &range, int count)
{
    if (m_kind == Kind::Times) {
        const double wanted = range.size() * formats::kSecondsPerDay / double(count);
        for (double s : kTimeSteps)
            if (s >= wanted)
                return s / formats::kSecondsPerDay;
        // Whole days beyond the table.
        return std::ceil(wanted / 86400.0) * 86400.0 / formats::kSecondsPerDay;
    }
    const int designed = tickCount();
    setTickCount(count);
    const double step = QCPAxisTicker::getTickStep(range);
    setTickCount(designed);
    return step;
}

double ChartTicker::getTickStep(const QCPRange &range)
{
    // As many labels as the design asks for, fewer where they would run into each other.
    int count = tickCount();
    double step = stepFor(range, count);
    while (count > 1 && !labelsFit(range, step))
        step = stepFor(range, --count);
    for (int i = 0; i < 8 && !labelsFit(range, step); ++i)
        step *= 2;
    if (step < m_minimumStep)
        step = m_minimumStep;
    m_lastStep = step;
    return step;
}

int ChartTicker::getSubTickCount(double)
{
    return 1;
}

QString ChartTicker::label(double value) const
{
    if (m_kind == Kind::Times)
        return formats::timeHms(std::max(0.0, value), m_rs);
    return formats::grouped(value, m_maxDecimals, m_rs);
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
