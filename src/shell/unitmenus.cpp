/*
 * Keeps the check marks of the two unit submenus exclusive and translates them into factors,
 * string ids and captions. The choose functions first set the marks from the clicked item, then
 * read them back to pick their result. The index functions work on a menu's items through itemsOf,
 * so they share one numbering.
 */
#include "shell/unitmenus.h"

#include "split/units.h"

#include <QAction>
#include <QMenu>

namespace unitmenus {

namespace {

// Separators are not items of the submenu.
QList<QAction *> itemsOf(const QMenu &menu)
{
    QList<QAction *> items;
    for (QAction *action : menu.actions())
        if (!action->isSeparator())
            items.append(action);
    return items;
}

} // namespace

double chooseDistance(const DistanceItems &items, const QAction *clicked)
{
    // setChecked emits toggled but not triggered, so a handler connected to triggered is not run
    // again. If clicked is none of the four, all end up unchecked and the result is the kilometre
    // factor.
    for (QAction *item : {items.Miles1, items.Meter1, items.Kilometer1, items.Yards1})
        item->setChecked(item == clicked);
    if (items.Miles1->isChecked())
        return units::unitsPerKm(units::DistanceUnit::Miles);
    if (items.Meter1->isChecked())
        return units::unitsPerKm(units::DistanceUnit::Meter);
    if (items.Yards1->isChecked())
        return units::unitsPerKm(units::DistanceUnit::Yards);
    return units::unitsPerKm(units::DistanceUnit::Kilometer);
}

QString shownCaption(const QAction &item)
{
    // "&&" shows one ampersand; a lone one marks the accelerator and shows nothing.
    const QString text = item.text();
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // The second ampersand is taken and skipped, so "&A && B" gives "A & B"; a lone one at
            // the end is dropped.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                shown += text.at(++i);
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}

QString distanceLabel(const QAction &item)
{
    return QLatin1Char('(') + shownCaption(item) + QLatin1Char(')');
}

QString chooseSpeed(const SpeedItems &items, const QAction *clicked)
{
    for (QAction *item : {items.Mph1, items.Kmt1, items.Mphmin100m1, items.Kmtmin100m1})
        item->setChecked(item == clicked);
    if (items.Kmt1->isChecked())
        return QStringLiteral("IDS_43");
    if (items.Mph1->isChecked())
        return QStringLiteral("IDS_44");
    if (items.Mphmin100m1->isChecked())
        return QStringLiteral("IDS_79");
    // Reached for Kmtmin100m1 and also when nothing is checked, a case checkedSpeed reports
    // separately as NoneChecked.
    return QStringLiteral("IDS_80");
}

units::SpeedUnit checkedSpeed(const SpeedItems &items)
{
    if (items.Mph1->isChecked())
        return units::SpeedUnit::Mph;
    if (items.Kmtmin100m1->isChecked())
        return units::SpeedUnit::KmtMin100m;
    if (items.Mphmin100m1->isChecked())
        return units::SpeedUnit::MphMin100m;
    return items.Kmt1->isChecked() ? units::SpeedUnit::Kmt : units::SpeedUnit::NoneChecked;
}

QAction *checkedItem(const QMenu &menu)
{
    for (QAction *item : itemsOf(menu))
        if (item->isChecked())
            return item;
    return nullptr;
}

int checkedIndex(const QMenu &menu)
{
    const QList<QAction *> items = itemsOf(menu);
    const QAction *checked = checkedItem(menu);
    // With four items and none checked this gives 4, one past the last index, for which item()
    // returns null.
    return checked ? int(items.indexOf(checked)) : int(items.size());
}

QAction *item(const QMenu &menu, int index)
{
    // value() gives a null pointer for a negative index or one past the end, where at() would
    // assert.
    return itemsOf(menu).value(index);
}

int itemCount(const QMenu &menu)
{
    return int(itemsOf(menu).size());
}

} // namespace unitmenus
