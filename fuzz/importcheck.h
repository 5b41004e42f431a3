#pragma once

// What the fuzzers of watch files check of the lap ends a reader gives, and the import of them
// into a table through Insert, as the window takes them.

#include "i18n/lookup.h"
#include "import/lapends.h"
#include "import/lapimport.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/runningstate.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace importcheck {

inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Some laps, at most kMaxLaps, each end a finite time and distance, neither going back.
inline void checkEnds(const lapends::LapEnds &ends)
{
    check(!ends.empty() && ends.size() <= std::size_t(lapends::kMaxLaps), "lap count");
    double seconds = 0;
    double metres = 0;
    for (const lapends::LapEnd &end : ends) {
        check(std::isfinite(end.seconds) && std::isfinite(end.metres), "a lap end is not finite");
        check(end.seconds >= seconds && end.metres >= metres, "a lap end goes back");
        seconds = end.seconds;
        metres = end.metres;
    }
}

// The laps entered into a table: a row for each (but for laps of no time or no distance, which
// join a neighbour), or a clean refusal.
inline void importIntoTable(const lapends::LapEnds &ends, double unitsPerKm, const QString &name)
{
    MemoryLineStore table;
    MemoryEntryFields fields;
    RunningState state;
    state.UnitsPerKm = unitsPerKm;
    const RegionalSettings rs = RegionalSettings::withComma();
    static const i18n::StringLookup english = i18n::lookupIn(i18n::English);
    SplitRecorder recorder(table, fields, state, rs, english);
    int joined = 0;
    try {
        joined = lapimport::enter(ends, name, recorder, units::SpeedUnit::Mph, english);
    } catch (const UserError &) {
        return;
    }
    check(joined >= 0 && joined < int(ends.size()), "laps joined");
    check(table.count() == int(ends.size()) - joined + 1, "rows in the table");
    check(state.SplitCount == int(ends.size()) - joined, "SplitCount");
}

} // namespace importcheck
