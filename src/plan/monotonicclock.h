#pragma once

#include "plan/clocksource.h"

#include <QElapsedTimer>

// The system's monotonic clock: the wall clock being set meanwhile changes no lap.
class MonotonicClock final : public ClockSource
{
public:
    MonotonicClock();
    qint64 milliseconds() const override;

private:
    QElapsedTimer m_timer;
};
