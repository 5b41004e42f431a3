/*
 * Places child labels by hand instead of through a layout. Adding a panel, a resize, a layout
 * request and a panel shown or hidden all lead to place(), which works out the positions afresh
 * from the current width. It also settles the line count, on which the fixed height and the size
 * hints depend.
 */
#include "widgets/statuspanels.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

StatusPanels::StatusPanels(int lineHeight, QWidget *parent)
    : QWidget(parent), m_lineHeight(lineHeight)
{
    // Ignored across, so the width hint does not hold the window wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(lineHeight);
}

void StatusPanels::addFixed(QLabel *panel, int width)
{
    panel->setParent(this);
    m_fixed.push_back({panel, width});
    panel->installEventFilter(this);
    place();
}

void StatusPanels::addExtra(QLabel *panel)
{
    panel->setParent(this);
    m_extra.push_back(panel);
    panel->installEventFilter(this);
    place();
}

QSize StatusPanels::sizeHint() const
{
    int width = 0;
    for (const Fixed &f : m_fixed)
        width += f.width + kGap;
    // The loop counts a gap after the last panel too; with no panels this would be -2, hence the
    // floor of 0.
    return {std::max(0, width - kGap), m_lineHeight * m_lines};
}

QSize StatusPanels::minimumSizeHint() const
{
    // Whatever the window leaves: the panels narrow rather than widen it.
    return {0, m_lineHeight * m_lines};
}

void StatusPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool StatusPanels::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

bool StatusPanels::eventFilter(QObject *watched, QEvent *event)
{
    // A panel shown or hidden may move the others to the other line.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StatusPanels::place()
{
    const int available = width();
    // For panels of 100 and 60 in a width of 122, the gap is 2 and the scale 120 / 160 = 0.75,
    // giving widths of 75 and 45.
    const int gaps = m_fixed.empty() ? 0 : kGap * int(m_fixed.size() - 1);
    int designed = 0;
    for (const Fixed &f : m_fixed)
        designed += f.width;
    // Narrower than designed: every fixed panel gives up the same share.
    const double scale = designed + gaps > available && designed > 0
            ? std::max(0.0, double(available - gaps) / designed)
            : 1.0;
    int x = 0;
    for (const Fixed &f : m_fixed) {
        const int w = int(f.width * scale);
        f.panel->setGeometry(x, 0, w, m_lineHeight);
        x += w + kGap;
    }

    std::vector<QLabel *> shown;
    int wanted = 0;
    for (QLabel *panel : m_extra) {
        // Not isVisible(), which is false for every panel while the window itself is hidden.
        if (panel->isHidden())
            continue;
        shown.push_back(panel);
        wanted += panel->sizeHint().width() + kGap;
    }
    const bool ownLine = !shown.empty() && x + wanted > available;
    int lineX = ownLine ? 0 : x;
    const int lineY = ownLine ? m_lineHeight : 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QLabel *panel = shown[i];
        int w = panel->sizeHint().width();
        if (i == 0) {
            // The first takes what the others leave of the line, and no more than it needs
            // when the line has room to spare.
            int others = 0;
            for (std::size_t j = 1; j < shown.size(); ++j)
                others += shown[j]->sizeHint().width() + kGap;
            const int left = available - lineX - others - kGap;
            w = std::max(0, ownLine ? left : std::min(w, left));
        } else {
            w = std::max(0, std::min(w, available - lineX));
        }
        panel->setGeometry(lineX, lineY, w, m_lineHeight);
        lineX += w + kGap;
    }

    const int lines = ownLine ? 2 : 1;
    if (lines != m_lines) {
        // Stored before the height changes: setFixedHeight() can resize the widget and so run
        // place() again, which must find the new count or it would repeat the change.
        m_lines = lines;
        setFixedHeight(m_lineHeight * m_lines);
        updateGeometry();
        emit linesChanged(m_lines);
    }
}
