#pragma once

#include <QObject>

class MaskEdit;
class Platform;
class QAction;
class QPushButton;
class QWidget;
class RunSession;

// Entering splits: Insert, Update and Erase all, and what the user does to the total fields
// (typed, abandoned with Escape, left), each turned into the session's command and its outcome
// shown.
class EntryCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryCommands)

public:
    struct Widgets
    {
        QWidget *window;
        MaskEdit *MaskEdit1;
        MaskEdit *MaskEdit3;
        MaskEdit *MaskEdit2;
        MaskEdit *MaskEdit4;
        QPushButton *BitBtn1;
        QPushButton *BitBtn2;
        QPushButton *BitBtn3;
    };

    EntryCommands(Platform &platform, RunSession &session, const Widgets &widgets, QObject *parent);

    // F5: presses Update. A key of the window's own, as browsers refresh: Update is a button,
    // whose caption's accelerator replaces any key given to it.
    QAction *UpdateKey1 = nullptr;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // The user typed in a total field (textEdited); Escape back to the text before the typing
    // is the session's totalAbandoned. The totals Insert and Update write are the recorder's
    // own business.
    void MaskEdit2Change();
    void MaskEdit4Change();

private:
    Platform &m_platform;
    RunSession &m_session;
    Widgets m_w;
};
