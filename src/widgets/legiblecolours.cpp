#include "widgets/legiblecolours.h"

#include <QWidget>
#include <cmath>

namespace legiblecolours {

namespace {

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
            + 0.0722 * channel(rgb.blueF());
}

// Less than this between a text and its background is hard to read (the usual floor for
// large or bold text).
constexpr double kLegible = 3.0;

} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void setTextColour(QWidget *widget, QPalette::ColorRole textRole,
                   QPalette::ColorRole backgroundRole, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(textRole, colour);
    const bool darkPalette = palette.color(QPalette::Window).lightness() < 128;
    if (darkPalette) {
        if (contrast(colour, palette.color(QPalette::Active, backgroundRole)) < kLegible)
            palette.setColor(QPalette::Active, backgroundRole, QColor(0xf4, 0xf4, 0xf4));
        // The yellow of a comparison total stands out on a light background no better than on
        // the dark one; it keeps the dark background.
        if (contrast(colour, palette.color(QPalette::Active, backgroundRole)) < kLegible)
            palette.setColor(QPalette::Active, backgroundRole, QColor(0x30, 0x30, 0x30));
        palette.setColor(QPalette::Inactive, backgroundRole,
                         palette.color(QPalette::Active, backgroundRole));
    }
    widget->setPalette(palette);
    if (darkPalette && backgroundRole == QPalette::Window) {
        // A check box fills itself with the button colour unless told otherwise; it must be
        // filled with the ground its text was made legible on.
        widget->setBackgroundRole(backgroundRole);
        widget->setAutoFillBackground(true);
    }
}

} // namespace legiblecolours
