#include "split/pendingtotals.h"

#include "split/splitrecorder.h"

PendingTotals::PendingTotals(SplitRecorder &recorder) : m_recorder(recorder) { }

void PendingTotals::typed(EntryFields::Field total, bool complete)
{
    Wait &w = of(total);
    w.waiting = !complete || !tryDerive(total);
    w.writes = m_recorder.totalWrites(total);
}

void PendingTotals::replaced(EntryFields::Field total)
{
    of(total).waiting = false;
    derive(total);
}

void PendingTotals::report()
{
    // Said once: the wait ends before the report, which may throw.
    for (const EntryFields::Field total : {EntryFields::TotalTime, EntryFields::TotalDistance}) {
        if (waiting(total)) {
            of(total).waiting = false;
            derive(total);
        }
    }
}

bool PendingTotals::waiting(EntryFields::Field total) const
{
    // A total the recorder wrote since replaced what was typed.
    const Wait &w = of(total);
    return w.waiting && w.writes == m_recorder.totalWrites(total);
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
    if (total == EntryFields::TotalTime)
        m_recorder.totalTimeChanged();
    else
        m_recorder.totalDistanceChanged();
}
