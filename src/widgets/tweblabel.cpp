/*
 * Turns a left press and release on the label into one request to open its address.
 */
#include "widgets/tweblabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TWebLabel::TWebLabel(QWidget *parent) : QLabel(parent)
{
    QFont font = this->font();
    font.setUnderline(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
}

TWebLabel::~TWebLabel() = default;

QUrl TWebLabel::url() const
{
    return QUrl(QStringLiteral("http://") + m_link);
}

void TWebLabel::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button before the release clears this, so that release opens nothing.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TWebLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Tests the link itself, as url() puts the scheme in front even of an empty one.
    if (click && !m_link.isEmpty())
        QDesktopServices::openUrl(url());
}
