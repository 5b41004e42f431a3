/*
 * Joins the race plan, the lap clock and the table of splits. The table's last readable row gives
 * the run's totals, which are set against the plan for the standing and its panel text. A lap goes
 * in two steps: pendingLap offers the values to enter and leaves the clock's lap count alone, and
 * commitLap takes the lap once its row is written.
 */
#include "plan/raceday.h"

#include "i18n/stringids.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/splittable.h"

RaceDay::RaceDay(const ClockSource &clock) : m_clock(clock) { }

void RaceDay::setPlan(RacePlan plan)
{
    m_plan = std::move(plan);
    ++m_revision;
}

void RaceDay::clearPlan()
{
    // The revision moves here too, or planLines would go on returning the cleared plan's lines.
    m_plan.reset();
    ++m_revision;
}

const QStringList &RaceDay::planLines(double unitsPerKm, units::SpeedUnit unit,
                                      const RegionalSettings &rs,
                                      const i18n::StringLookup &lookup) const
{
    // A fresh cache has revision -1 while m_revision starts at 0, so the first call always fills
    // it.
    if (m_lines.revision != m_revision || m_lines.unitsPerKm != unitsPerKm
        || m_lines.unit != unit) {
        m_lines = {m_revision, unitsPerKm, unit,
                   m_plan ? m_plan->linesIn(unitsPerKm, unit, rs, lookup) : QStringList()};
    }
    return m_lines.lines;
}

std::optional<RaceDay::RunTotals> RaceDay::runTotals(const LineStore &table,
                                                     const RegionalSettings &rs)
{
    // From the end: after an Insert the last line is the row wanted, whatever the table's size.
    for (int i = table.count() - 1; i >= 1; --i) {
        const splittable::ParsedRow *parsed = table.parsedRow(i);
        // A row the table already holds parsed is used as it is; otherwise the line's text is read
        // with the regional settings.
        const std::optional<splittable::Row> row = parsed
                ? parsed->asRead(splittable::kChartCells)
                : splittable::readRow(table.line(i), splittable::kChartCells, rs);
        if (row)
            return RunTotals {row->totalTime, row->totalDistance};
    }
    return std::nullopt;
}

std::optional<Standing> RaceDay::standing(const LineStore &table, double unitsPerKm,
                                          units::SpeedUnit unit, const RegionalSettings &rs) const
{
    if (!m_plan)
        return std::nullopt;
    const std::optional<RunTotals> totals = runTotals(table, rs);
    if (!totals)
        return std::nullopt;
    return Standing::of(*m_plan, totals->time, totals->distance, unitsPerKm, unit);
}

QString RaceDay::panelText(const LineStore &table, double unitsPerKm, units::SpeedUnit unit,
                           const RegionalSettings &rs, const i18n::StringLookup &lookup) const
{
    const std::optional<Standing> s = standing(table, unitsPerKm, unit, rs);
    return s ? s->text(rs, lookup) : QString();
}

QString RaceDay::clockText(const RegionalSettings &rs, const i18n::StringLookup &lookup) const
{
    QString text = lookup(ids::IDS_531).arg(m_clock.text(rs));
    if (m_clock.lapCount() > 0)
        text += QStringLiteral(", ") + lookup(ids::IDS_532).arg(m_clock.lapCount());
    return text;
}

std::optional<RaceDay::LapEntry> RaceDay::pendingLap(const QString &splitDistanceText,
                                                     double totalDistance, double unitsPerKm,
                                                     const RegionalSettings &rs) const
{
    const std::optional<LapClock::Lap> lap = m_clock.pendingLap();
    if (!lap)
        return std::nullopt;
    LapEntry entry {*lap, formats::timeHms(double(lap->splitSeconds) / formats::kSecondsPerDay, rs),
                    splitDistanceText};
    if (m_plan) {
        const double planPerKm = m_plan->unitsPerKm();
        // The run's total is in the table's unit and the plan's ends in its own, so the total is
        // converted for the lookup and the answer converted back. With 1 km splits and a table in
        // metres, 3000 becomes 3, the next split is 1, and 1000 is entered.
        const double next = m_plan->nextSplit(totalDistance / unitsPerKm * planPerKm);
        // nextSplit gives 0 once no split end lies ahead, and the split distance field's own text
        // then stays.
        if (next > 0)
            entry.splitDistance = formats::fixed2(next / planPerKm * unitsPerKm, rs);
    }
    return entry;
}
