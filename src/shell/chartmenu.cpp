#include "shell/chartmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace chartmenu {

void fill(QMenu &menu, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        if (!item.button) {
            menu.addSeparator();
            continue;
        }
        auto *action = new QAction(&menu);
        action->setObjectName(QLatin1String(item.name));
        QAbstractButton *button = item.button;
        if (button->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(button->isChecked());
            // The button decides: the item's own toggle is put back, and the button's state,
            // however it changed, shows on the item.
            QObject::connect(action, &QAction::triggered, action, [action, button] {
                action->setChecked(button->isChecked());
                button->click();
            });
            QObject::connect(button, &QAbstractButton::toggled, action, &QAction::setChecked);
        } else {
            QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
        }
        if (!button->icon().isNull())
            action->setIcon(button->icon());
        menu.addAction(action);
    }
}

} // namespace chartmenu
