#pragma once

#include "split/entryfields.h"

class MaskEdit;

// The entry fields as the split recorder sees them, over the window's four edits. A text is set
// as the program sets it (MaskEdit::setText), which the window's handlers of typing ignore.
class EntryFieldWidgets final : public EntryFields
{
public:
    EntryFieldWidgets(MaskEdit &splitTime, MaskEdit &splitDistance, MaskEdit &totalTime,
                      MaskEdit &totalDistance);

    QString text(Field field) const override;
    bool setText(Field field, const QString &text) override;

private:
    MaskEdit &edit(Field field) const;

    MaskEdit &m_splitTime;
    MaskEdit &m_splitDistance;
    MaskEdit &m_totalTime;
    MaskEdit &m_totalDistance;
};
