/*
 * Adds up the splits of a saved run, giving one point per usable row.
 */
#include "plan/paceprofile.h"

#include "split/splittable.h"

#include <cmath>

std::vector<ProfilePoint> paceprofile::fromLines(const QStringList &lines,
                                                 const RegionalSettings &rs)
{
    using namespace splittable;
    constexpr CellSet cells = cellBit(Number) | cellBit(SplitTime) | cellBit(SplitDistance);
    std::vector<ProfilePoint> profile;
    ProfilePoint end;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<Row> row = readRow(lines[i], cells, rs);
        // The negated comparison skips a NaN distance too.
        if (!row || !(row->splitDistance > 0))
            continue;
        const ProfilePoint next {end.distance + row->splitDistance, end.time + row->splitTime};
        // The sum is tested before it is kept, so an overflowing row leaves the last good end
        // untouched.
        if (!std::isfinite(next.distance))
            continue;
        end = next;
        profile.push_back(end);
    }
    return profile;
}
