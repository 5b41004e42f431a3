#pragma once

#include "i18n/lookup.h"
#include "import/lapends.h"
#include "import/watchfile.h"
#include "split/units.h"

#include <QString>

class SplitRecorder;

// Laps entered into the split table the way a user enters splits off a watch.
namespace lapimport {

// Where a run without laps is cut: every mile (1.609 km, the program's mile) when the distance
// unit is Yards or Miles, else every kilometre.
double splitMetres(double unitsPerKm);

// Replaces the recorder's table by the laps: a fresh header in the recorder's language and the
// totals back to 0 (as Erase all leaves them), then for each lap its split time and distance
// typed into the split fields and Insert run (SplitRecorder::enterSplits), in the distance unit
// of the recorder's UnitsPerKm and the speed unit given. Each lap end is rounded first (its
// time to the whole second, its distance to the two decimals the table keeps) and each split is
// the difference of two rounded ends, so the totals come out as the watch's and no rounding
// adds up.
// A lap that would show no time or no distance (a pace of 00:00:00, a speed of 0.00) is left
// out and joins the lap after it; a last such lap joins the lap before it. Returns how many
// laps were so joined.
// Throws UserError, with `name` in the message (in the language of `lookup`) and before
// anything changes, when the run lasts longer than a time cell holds (formats::kMaxHours) or
// has no time or no distance at all, in words that say which it lacks.
int enter(const lapends::LapEnds &ends, const QString &name, SplitRecorder &recorder,
          units::SpeedUnit unit, const i18n::StringLookup &lookup);

// What the window says after an import that joined laps; empty when none was joined.
QString joinedLapsText(int joined, const i18n::StringLookup &lookup);

// What the status bar says after an import: the laps joined and what the reading passed over
// (a chained FIT file's cut-short rest), one after the other; empty when there is nothing.
QString noticeText(int joined, const watchfile::Notes &notes, const i18n::StringLookup &lookup);

} // namespace lapimport
