#pragma once

#include "i18n/lookup.h"

#include <QString>
#include <array>

struct RegionalSettings;
namespace splittable {
struct Row;
}

// The summary of the current run that the status bar shows and the report copies: average
// speed, average pace, average split and total time, each after its words in the language of the
// lookup. Made from the run's last readable row, whose totals are the run's.
namespace runsummary {

// The four panels of the status bar, in that order.
using Panels = std::array<QString, 4>;

// Writes the summary of the run whose last readable row is `last` into the panels. The average
// split (panel 2) is written only when splitCount is above 0; otherwise it keeps its text.
void write(Panels &panels, const splittable::Row &last, int splitCount, const RegionalSettings &rs,
           const i18n::StringLookup &lookup);

} // namespace runsummary
