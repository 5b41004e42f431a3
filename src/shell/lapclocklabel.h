#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"

#include "widgets/elidedlabel.h"

#include <QTimer>

class RaceDay;

// The lap clock in the status bar, cut short where the bar has no room for it. While the clock runs
// its text is read again ten times a second; the clock itself keeps its own time, so a busy moment
// of the window delays the text, never the laps.
class LapClockLabel final : public ElidedLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LapClockLabel)

public:
    static constexpr int kIntervalMilliseconds = 100;

    LapClockLabel(const RaceDay &day, const RegionalSettings &rs, i18n::StringLookup lookup,
                  QWidget *parent = nullptr);

    // After the clock was started, stopped or lapped: shows it, and ticks while it runs.
    void follow();
    // Writes the clock's text now (also after the language changed).
    void refresh();

    bool isTicking() const { return m_timer.isActive(); }

private:
    const RaceDay &m_day;
    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    QTimer m_timer;
};
