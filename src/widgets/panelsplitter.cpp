#include "widgets/panelsplitter.h"

#include <QList>
#include <QPainter>
#include <QSplitterHandle>
#include <algorithm>

namespace {

// The border between the panes, with a grip of raised dots down its middle once it can move,
// so the user sees that it can be dragged.
class GripHandle final : public QSplitterHandle
{
public:
    GripHandle(Qt::Orientation orientation, PanelSplitter *parent)
        : QSplitterHandle(orientation, parent), m_splitter(*parent)
    { }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        if (!m_splitter.canMove())
            return;
        QPainter painter(this);
        const QPalette &colours = palette();
        const int x = width() / 2 - 1;
        for (int y = height() / 2 - 12; y <= height() / 2 + 12; y += 4) {
            painter.fillRect(x, y, 2, 2, colours.color(QPalette::Dark));
            painter.fillRect(x, y, 1, 1, colours.color(QPalette::Light));
        }
    }

private:
    const PanelSplitter &m_splitter;
};

} // namespace

PanelSplitter::PanelSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent)
{
    // Qt widens the grab area of a thin handle over the panes' edges, so it can still be
    // dragged.
    setHandleWidth(0);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        if (count() == 2)
            m_chosen = sizes().constFirst();
    });
}

QSplitterHandle *PanelSplitter::createHandle()
{
    return new GripHandle(orientation(), this);
}

bool PanelSplitter::canMove() const
{
    return count() == 2 && width() > widget(0)->minimumWidth() + widget(1)->minimumWidth();
}

void PanelSplitter::setChosenFirstWidth(std::optional<int> width)
{
    m_chosen = width;
    placePanes();
}

void PanelSplitter::setPreferredFirstWidth(std::function<int()> preferred)
{
    m_preferred = std::move(preferred);
    placePanes();
}

int PanelSplitter::firstWidth(int total, int firstMinimum, int secondMinimum, int preferred,
                              std::optional<int> chosen)
{
    const int wanted = chosen ? *chosen : preferred;
    return std::max(firstMinimum, std::min(wanted, total - secondMinimum));
}

void PanelSplitter::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    placePanes();
    // The grip shows only while the border can move.
    if (QSplitterHandle *border = handle(1))
        border->update();
}

void PanelSplitter::placePanes()
{
    if (count() != 2)
        return;
    const int total = width() - handleWidth();
    const int firstMinimum = widget(0)->minimumWidth();
    const int preferred = m_preferred ? m_preferred() : firstMinimum;
    const int first =
            firstWidth(total, firstMinimum, widget(1)->minimumWidth(), preferred, m_chosen);
    if (sizes() != QList<int> {first, total - first})
        setSizes({first, total - first});
}
