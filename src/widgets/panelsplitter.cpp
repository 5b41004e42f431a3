#include "widgets/panelsplitter.h"

#include <QList>
#include <algorithm>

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
    if (sizes() != QList<int>{first, total - first})
        setSizes({first, total - first});
}
