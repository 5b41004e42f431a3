#pragma once

#include "split/units.h"

#include <QString>

class QAction;
class QMenu;

// The Distanceunit and Speedunit submenus: plain check items whose handlers keep exactly one of
// each checked, and what the checked items mean.
namespace unitmenus {

struct DistanceItems
{
    QAction *Meter1;
    QAction *Kilometer1;
    QAction *Yards1;
    QAction *Miles1;
};

struct SpeedItems
{
    QAction *Kmt1;
    QAction *Mph1;
    QAction *Kmtmin100m1;
    QAction *Mphmin100m1;
};

// Miles1Click: checks the clicked item only and gives UnitsPerKm from the checks, tested in the
// order Miles1 (1 / 1.609), Meter1 (1000), Yards1 (1000 / 0.9144), else 1.
double chooseDistance(const DistanceItems &items, const QAction *clicked);
// "(Meter)": the item's caption in brackets, for the labels under the distance fields.
QString distanceLabel(const QAction &item);
// An item's caption as the menu shows it: without the accelerator's mark.
QString shownCaption(const QAction &item);

// Mph1Click: checks the clicked item only and gives the string id of the sentence describing the
// speed unit, tested in the order Kmt1 (IDS_43), Mph1 (IDS_44), Mphmin100m1 (IDS_79), else IDS_80.
QString chooseSpeed(const SpeedItems &items, const QAction *clicked);
// The speed unit whose item is checked, tested in the order Mph1, Kmtmin100m1, Mphmin100m1,
// then Kmt1; NoneChecked when no item is.
units::SpeedUnit checkedSpeed(const SpeedItems &items);

// The first checked item of a submenu and its index; the number of items when none is checked.
QAction *checkedItem(const QMenu &menu);
int checkedIndex(const QMenu &menu);
// Item `index` of the submenu, or null; the number of items.
QAction *item(const QMenu &menu, int index);
int itemCount(const QMenu &menu);

} // namespace unitmenus
