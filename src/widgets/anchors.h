#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// Children placed at fixed positions keep their distances to the edges of their parent that
// they are anchored to as the parent grows: anchored left and right, a child widens; anchored
// right only, it moves along. The places given are those at the parent's design size, where
// nothing moves.
class Anchors final : public QObject
{
    Q_OBJECT

public:
    Anchors(QWidget &parent, QSize designSize);

    // Anchors `child` (a child of the parent, placed at its design geometry) to `edges`; the
    // edges not given keep their distance to the left and top.
    void anchor(QWidget *child, Qt::Edges edges);

    // The geometry a child placed at `design` within a parent of `designSize` takes in a
    // parent of `size`; never narrower or lower than at the design size.
    static QRect place(const QRect &design, Qt::Edges edges, QSize designSize, QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    struct Child
    {
        QPointer<QWidget> widget;
        QRect design;
        Qt::Edges edges;
    };
    QWidget &m_parent;
    QSize m_designSize;
    std::vector<Child> m_children;
};
