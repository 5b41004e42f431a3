#pragma once

#include <QIcon>
#include <QString>

// The window's artwork, compiled into the program from resources/.
namespace icons {

// A 16-pixel glyph by name ("open", "save", "zoomin", ...), with a greyed picture of its own for
// the disabled look.
QIcon glyph(const QString &name);

// The program's icon: a stopwatch above a ruler.
QIcon programIcon();

} // namespace icons
