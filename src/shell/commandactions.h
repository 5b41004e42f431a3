#pragma once

#include <QString>

class QAction;
class QObject;

// How the command objects make their actions: named as the window's design names them, so the
// translation tables give their captions and tests find them.
namespace commandactions {

// An action named `name`, with the glyph's icon when one is given.
QAction *make(QObject *parent, const char *name, const QString &glyph = QString());
// A menu item bound to an action: the action's icon and handler, a caption of its own.
QAction *boundTo(QObject *parent, const char *name, QAction *action);
// A check item of an exclusive choice; its group keeps one item checked.
QAction *choice(QObject *parent, const char *name);

} // namespace commandactions
