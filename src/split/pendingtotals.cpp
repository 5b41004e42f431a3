#include "split/pendingtotals.h"

#include "split/splitrecorder.h"
#include "split/usererror.h"

namespace {

constexpr EntryFields::Field kTotals[] = {EntryFields::TotalTime, EntryFields::TotalDistance};

} // namespace

PendingTotals::PendingTotals(SplitRecorder &recorder) : m_recorder(recorder) { }

void PendingTotals::typed(EntryFields::Field total, bool complete)
{
    Wait &w = of(total);
    w.waiting = !complete || !tryDerive(total);
    w.below = complete && w.waiting && m_recorder.totalBelow(total);
    w.writes = m_recorder.totalWrites(total);
}

void PendingTotals::replaced(EntryFields::Field total)
{
    Wait &w = of(total);
    w.writes = m_recorder.totalWrites(total);
    // Not the user's typing, but no less a step back: it waits to be said as typing would.
    w.below = m_recorder.totalBelow(total);
    w.waiting = w.below;
    if (!w.below)
        derive(total);
}

void PendingTotals::report()
{
    // Said once: the wait ends before the report, which may throw.
    for (const EntryFields::Field total : kTotals) {
        if (waiting(total)) {
            of(total).waiting = false;
            derive(total);
        }
    }
}

void PendingTotals::reportBeforeInsert()
{
    report();
    for (const EntryFields::Field total : kTotals)
        if (below(total))
            throw UserError(m_recorder.totalBelowMessage(total));
}

bool PendingTotals::waiting(EntryFields::Field total) const
{
    // A total the recorder wrote since replaced what was typed.
    const Wait &w = of(total);
    return w.waiting && w.writes == m_recorder.totalWrites(total);
}

bool PendingTotals::below(EntryFields::Field total) const
{
    // Still below: Erase all, say, starts the totals again from 0.
    const Wait &w = of(total);
    return w.below && w.writes == m_recorder.totalWrites(total) && m_recorder.totalBelow(total);
}

PendingTotals::Wait &PendingTotals::of(EntryFields::Field total)
{
    return total == EntryFields::TotalTime ? m_time : m_distance;
}

const PendingTotals::Wait &PendingTotals::of(EntryFields::Field total) const
{
    return total == EntryFields::TotalTime ? m_time : m_distance;
}

bool PendingTotals::tryDerive(EntryFields::Field total)
{
    return total == EntryFields::TotalTime ? m_recorder.tryTotalTimeChanged()
                                           : m_recorder.tryTotalDistanceChanged();
}

void PendingTotals::derive(EntryFields::Field total)
{
    // Remembered before the recorder says so: the total stays an error while it stands.
    of(total).below = m_recorder.totalBelow(total);
    if (total == EntryFields::TotalTime)
        m_recorder.totalTimeChanged();
    else
        m_recorder.totalDistanceChanged();
}
