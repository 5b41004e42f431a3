#include "widgets/maskedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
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
