#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class SettingsBackend;
class QWidget;

// Where the main window was when it was last closed: its place and size, whether it filled the
// screen, and where the user left the border between the table and the chart. Kept in a key of
// its own ("\software\norvexa\split\Window"), so the four stored choices stay as they are.
namespace windowplace {

QString keyPath();

struct Place
{
    // The window's frame's top left corner and its size inside the frame, when not maximized.
    QRect normal;
    bool maximized = false;
    // The table panel's width, when the user dragged the border.
    std::optional<int> border;
};

// What the store holds; nullopt when nothing usable is stored (the first start, a value
// missing or out of its range).
std::optional<Place> read(SettingsBackend &backend);
// Stores the place; a store that refuses is not reported: the window opens as designed.
void write(SettingsBackend &backend, const Place &place);

// The stored place made to fit the screens there are now: a size between `minimum` and the
// screen's room, a place with its top left on that screen. nullopt when no screen shows any of
// it (a screen since taken away), so the window starts where a new one would.
std::optional<QRect> fitted(const QRect &stored, const QSize &minimum,
                            const QList<QRect> &availableScreens);

} // namespace windowplace
