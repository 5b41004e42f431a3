/*
 * Counts from construction, so the timer runs before any reading.
 */
#include "plan/monotonicclock.h"

MonotonicClock::MonotonicClock()
{
    m_timer.start();
}

qint64 MonotonicClock::milliseconds() const
{
    return m_timer.elapsed();
}
