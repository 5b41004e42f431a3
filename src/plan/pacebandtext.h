#pragma once

#include "i18n/lookup.h"
#include "plan/raceplan.h"
#include "split/regionalsettings.h"

#include <QString>
#include <vector>

// What a pace band says: the race and the goal at its top, then each split end and the time to
// pass it, in the plan's distance unit and the lookup's language.
struct PaceBandText
{
    struct Row
    {
        QString distance; // "1000", "21097.5"
        QString time; // "0:05:00"
    };

    QString race; // "10000 m"
    QString goal; // "Goal 0:50:00"
    std::vector<Row> rows;

    static PaceBandText of(const RacePlan &plan, const RegionalSettings &rs,
                           const i18n::StringLookup &lookup);
};
