/*
 * Ties the given entry fields to one shared refusal record and moves the focus to the split time
 * field, unless the field being left holds input it cannot be left with.
 */
#include "shell/entryfocuswidgets.h"

#include "split/usererror.h"

#include <QApplication>

EntryFocusWidgets::EntryFocusWidgets(QWidget &window, MaskEdit &splitTime,
                                     std::initializer_list<MaskEdit *> all)
    : m_window(window), m_splitTime(splitTime)
{
    for (MaskEdit *edit : all)
        edit->shareLeaveRefusal(m_refusal);
}

void EntryFocusWidgets::enterSplitTime()
{
    auto *focused = qobject_cast<MaskEdit *>(m_window.focusWidget());
    // Asked before setFocus, so a refusal leaves the focus where it was; the split time field
    // itself is not asked.
    if (focused && focused != &m_splitTime && !focused->canLeave()) {
        QApplication::beep();
        throw UserError(MaskEdit::invalidInputText());
    }
    m_splitTime.setFocus(Qt::OtherFocusReason);
}
