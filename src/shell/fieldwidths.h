#pragma once

#include <QString>

class QFontMetrics;
class QLineEdit;

// The room the window's fields and the table box need for the widest values a run produces, in
// whatever font stands in for the designed one: the designed places stay, the sizes grow where
// the design's own would clip.
namespace fieldwidths {

// The widest texts of a run: a distance field's total of a long run in metres, a time field's
// longest time as typed.
inline QString widestDistance()
{
    return QStringLiteral("100000.00");
}
inline QString widestTime()
{
    return QStringLiteral("99:59:59");
}

// Widens `edit` (never narrows it) so that `widest` shows whole, up to maxWidth.
void fitWidth(QLineEdit &edit, const QString &widest, int maxWidth);

// A tab stop distance for the table box at which every column of a marathon in metres, and
// every column title in either language, keeps a visible gap before the next column.
int tableTabStop(const QFontMetrics &metrics);

} // namespace fieldwidths
