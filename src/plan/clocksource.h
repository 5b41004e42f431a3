#pragma once

#include <QtGlobal>

// Where the lap clock reads the time: milliseconds from any fixed moment, never going back.
// The program's is a monotonic clock (MonotonicClock); tests hand it the times they want.
class ClockSource
{
public:
    virtual ~ClockSource() = default;
    virtual qint64 milliseconds() const = 0;
};
