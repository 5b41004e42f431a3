/*
 * Turns a plan into finished strings, so the painting of a band formats no numbers. Distances stay
 * in the plan's own unit, while its seconds are divided into fractions of a day, which is what the
 * time formatter takes.
 */
#include "plan/pacebandtext.h"

#include "plan/plantext.h"
#include "split/formats.h"

PaceBandText PaceBandText::of(const RacePlan &plan, const RegionalSettings &rs,
                              const i18n::StringLookup &lookup)
{
    PaceBandText band;
    band.race = formats::upTo2(plan.distance(), rs) + QLatin1Char(' ')
            + plantext::unitName(plan.unitsPerKm(), lookup);
    band.goal =
            lookup(QStringLiteral("IDS_516"))
                    .arg(formats::timeHmsShort(plan.goalSeconds() / formats::kSecondsPerDay, rs));
    band.rows.reserve(plan.ends().size());
    for (const RacePlan::SplitEnd &end : plan.ends()) {
        band.rows.push_back({formats::upTo2(end.distance, rs),
                             formats::timeHmsShort(end.seconds / formats::kSecondsPerDay, rs)});
    }
    return band;
}
