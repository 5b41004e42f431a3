#pragma once

#include "i18n/objectproperties.h"

#include <memory>

class QObject;

// The window's binding from the translation tables' component.property names to Qt properties:
// a caption is a menu's title, an action's, a button's or a label's text, the window's title;
// a hint is a tool tip; the entry fields' Text and EditMask, the radio group's Items, a series'
// Title and ValueFormat and a file dialog's Filter are properties of those names.
namespace formproperties {

std::unique_ptr<i18n::ObjectProperties> bind(QObject &window);

} // namespace formproperties
