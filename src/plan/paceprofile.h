#pragma once

#include "plan/planrequest.h"
#include "split/regionalsettings.h"

#include <QStringList>

// The shape of a saved run that "Like a saved run" scales to a new goal.
namespace paceprofile {

// The split ends of a split file's lines: each readable row's split time and split distance
// added up from the start, in the row's own units. Rows are read as every reader reads them
// (line 0 passed over, a row that does not convert skipped); a split without distance (a stop)
// or with a distance below zero is passed over too, since it has no pace to copy.
std::vector<ProfilePoint> fromLines(const QStringList &lines, const RegionalSettings &rs);

} // namespace paceprofile
