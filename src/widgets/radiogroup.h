#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed group of exclusive radio items laid out in equal columns, one column per item, with
// its items as one list property, "Items", as the window's design and translation tables see
// them. Setting the items renames them in place, so the selected item stays selected; items
// beyond the new count go and missing ones are added.
class RadioGroup final : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)

public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList &items);
    // The item buttons, by index.
    QButtonGroup *buttons() const { return m_buttons; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutItems();

    QButtonGroup *m_buttons;
};
