#include "shell/lapclocklabel.h"

#include "plan/raceday.h"

LapClockLabel::LapClockLabel(const RaceDay &day, const RegionalSettings &rs,
                             i18n::StringLookup lookup, QWidget *parent)
    : ElidedLabel(parent), m_day(day), m_rs(rs), m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("ClockPanel"));
    m_timer.setInterval(kIntervalMilliseconds);
    // Tenths shown a little late are still right; a precise timer would only wake more often.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LapClockLabel::refresh);
    hide();
}

void LapClockLabel::follow()
{
    show();
    refresh();
    if (m_day.clock().isRunning())
        m_timer.start();
    else
        m_timer.stop();
}

void LapClockLabel::refresh()
{
    setText(m_day.clockText(m_rs, m_lookup));
}
