#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

// One entry field of the entry panel. Adds to QLineEdit what the fields need:
// - Enter reports defaultKeyPressed() instead of being taken by the field, so the window can run
//   its default button from any of them (a QMainWindow has no default-button handling);
// - an optional key filter for typed characters (pasted text is not filtered);
// - with a mask, the check when the user leaves the field: a required position left blank after
//   typing beeps, keeps the focus and reports leaveRefused(); Escape abandons the typing and
//   reports typingAbandoned();
// - under a time mask, digits typed over the whole text fill it from the right, as a runner
//   types a time: "455" gives 00:04:55, and a ':' (or the time separator) closes a group, so
//   "4:55" gives the same and "1:2:3" 01:02:03. Typing at a place the user chose edits the mask
//   position by position.
class MaskEdit final : public QLineEdit
{
    Q_OBJECT
    // The design's names for the mask and the text, as the translation tables write them.
    Q_PROPERTY(QString EditMask READ editMask WRITE setEditMask)
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    explicit MaskEdit(QWidget *parent = nullptr);

    // What a ':' of a mask stands for: the regional time separator. Set before the mask.
    void setTimeSeparator(QChar timeSeparator) { m_timeSeparator = timeSeparator; }
    // A mask in the design's notation, such as "!90:00:00;1;_": '0' a required digit, '9' an
    // optional one, ':' the time separator, '!' a short text kept to the right; after the
    // first ';' whether literals are kept (they always are) and the character shown for a blank.
    // An empty mask takes any text.
    void setEditMask(const QString &mask);
    QString editMask() const { return m_editMask; }
    // As QLineEdit::setText; under a time mask a single hour digit goes right, after a blank
    // ("0:15:00" shows as "_0:15:00"), where QLineEdit would leave a blank after it. A time with
    // more hour digits than the mask has places for (a total of 100 hours and more) gets as
    // many places while it stands, rather than losing digits; the next time that fits the
    // mask's own places brings them back. What the user types keeps to the mask's own places.
    // The text set is what Escape goes back to until the user types again.
    void setText(const QString &text);
    void setKeyFilter(std::function<bool(QChar)> filter);

    // False when the user has typed and left a required position of the mask blank.
    bool canLeave() const;
    // Beeps and keeps the focus here; leaveRefused() follows once the focus is back.
    void refuseLeave();

    // The field of a group whose leave was refused and which is about to take the focus back.
    // While it does, the group's other fields do not check themselves, or two of them would pull
    // the focus to and fro for ever; and a command the click away started waits for the user.
    struct LeaveRefusal
    {
        QPointer<MaskEdit> field;
        bool pending() const { return !field.isNull(); }
    };
    // The fields of one panel share their owner's; a field on its own keeps one of its own.
    void shareLeaveRefusal(LeaveRefusal &refusal);
    const LeaveRefusal &leaveRefusal() const { return *m_refusal; }

    static QString invalidInputText();

signals:
    void defaultKeyPressed();
    void leaveRefused();
    // The user moved on to another control of the window and the field let them.
    void left();
    // Escape took the field back to its text from before the typing, and its text changed: the
    // user's doing, like textEdited(), which Qt does not emit for it.
    void typingAbandoned();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Applies the mask with `hourPlaces` places for the hours; the mask's own number restores it.
    void applyMask(int hourPlaces);
    // A key of a time typed from the right (see the class comment): true when it was taken, or
    // swallowed as one the time cannot take (a seventh digit, a fourth group).
    bool fillTime(const QKeyEvent &event);
    // Whether the key `c` can go on m_filled's time.
    bool fillTakes(QChar c) const;

    std::function<bool(QChar)> m_keyFilter;
    QChar m_timeSeparator = QLatin1Char(':');
    QString m_editMask;
    // The hour places of a time mask ("!90:00:00" has two), 0 for any other mask; and how many
    // the mask has now.
    int m_hourPlaces = 0;
    int m_shownHourPlaces = 0;
    // The text before the user began to edit: what Escape goes back to.
    QString m_textBeforeEditing;
    bool m_abandoning = false;
    // While a time is typed from the right: the keys so far (digits and ':'), and the text they
    // made, which must still stand for the next key to go on with them.
    bool m_filling = false;
    QString m_filled;
    QString m_filledText;
    LeaveRefusal m_ownRefusal;
    LeaveRefusal *m_refusal = &m_ownRefusal;
};
