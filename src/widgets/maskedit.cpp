#include "widgets/maskedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The keys of a time typed from the right, digits and ':', as the mask's text: each ':' closes
// a group, the last group is the seconds, the one before the minutes, the first of three the
// hours; without a ':' the digits fill the places from the right. Missing places are zeros.
QString filledTime(const QString &keys, int hourPlaces, QChar separator)
{
    QStringList groups = keys.split(QLatin1Char(':'));
    QString digits;
    if (groups.size() == 1) {
        digits = groups.front().rightJustified(hourPlaces + 4, QLatin1Char('0'));
    } else {
        while (groups.size() < 3)
            groups.prepend(QString());
        digits = groups.at(0).rightJustified(hourPlaces, QLatin1Char('0'))
                + groups.at(1).rightJustified(2, QLatin1Char('0'))
                + groups.at(2).rightJustified(2, QLatin1Char('0'));
    }
    return digits.left(hourPlaces) + separator + digits.mid(hourPlaces, 2) + separator
            + digits.mid(hourPlaces + 2, 2);
}

} // namespace

MaskEdit::MaskEdit(QWidget *parent) : QLineEdit(parent)
{
    // A text set by the program (or undone by Escape) is where the next editing starts from.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            m_textBeforeEditing = text();
        if (m_abandoning)
            emit typingAbandoned();
    });
}

void MaskEdit::setEditMask(const QString &mask)
{
    m_editMask = mask;
    // A time mask starts with its hour places, optional ('9') then required ('0') ones, up to
    // the first ':'.
    const QString pattern = mask.section(QLatin1Char(';'), 0, 0);
    const qsizetype start = pattern.startsWith(QLatin1Char('!')) ? 1 : 0;
    const qsizetype colon = pattern.indexOf(QLatin1Char(':'));
    m_hourPlaces = 0;
    if (colon > start) {
        const QStringView hours = QStringView(pattern).mid(start, colon - start);
        if (std::all_of(hours.begin(), hours.end(),
                        [](QChar c) { return c == QLatin1Char('9') || c == QLatin1Char('0'); }))
            m_hourPlaces = int(hours.size());
    }
    applyMask(m_hourPlaces);
    m_textBeforeEditing = text();
}

void MaskEdit::applyMask(int hourPlaces)
{
    // Qt's mask letters: '0' an optional digit, '9' a required one, the other way round from
    // the design's. Any other letter of Qt's mask language would be taken as a command, so a
    // literal (the separator too) that is one of them is escaped.
    static const QString metaCharacters = QStringLiteral("AaNnXx90DdHhBb#><!;\\[]{}");
    const auto literal = [](QChar c) {
        return metaCharacters.contains(c) ? QString(QLatin1Char('\\')) + c : QString(c);
    };
    const QStringList parts = m_editMask.split(QLatin1Char(';'));
    QString pattern = parts.value(0);
    if (pattern.startsWith(QLatin1Char('!')))
        pattern.remove(0, 1);
    // The added places are optional digits before the mask's own.
    if (m_hourPlaces > 0 && hourPlaces > m_hourPlaces)
        pattern.prepend(QString(hourPlaces - m_hourPlaces, QLatin1Char('9')));
    QString qtMask;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('0'))
            qtMask += QLatin1Char('9');
        else if (c == QLatin1Char('9'))
            qtMask += QLatin1Char('0');
        else if (c == QLatin1Char(':'))
            qtMask += literal(m_timeSeparator);
        else
            qtMask += literal(c);
    }
    const QString blank = parts.value(2).left(1);
    if (!qtMask.isEmpty())
        qtMask += QLatin1Char(';') + (blank.isEmpty() ? QStringLiteral(" ") : blank);
    m_shownHourPlaces = std::max(hourPlaces, m_hourPlaces);
    setInputMask(qtMask);
}

void MaskEdit::setText(const QString &text)
{
    m_filling = false;
    if (inputMask().isEmpty() || m_hourPlaces == 0) {
        QLineEdit::setText(text);
    } else {
        const qsizetype hours = text.indexOf(m_timeSeparator);
        const int places = std::max(m_hourPlaces, int(hours));
        // Fewer hour digits than places: the blanks go first, so the digits stand on the right.
        const QString fitted = hours >= 1 && hours < places
                ? QString(places - hours, QLatin1Char('_')) + text
                : text;
        if (places == m_shownHourPlaces) {
            QLineEdit::setText(fitted);
        } else {
            // The new mask refits the old text first; only the text set counts as a change.
            const QString before = this->text();
            {
                const QSignalBlocker quiet(this);
                applyMask(places);
                QLineEdit::setText(fitted);
            }
            if (this->text() != before)
                emit textChanged(this->text());
        }
    }
    // What the program writes is what Escape gives back, even when the text stood there
    // already and so no textChanged came (Insert writing the split or total the field showed).
    if (!m_abandoning)
        m_textBeforeEditing = this->text();
    // A field the user is in and a command rewrites (Insert rewrites the split time) stays
    // selected, so the next value is typed over it rather than after it.
    if (hasFocus())
        selectAll();
}

void MaskEdit::setKeyFilter(std::function<bool(QChar)> filter)
{
    m_keyFilter = std::move(filter);
}

bool MaskEdit::canLeave() const
{
    return inputMask().isEmpty() || !isModified() || hasAcceptableInput();
}

void MaskEdit::refuseLeave()
{
    QApplication::beep();
    m_refusal->field = this;
    // Taking the focus back from inside the focus change that is under way confuses Qt's focus
    // bookkeeping, so it waits for the next turn of the loop.
    QTimer::singleShot(0, this, [this] {
        // A command run meanwhile (a button clicked away from the field) may have set a new
        // text; then there is nothing left to refuse.
        if (canLeave()) {
            m_refusal->field = nullptr;
            return;
        }
        setFocus(Qt::OtherFocusReason);
        m_refusal->field = nullptr;
        emit leaveRefused();
    });
}

void MaskEdit::shareLeaveRefusal(LeaveRefusal &refusal)
{
    m_refusal = &refusal;
}

QString MaskEdit::invalidInputText()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit defaultKeyPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape && !inputMask().isEmpty() && isModified()) {
        event->accept();
        m_abandoning = true;
        setText(m_textBeforeEditing);
        m_abandoning = false;
        return;
    }
    // The user's typing starts here: Escape goes back to what the field shows now, whatever
    // wrote it.
    if (!isModified())
        m_textBeforeEditing = text();
    if (fillTime(*event)) {
        event->accept();
        return;
    }
    // A modifier held down for the next key (Shift for ':' on most keyboards) goes on with the
    // filling; any other key the filling does not take ends it.
    if (!isModifierKey(event->key()))
        m_filling = false;
    const QString typed = event->text();
    // A long time the program put here is typed over in the mask's own places: what the user
    // types keeps to those.
    if (m_shownHourPlaces > m_hourPlaces && !typed.isEmpty() && !isControl(typed.front())
        && selectionStart() == 0 && selectedText().size() == displayText().size()) {
        const QSignalBlocker quiet(this);
        applyMask(m_hourPlaces);
        QLineEdit::setText(QString());
        setCursorPosition(0);
    }
    if (m_keyFilter && !typed.isEmpty() && !isControl(typed.front())) {
        for (const QChar c : typed) {
            if (!m_keyFilter(c)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool MaskEdit::fillTime(const QKeyEvent &event)
{
    if (m_hourPlaces == 0 || inputMask().isEmpty()
        || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Filling goes on only from where it left off: its own text, the caret at its end.
    if (m_filling
        && (text() != m_filledText || hasSelectedText()
            || cursorPosition() != displayText().size()))
        m_filling = false;
    const bool backspace = event.key() == Qt::Key_Backspace;
    const QString typed = event.text();
    if (backspace) {
        if (!m_filling)
            return false;
        m_filled.chop(1);
    } else {
        if (typed.size() != 1 || isControl(typed.front()))
            return false;
        QChar c = typed.front();
        // The regional separator and the colon both close a group, whichever the keyboard has.
        if (!isDigit(c) && (c == m_timeSeparator || c == QLatin1Char(':')))
            c = QLatin1Char(':');
        else if (!isDigit(c))
            return m_filling; // a letter has no place in a time, as in the mask

        if (!m_filling) {
            // Only over the whole text, as Tab, Enter and Insert leave it: a place the user
            // chose is edited as the mask has it.
            if (selectionStart() != 0 || selectedText().size() != displayText().size())
                return false;
            m_filling = true;
            m_filled.clear();
            // A long time the program put here gives way to the mask's own places.
            if (m_shownHourPlaces > m_hourPlaces) {
                const QSignalBlocker quiet(this);
                applyMask(m_hourPlaces);
                selectAll();
            }
        }
        if (!fillTakes(c))
            return true;
        m_filled += c;
    }
    // Typed over the whole text, as the keys would be: textEdited follows, the undo step too.
    selectAll();
    insert(filledTime(m_filled, m_hourPlaces, m_timeSeparator));
    m_filledText = text();
    return true;
}

bool MaskEdit::fillTakes(QChar c) const
{
    const QStringList groups = m_filled.split(QLatin1Char(':'));
    const qsizetype last = groups.constLast().size();
    if (c == QLatin1Char(':')) {
        // Up to hours, minutes and seconds, and a group that has to fit in two places.
        return groups.size() < 3 && last <= std::min(2, m_hourPlaces);
    }
    return groups.size() == 1 ? last < m_hourPlaces + 4 : last < 2;
}

void MaskEdit::mousePressEvent(QMouseEvent *event)
{
    // A place chosen with the mouse is edited as the mask has it.
    m_filling = false;
    QLineEdit::mousePressEvent(event);
}

void MaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Entering a field selects its text, so what is typed replaces it: after Insert the focus
    // comes back to the split time and the next split is typed straight over the last one. A
    // click places the caret where the user clicked instead.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void MaskEdit::focusOutEvent(QFocusEvent *event)
{
    m_filling = false;
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the window counts as leaving; a menu, a dialog or
    // another program taking the focus does not.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return;
    }
    if (m_refusal->pending())
        return;
    if (canLeave()) {
        emit left();
        return;
    }
    refuseLeave();
}
