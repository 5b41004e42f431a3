/*
 * Keeps the radio buttons in an exclusive button group whose ids are the item indexes. They run
 * from 0 without a gap, since the loops here take the first id with no button as the end of the
 * list.
 */
#include "widgets/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

constexpr int kFrame = 4; // the frame's width inside the group's edge
constexpr int kItemTop = 8;
constexpr int kItemHeight = 17;

} // namespace

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    m_buttons->setExclusive(true);
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (int i = 0; m_buttons->button(i); ++i)
        texts.append(m_buttons->button(i)->text());
    return texts;
}

void RadioGroup::setItems(const QStringList &items)
{
    int count = 0;
    while (m_buttons->button(count))
        ++count;
    // Goes from the last item down, so the ids left have no gap; if the selected item goes, none
    // is selected.
    for (int i = count - 1; i >= int(items.size()); --i) {
        QAbstractButton *extra = m_buttons->button(i);
        m_buttons->removeButton(extra);
        delete extra;
    }
    for (int i = 0; i < int(items.size()); ++i) {
        QAbstractButton *item = m_buttons->button(i);
        if (!item) {
            item = new QRadioButton(this);
            item->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
            m_buttons->addButton(item, i);
            // A child added to a parent already on screen stays hidden until shown.
            item->show();
        }
        item->setText(items[i]);
    }
    layOutItems();
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    layOutItems();
}

void RadioGroup::layOutItems()
{
    const QList<QAbstractButton *> all = m_buttons->buttons();
    if (all.isEmpty())
        return;
    // Whole pixels: a group 200 wide with 3 items gives (200 - 8) / 3 = 64, so the items start at
    // 8, 72 and 136, each 60 wide.
    const int columnWidth = (width() - 2 * kFrame) / int(all.size());
    for (int i = 0; QAbstractButton *item = m_buttons->button(i); ++i)
        item->setGeometry(kFrame + i * columnWidth + 4, kItemTop, columnWidth - 4, kItemHeight);
}
