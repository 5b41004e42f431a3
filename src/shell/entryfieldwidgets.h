#pragma once

#include "entryfields.h"

class QLineEdit;

// The entry fields as the split recorder sees them, over the window's four edits. Setting a text
// goes through the widget, so its change handler runs exactly as when a program step sets it.
class EntryFieldWidgets final : public EntryFields
{
public:
    EntryFieldWidgets(QLineEdit &splitTime, QLineEdit &splitDistance, QLineEdit &totalTime,
                      QLineEdit &totalDistance);

    QString text(Field field) const override;
    void setText(Field field, const QString &text) override;

private:
    QLineEdit &edit(Field field) const;

    QLineEdit &m_splitTime;
    QLineEdit &m_splitDistance;
    QLineEdit &m_totalTime;
    QLineEdit &m_totalDistance;
};
