/*
 * Draws a single line of text cut to the label's width. Painting and the tooltip both go by
 * shownText, so they agree on whether something is hidden; a new text or width must therefore
 * refresh the tooltip.
 */
#include "widgets/elidedlabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Eliding counts markup as ordinary characters and could cut through a tag.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone: the rest is the layout's to give.
    const int frame = 2 * frameWidth() + 2 * margin();
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + frame,
            QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText() const
{
    // The same width as the area paintEvent draws in, the margin taken off both sides.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

void ElidedLabel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    const QString whole = text();
    // An empty tip removes the old one once the whole text fits.
    const QString tip = shownText() == whole ? QString() : whole;
    if (toolTip() != tip)
        setToolTip(tip);
}
