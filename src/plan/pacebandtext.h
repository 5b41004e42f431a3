#pragma once

#include "i18n/lookup.h"
#include "plan/raceplan.h"
#include "split/regionalsettings.h"

#include <QString>
#include <vector>

// What a pace band says, as a runner reads it: the race and the goal at its top, then for each
// split end its distance marker, the split's own pace and the time to pass the marker. Markers
// are in kilometres, or in miles where the plan's distances are in miles or yards; paces are per
// kilometre, or per mile under the two mph speed units, as the status bar's "needs" has them.
struct PaceBandText
{
    struct Row
    {
        QString marker; // "1", "21.1": in markerUnit
        QString pace; // "4:58"
        QString time; // "0:04:58"
    };

    QString title; // "21.1 km · goal 1:45:00": race, then goal
    QString race; // "21.1 km"
    QString goal; // "goal 1:45:00"
    QString markerUnit; // "km" or "mi"
    QString paceUnit; // "min/km" or "min/mi"
    std::vector<Row> rows;

    // A row's marker with its unit: "21.1 km".
    QString distance(const Row &row) const { return row.marker + QLatin1Char(' ') + markerUnit; }

    static PaceBandText of(const RacePlan &plan, const RegionalSettings &rs,
                           const i18n::StringLookup &lookup);

    // A distance as a marker reads, to `decimals` (1 or 2) at most: "21.1", whole ones without
    // decimals ("5").
    static QString marker(double value, int decimals, const RegionalSettings &rs);
    // A pace of whole seconds as "m:ss", "h:mm:ss" from an hour up.
    static QString pace(double seconds, const RegionalSettings &rs);
};
