#pragma once

#include <initializer_list>

class QAbstractButton;
class QMenu;

// The chart menu: the tool strip's commands as menu items, so each is reachable from the
// keyboard (the tool buttons take no focus). An item presses its button, so the button's own
// handler runs with the button as sender; a toggle item shows and follows its button's state.
namespace chartmenu {

struct Item
{
    const char *name; // the item's object name, by which the tables give its caption
    QAbstractButton *button; // nullptr for a separator
};

void fill(QMenu &menu, std::initializer_list<Item> items);

} // namespace chartmenu
