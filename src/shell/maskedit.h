#pragma once

#include <QLineEdit>
#include <functional>

// One entry field of the entry panel. Adds to QLineEdit what the fields need:
// - Enter reports defaultKeyPressed() instead of being taken by the field, so the window can run
//   its default button from any of them (a QMainWindow has no default-button handling);
// - an optional key filter for typed characters (pasted text is not filtered);
// - with a mask, the check when the user leaves the field: a required position left blank after
//   typing beeps, keeps the focus and reports leaveRefused(); Escape abandons the typing.
class MaskEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskEdit(QWidget *parent = nullptr);

    // h h : m m : s s, the first hour digit optional, the others required, '_' for a blank.
    void setTimeMask(QChar timeSeparator);
    // As QLineEdit::setText; under the time mask a single hour digit goes right, after a blank
    // ("0:15:00" shows as "_0:15:00"), where QLineEdit would leave a blank after it.
    void setText(const QString &text);
    void setKeyFilter(std::function<bool(QChar)> filter);

    // False when the user has typed and left a required position of the mask blank.
    bool canLeave() const;
    // Beeps and keeps the focus here; leaveRefused() follows once the focus is back.
    void refuseLeave();
    // True while a refused leave waits for its focus to come back.
    static bool leaveRefusalPending();

    static QString invalidInputText();

signals:
    void defaultKeyPressed();
    void leaveRefused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::function<bool(QChar)> m_keyFilter;
    QChar m_timeSeparator;
    // The text before the user began to edit: what Escape goes back to.
    QString m_textBeforeEditing;
};
