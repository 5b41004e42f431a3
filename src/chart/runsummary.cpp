#include "chart/runsummary.h"

#include "i18n/stringids.h"
#include "split/formats.h"
#include "split/splittable.h"

namespace runsummary {

void write(Panels &panels, const splittable::Row &last, int splitCount, const RegionalSettings &rs,
           const i18n::StringLookup &lookup)
{
    // The words end in blanks of their own and are joined to the value with nothing between.
    panels[0] = lookup(ids::IDS_20) + formats::fixed2(last.totalSpeed, rs);
    panels[1] = lookup(ids::IDS_22) + formats::timeHmsShort(last.totalPace, rs);
    if (splitCount > 0)
        panels[2] = lookup(ids::IDS_40) + formats::timeHmsShort(last.totalTime / splitCount, rs);
    panels[3] = lookup(ids::IDS_42) + formats::timeHmsShort(last.totalTime, rs);
}

} // namespace runsummary
