/*
 * Keeps the window's geometry between runs as integers under one settings key, and adapts a stored
 * rectangle to the screens at hand. read() and write() each open the key, use it and close it
 * again; read() takes no value outside its range. fitted() touches no store: it picks a screen,
 * then settles the size, then the position, which depends on that size.
 */
#include "shell/windowplace.h"

#include "shell/settingsbackend.h"

#include <QList>
#include <algorithm>

namespace windowplace {

namespace {

// Far beyond any screen: a value past it was not written by us.
constexpr int kLargest = 100000;

// Both bounds are allowed values. One outside them is treated as missing, not pulled into range: a
// width of 0 gives nullopt.
std::optional<int> readBounded(SettingsBackend &backend, const QString &name, int low, int high)
{
    const std::optional<int> value = backend.readInt(name);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

} // namespace

QString keyPath()
{
    return QStringLiteral("\\software\\norvexa\\split\\Window");
}

std::optional<Place> read(SettingsBackend &backend)
{
    if (!backend.open(keyPath()))
        return std::nullopt;
    // Negative positions are valid, as a screen may lie left of or above the primary one.
    const auto x = readBounded(backend, QStringLiteral("Left"), -kLargest, kLargest);
    const auto y = readBounded(backend, QStringLiteral("Top"), -kLargest, kLargest);
    const auto w = readBounded(backend, QStringLiteral("Width"), 1, kLargest);
    const auto h = readBounded(backend, QStringLiteral("Height"), 1, kLargest);
    const auto maximized = readBounded(backend, QStringLiteral("Maximized"), 0, 1);
    const auto border = readBounded(backend, QStringLiteral("Border"), 1, kLargest);
    // Closed before the values are judged, so the early return below leaves no key open.
    backend.close();
    if (!x || !y || !w || !h)
        return std::nullopt;
    return Place {QRect(*x, *y, *w, *h), maximized.value_or(0) == 1, border};
}

void write(SettingsBackend &backend, const Place &place)
{
    if (!backend.open(keyPath()))
        return;
    const std::pair<QString, int> entries[] = {
            {QStringLiteral("Left"), place.normal.x()},
            {QStringLiteral("Top"), place.normal.y()},
            {QStringLiteral("Width"), place.normal.width()},
            {QStringLiteral("Height"), place.normal.height()},
            {QStringLiteral("Maximized"), place.maximized ? 1 : 0},
    };
    bool written = true;
    // The first refusal stops the remaining writes, since && no longer calls writeInt.
    for (const auto &[name, value] : entries)
        written = written && backend.writeInt(name, value);
    if (written) {
        // Without a border the old entry is removed, or the next read() would bring back an
        // earlier width.
        if (place.border)
            backend.writeInt(QStringLiteral("Border"), *place.border);
        else
            backend.remove(QStringLiteral("Border"));
    }
    backend.close();
}

std::optional<QRect> fitted(const QRect &stored, const QSize &minimum,
                            const QList<QRect> &availableScreens)
{
    // The screen that holds the window's top left corner, else the one it overlaps most.
    const QRect *screen = nullptr;
    int overlap = 0;
    for (const QRect &available : availableScreens) {
        if (available.contains(stored.topLeft())) {
            screen = &available;
            break;
        }
        const QRect common = available.intersected(stored);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        // Starting from 0, a screen that shows nothing of the window is not picked; on equal areas
        // the earlier screen stays.
        if (area > overlap) {
            overlap = area;
            screen = &available;
        }
    }
    if (!screen)
        return std::nullopt;
    // The inner max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined. With a minimum width of 800, a stored 1600 becomes 1280 on a 1280 screen, but 800
    // on a 640 one.
    const QSize size(
            std::clamp(stored.width(), minimum.width(), std::max(minimum.width(), screen->width())),
            std::clamp(stored.height(), minimum.height(),
                       std::max(minimum.height(), screen->height())));
    // Wholly on the screen where it fits, its top left corner there in any case.
    const int x = std::clamp(stored.x(), screen->left(),
                             std::max(screen->left(), screen->right() + 1 - size.width()));
    // QRect's bottom() is top + height - 1, hence the + 1. On a screen from 0 to 1079, a window
    // 400 high stored at 900 moves up to 680; one taller than the screen starts at its top.
    const int y = std::clamp(stored.y(), screen->top(),
                             std::max(screen->top(), screen->bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

} // namespace windowplace
