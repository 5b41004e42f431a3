#pragma once

#include "i18n/lookup.h"
#include "plan/lapclock.h"
#include "plan/raceplan.h"
#include "plan/standing.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QString>
#include <QStringList>
#include <optional>

class ClockSource;
class LineStore;

// Race day as the session holds it: the plan (if any) and the lap clock. The session calls in
// after each change of the table and for each clock command; nothing here knows a widget.
class RaceDay
{
public:
    explicit RaceDay(const ClockSource &clock);

    bool hasPlan() const { return m_plan.has_value(); }
    // The plan, or null.
    const RacePlan *plan() const { return m_plan ? &*m_plan : nullptr; }
    void setPlan(RacePlan plan);
    void clearPlan();
    // Moves with every setPlan and clearPlan, so what was drawn of a plan can tell it is old.
    int planRevision() const { return m_revision; }

    // The plan's table in the given units (RacePlan::linesIn), kept until the plan or the units
    // change: the chart draws it after every Insert. Empty without a plan.
    const QStringList &planLines(double unitsPerKm, units::SpeedUnit unit,
                                 const RegionalSettings &rs,
                                 const i18n::StringLookup &lookup) const;

    // The totals of a run: time in days, distance in the table's distance unit.
    struct RunTotals
    {
        double time = 0;
        double distance = 0;
    };
    // The totals of the last row of the table that the chart reads (so those of the "Total:"
    // panel, also after a file was opened); nullopt when no row reads.
    static std::optional<RunTotals> runTotals(const LineStore &table, const RegionalSettings &rs);

    // Where the run stands; nullopt without a plan or without a readable row.
    std::optional<Standing> standing(const LineStore &table, double unitsPerKm,
                                     units::SpeedUnit unit, const RegionalSettings &rs) const;
    // The status panel's text (Standing::text); empty, and the panel hidden, when there is no
    // standing.
    QString panelText(const LineStore &table, double unitsPerKm, units::SpeedUnit unit,
                      const RegionalSettings &rs, const i18n::StringLookup &lookup) const;

    LapClock &clock() { return m_clock; }
    const LapClock &clock() const { return m_clock; }
    // The status bar's clock: "Clock 0:01:02.3" and, once laps were taken, ", lap 2".
    QString clockText(const RegionalSettings &rs, const i18n::StringLookup &lookup) const;

    // What Lap types into the split fields before it inserts: the lap's split time
    // ("hh:mm:ss") and its distance, which is the plan's next split from the run's total
    // distance while a plan is there and the run has not passed its end, else the split
    // distance field's own text.
    struct LapEntry
    {
        LapClock::Lap lap;
        QString splitTime;
        QString splitDistance;
    };
    // The lap that would end now, not yet taken; nullopt when the clock is not running.
    std::optional<LapEntry> pendingLap(const QString &splitDistanceText, double totalDistance,
                                       double unitsPerKm, const RegionalSettings &rs) const;
    // The lap's row was written: the next lap is measured from its end.
    void commitLap(const LapClock::Lap &lap) { m_clock.commit(lap); }

private:
    std::optional<RacePlan> m_plan;
    int m_revision = 0;
    // A cache of what planLines gave last.
    struct Drawn
    {
        int revision = -1;
        double unitsPerKm = 0;
        units::SpeedUnit unit = units::SpeedUnit::Kmt;
        QStringList lines;
    };
    mutable Drawn m_lines;
    LapClock m_clock;
};
