#include "shell/fieldwidths.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace fieldwidths {

void fitWidth(QLineEdit &edit, const QString &widest, int maxWidth)
{
    const QFontMetrics metrics = edit.fontMetrics();
    // As QLineEdit sizes itself: its two-pixel text margin on each side, the cursor, the frame.
    constexpr int kTextMargin = 2;
    const QMargins margins = edit.textMargins();
    const int text = metrics.horizontalAdvance(widest) + 2 * kTextMargin + 1 + margins.left()
            + margins.right();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
            ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
            : 0;
    const int needed = edit.style()
                               ->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                  QSize(text, metrics.height()), &edit)
                               .width();
    const int width = std::min(maxWidth, std::max(edit.width(), needed));
    edit.resize(width, edit.height());
}

int tableTabStop(const QFontMetrics &metrics)
{
    // A marathon in metres: 42 rows, splits up to the whole distance, times under a day,
    // speeds to 999.99; the column titles in English and in Danish.
    static const char *const cells[] = {
            "42",      "00:00:00", "42195.00", "999.99", "#",       "S-time",
            "S-dist.", "S-pace",   "S-speed",  "T-time", "T-dist.", "T-pace",
            "T-speed", "S-tid",    "S-hast.",  "T-tid",  "T-hast.",
    };
    int widest = 0;
    for (const char *cell : cells)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(cell)));
    // The gap: two blanks' width, never under four pixels.
    const int gap = std::max(4, 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    return widest + gap;
}

} // namespace fieldwidths
