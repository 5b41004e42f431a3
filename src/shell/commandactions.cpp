/*
 * Builds QActions owned by the parent they are given; the bound menu item and the check item both
 * start from make, so naming stays in one place.
 */
#include "shell/commandactions.h"

#include "shell/icons.h"

#include <QAction>

namespace commandactions {

QAction *make(QObject *parent, const char *name, const QString &glyph)
{
    auto *action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    if (!glyph.isEmpty())
        action->setIcon(icons::glyph(glyph));
    return action;
}

QAction *boundTo(QObject *parent, const char *name, QAction *action)
{
    auto *item = make(parent, name);
    // The icon is read once, here: a later change of the action's icon does not reach the item.
    item->setIcon(action->icon());
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

QAction *choice(QObject *parent, const char *name)
{
    auto *item = make(parent, name);
    item->setCheckable(true);
    return item;
}

} // namespace commandactions
