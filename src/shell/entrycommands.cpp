/*
 * Connects the entry fields and their buttons to the run session: a click, a key or an edit
 * becomes a session call, and the outcomes that come back are shown over the window by
 * errordisplay::show. The constructor does all the wiring, so the widgets must exist before it
 * runs. The two total fields have the longest path, since typing, leaving and abandoning them are
 * reported to the session separately.
 */
#include "shell/entrycommands.h"

#include "i18n/stringids.h"
#include "session/runsession.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/platform.h"
#include "widgets/maskedit.h"

#include <QAction>
#include <QPushButton>

EntryCommands::EntryCommands(Platform &platform, RunSession &session, const Widgets &widgets,
                             QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_w(widgets)
{
    UpdateKey1 = commandactions::make(this, "UpdateKey1");
    UpdateKey1->setShortcut(QKeySequence(Qt::Key_F5));
    // The shortcut presses the button instead of calling its handler, so F5 does nothing while the
    // button is disabled.
    connect(UpdateKey1, &QAction::triggered, m_w.BitBtn2, &QPushButton::click);

    connect(m_w.BitBtn1, &QPushButton::clicked, this, &EntryCommands::BitBtn1Click);
    connect(m_w.BitBtn2, &QPushButton::clicked, this, &EntryCommands::BitBtn2Click);
    connect(m_w.BitBtn3, &QPushButton::clicked, this, &EntryCommands::BitBtn3Click);
    // textEdited comes from the user's edits and not from setText, so a total written by the
    // program does not return here as typing.
    connect(m_w.MaskEdit2, &QLineEdit::textEdited, this, &EntryCommands::MaskEdit2Change);
    connect(m_w.MaskEdit2, &MaskEdit::typingAbandoned, this, [this] {
        errordisplay::show(m_platform, m_w.window,
                           m_session.totalAbandoned(EntryFields::TotalTime));
    });
    connect(m_w.MaskEdit4, &QLineEdit::textEdited, this, &EntryCommands::MaskEdit4Change);
    connect(m_w.MaskEdit4, &MaskEdit::typingAbandoned, this, [this] {
        errordisplay::show(m_platform, m_w.window,
                           m_session.totalAbandoned(EntryFields::TotalDistance));
    });
    // The default key inserts from any of the four fields, by way of the button, as a click would.
    for (MaskEdit *edit : {m_w.MaskEdit1, m_w.MaskEdit3, m_w.MaskEdit2, m_w.MaskEdit4})
        connect(edit, &MaskEdit::defaultKeyPressed, m_w.BitBtn1, &QPushButton::click);
    for (MaskEdit *edit : {m_w.MaskEdit2, m_w.MaskEdit4}) {
        connect(edit, &MaskEdit::left, this,
                [this] { errordisplay::show(m_platform, m_w.window, m_session.totalFieldLeft()); });
    }
    for (MaskEdit *edit : {m_w.MaskEdit1, m_w.MaskEdit2}) {
        connect(edit, &MaskEdit::leaveRefused, this, [this] {
            errordisplay::show(m_platform, m_w.window, MaskEdit::invalidInputText());
        });
    }
}

void EntryCommands::BitBtn1Click()
{
    errordisplay::show(m_platform, m_w.window, m_session.insert());
}

void EntryCommands::BitBtn2Click()
{
    errordisplay::show(m_platform, m_w.window, m_session.update());
}

void EntryCommands::BitBtn3Click()
{
    const QString question = m_session.LookupString(ids::IDS_35);
    // Asked before anything is touched: a refusal leaves the run and the focus as they were.
    if (!m_platform.confirm(m_w.window, QStringLiteral("Confirm"), question))
        return;
    errordisplay::show(m_platform, m_w.window, m_session.eraseAll());
    // A new run starts with its first split.
    m_w.MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// Typing a total waits while the text does not convert; Escape back to the text before the
// typing is taken at once.
void EntryCommands::MaskEdit2Change()
{
    // The modified flag tells the two cases apart: set, the user is still typing and the session
    // is only told whether the text is complete; clear, the earlier text is back and the session's
    // outcome is shown.
    if (m_w.MaskEdit2->isModified()) {
        m_session.totalTyped(EntryFields::TotalTime, m_w.MaskEdit2->hasAcceptableInput());
        return;
    }
    errordisplay::show(m_platform, m_w.window, m_session.totalReplaced(EntryFields::TotalTime));
}

void EntryCommands::MaskEdit4Change()
{
    if (m_w.MaskEdit4->isModified()) {
        // The distance is reported as acceptable whatever its text, where the time field asks its
        // mask.
        m_session.totalTyped(EntryFields::TotalDistance, true);
        return;
    }
    errordisplay::show(m_platform, m_w.window, m_session.totalReplaced(EntryFields::TotalDistance));
}
