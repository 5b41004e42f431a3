#pragma once

#include "session/entryfocus.h"
#include "widgets/maskedit.h"

class QWidget;

// The entry panel's focus for the session's Insert: the window's four fields share one record
// of a field that refused to be left, and Insert moves to the split time field first.
class EntryFocusWidgets final : public EntryFocus
{
public:
    // `window` is where the focus is looked for; the fields are told to share the refusal.
    EntryFocusWidgets(QWidget &window, MaskEdit &splitTime, std::initializer_list<MaskEdit *> all);

    bool leaveRefusalPending() const override { return m_refusal.pending(); }
    void enterSplitTime() override;

private:
    QWidget &m_window;
    MaskEdit &m_splitTime;
    MaskEdit::LeaveRefusal m_refusal;
};
