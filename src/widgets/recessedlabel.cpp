/*
 * Paints the label's text three times at small offsets in place of QLabel's own painting, so only
 * text() is drawn, as plain text.
 */
#include "widgets/recessedlabel.h"

#include <QPainter>

RecessedLabel::RecessedLabel(const QString &text, QWidget *parent) : QLabel(text, parent) { }

void RecessedLabel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = contentsRect();
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const auto draw = [&](QPoint offset, const QColor &colour) {
        painter.setPen(colour);
        painter.drawText(area.translated(offset), flags, text());
    };
    // Later passes cover earlier ones, so the label's own colour has to come last.
    draw(QPoint(2, 2), palette().color(QPalette::Light));
    draw(QPoint(1, -1), palette().color(QPalette::Dark));
    draw(QPoint(0, 0), palette().color(QPalette::WindowText));
}
