#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Texts that carry meaning by their colour (blue splits, red totals, green and yellow
// comparisons, the maroon average) on whatever palette the desktop gives.
namespace legiblecolours {

// The contrast ratio of two colours by their relative luminance, 1 (none) to 21.
double contrast(const QColor &a, const QColor &b);

// Gives `widget` the text colour `colour` in `textRole`. Under a dark palette, where such a
// colour would hardly stand out from the widget's background, the background (`backgroundRole`)
// turns light, so the colour keeps both its meaning and a legible contrast.
void setTextColour(QWidget *widget, QPalette::ColorRole textRole,
                   QPalette::ColorRole backgroundRole, const QColor &colour);

} // namespace legiblecolours
