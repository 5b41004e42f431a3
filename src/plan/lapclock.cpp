/*
 * Measures laps as differences between readings of a clock source, with no timer of its own. A lap
 * is worked out by pendingLap and counts only after commit, which moves the base the next split is
 * taken from; lap does both at once.
 */
#include "plan/lapclock.h"

#include "split/formats.h"

#include <algorithm>

LapClock::LapClock(const ClockSource &source) : m_source(source) { }

void LapClock::start()
{
    m_start = m_source.milliseconds();
    m_stoppedAt = m_start;
    m_lastTotal = 0;
    m_laps = 0;
    m_running = true;
}

void LapClock::stop()
{
    if (!m_running)
        return;
    m_stoppedAt = m_source.milliseconds();
    m_running = false;
}

std::optional<LapClock::Lap> LapClock::lap()
{
    const std::optional<Lap> taken = pendingLap();
    if (taken)
        commit(*taken);
    return taken;
}

std::optional<LapClock::Lap> LapClock::pendingLap() const
{
    if (!m_running)
        return std::nullopt;
    // Half a second rounds up; the split is what this rounding adds to the last one, so no
    // rounding is counted twice.
    const qint64 total = (elapsedMilliseconds() + 500) / 1000;
    // Laps ending at 61.4 s and 122.6 s have totals 61 and 123, so their splits are 61 and 62.
    return Lap {m_laps + 1, total - m_lastTotal, total};
}

void LapClock::commit(const Lap &lap)
{
    m_laps = lap.number;
    m_lastTotal = lap.totalSeconds;
}

qint64 LapClock::elapsedMilliseconds() const
{
    const qint64 until = m_running ? m_source.milliseconds() : m_stoppedAt;
    return std::max<qint64>(0, until - m_start);
}

QString LapClock::text(const RegionalSettings &rs) const
{
    const qint64 tenths = elapsedMilliseconds() / 100;
    // 62,390 ms is 623 tenths: 62 whole seconds, then the digit 3.
    return formats::timeHmsShort(double(tenths / 10) / formats::kSecondsPerDay, rs)
            + rs.decimalSeparator + QString::number(tenths % 10);
}
