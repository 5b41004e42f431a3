#pragma once

#include "plan/clocksource.h"
#include "split/regionalsettings.h"

#include <QString>
#include <optional>

// The coach's stopwatch. It only remembers when it was started and the last lap, and reads the
// clock source whenever asked, so it runs on whatever the window is busy with; the window shows
// it as often as it likes.
class LapClock
{
public:
    // Times in whole seconds: a lap's total is the clock rounded to the second, and its split the
    // difference of two totals, so the splits always add up to the clock.
    struct Lap
    {
        int number = 0;
        qint64 splitSeconds = 0;
        qint64 totalSeconds = 0;
    };

    explicit LapClock(const ClockSource &source);

    // From zero, with no laps; a running clock starts again.
    void start();
    // The time stands where it is until the next start.
    void stop();
    bool isRunning() const { return m_running; }

    // The lap ending now, taken: the next lap is measured from its end. nullopt when the clock
    // is not running.
    std::optional<Lap> lap();
    // The lap that would end now, not taken: a lap counts only once it has been recorded.
    std::optional<Lap> pendingLap() const;
    // Takes a lap that pendingLap gave; the next lap is measured from its end.
    void commit(const Lap &lap);
    int lapCount() const { return m_laps; }

    // Since the start: up to now while running, up to the stop after it; 0 before any start.
    qint64 elapsedMilliseconds() const;
    // The elapsed time to the tenth, cut not rounded: "0:01:02.3" (the hours counted on past a
    // day, the regional time and decimal separators).
    QString text(const RegionalSettings &rs) const;

private:
    const ClockSource &m_source;
    qint64 m_start = 0;
    qint64 m_stoppedAt = 0;
    qint64 m_lastTotal = 0;
    int m_laps = 0;
    bool m_running = false;
};
