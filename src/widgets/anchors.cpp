/*
 * Moves and stretches a parent's children as it resizes. Each resize starts again from the
 * recorded design geometry, not from where the child stands, so repeated resizes add up no error.
 */
#include "widgets/anchors.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

Anchors::Anchors(QWidget &parent, QSize designSize)
    : QObject(&parent), m_parent(parent), m_designSize(designSize)
{
    parent.installEventFilter(this);
}

void Anchors::anchor(QWidget *child, Qt::Edges edges)
{
    // Recorded before the child is moved, since its present geometry is taken as the design one.
    m_children.push_back({child, child->geometry(), edges});
    child->setGeometry(place(child->geometry(), edges, m_designSize, m_parent.size()));
}

QRect Anchors::place(const QRect &design, Qt::Edges edges, QSize designSize, QSize size)
{
    // Below the design size (before the first layout) the design places stand.
    const int dx = std::max(0, size.width() - designSize.width());
    const int dy = std::max(0, size.height() - designSize.height());
    QRect rect = design;
    // With the parent 100 wider than designed, a child at left 10 and 50 wide becomes 150 wide
    // when anchored on both sides, or moves to left 110 when anchored right only.
    if (edges & Qt::RightEdge) {
        if (edges & Qt::LeftEdge)
            rect.setWidth(design.width() + dx);
        else
            rect.moveLeft(design.left() + dx);
    }
    if (edges & Qt::BottomEdge) {
        if (edges & Qt::TopEdge)
            rect.setHeight(design.height() + dy);
        else
            rect.moveTop(design.top() + dy);
    }
    return rect;
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_parent && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void Anchors::apply()
{
    for (const Child &child : m_children)
        if (child.widget)
            child.widget->setGeometry(
                    place(child.design, child.edges, m_designSize, m_parent.size()));
}
