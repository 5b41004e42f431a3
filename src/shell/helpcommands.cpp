/*
 * Runs the help commands: the user guide, the home page and the about box. The guide's window is
 * made on first use and then reused, following the session's language while it exists, whereas the
 * about box is built anew for each showing.
 */
#include "shell/helpcommands.h"

#include "session/runsession.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/helpwindow.h"
#include "shell/platform.h"
#include "shell/tsplashscreen.h"
#include "shell/turllauncher.h"

#include <QAction>
#include <QScopedPointer>

HelpCommands::HelpCommands(Platform &platform, RunSession &session, const Widgets &widgets,
                           QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_w(widgets)
{
    Userguide1 = commandactions::make(this, "Userguide1", QStringLiteral("help"));
    Userguide1->setShortcuts(QKeySequence::HelpContents);
    HomePage1 = commandactions::make(this, "HomePage1", QStringLiteral("home"));
    Om1 = commandactions::make(this, "Om1");
    connect(Userguide1, &QAction::triggered, this, &HelpCommands::Userguide1Click);
    connect(HomePage1, &QAction::triggered, this, &HelpCommands::HomePage1Click);
    connect(Om1, &QAction::triggered, this, &HelpCommands::Om1Click);
    // Without a guide window there is nothing to update: one made later takes the current language
    // when it is constructed.
    connect(&session.settings(), &RunSettings::languageChanged, this, [this](int language) {
        if (m_help)
            m_help->setLanguage(language);
    });
}

HelpWindow *HelpCommands::helpWindow() const
{
    return m_help;
}

void HelpCommands::Userguide1Click()
{
    if (!m_help)
        m_help = new HelpWindow(m_session.lookup(), m_session.settings().language(), m_w.window);
    m_help->show();
    // show() alone does not bring a window that is already open behind others to the front.
    m_help->raise();
    m_help->activateWindow();
}

void HelpCommands::HomePage1Click()
{
    // The address is set before Launch(), and both run inside the error display, so an exception
    // from either ends in a box.
    errordisplay::run(m_platform, m_w.window, [this] {
        m_w.UrlLauncher1->Url = HomePageUrl();
        m_w.UrlLauncher1->Launch();
    });
}

void HelpCommands::Om1Click()
{
    // Deletion goes through deleteLater(), so the box outlives this function until the event loop
    // deletes it, and events still under way do not meet a destroyed object.
    const QScopedPointer<TSplashscreen, QScopedPointerDeleteLater> about(
            new TSplashscreen(m_w.window));
    about->makeAboutBox();
    m_platform.runModal(*about);
}
