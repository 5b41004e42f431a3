#pragma once

#include "split/units.h"

#include <QString>

class QAction;

// What the unit menus' items say: the captions as shown, the labels under the distance fields
// and the sentence that names the speed unit.
namespace unitmenus {

// An item's caption as the menu shows it: without the accelerator's mark.
QString shownCaption(const QAction &item);
// "(Meter)": the item's caption in brackets, for the labels under the distance fields.
QString distanceLabel(const QAction &item);
// The string id of the sentence describing the speed unit: IDS_43 (km/h, min/km), IDS_44
// (mph, min/mile), IDS_79 (mph, min/100 m), IDS_80 (km/h, min/100 m).
QString speedSentenceId(units::SpeedUnit unit);

} // namespace unitmenus
