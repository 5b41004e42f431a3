#pragma once

#include <QObject>
#include <QPointer>

class HelpWindow;
class Platform;
class QAction;
class QWidget;
class RunSession;
class TUrlLauncher;

// The Help menu: the user guide beside the main window, in the window's language; the home page
// in the desktop's browser; the about box.
class HelpCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpCommands)

public:
    struct Widgets
    {
        QWidget *window;
        TUrlLauncher *UrlLauncher1;
    };

    HelpCommands(Platform &platform, RunSession &session, const Widgets &widgets, QObject *parent);

    QAction *Userguide1 = nullptr;
    QAction *HomePage1 = nullptr;
    QAction *Om1 = nullptr;

    // The user guide's window once Help -> User guide has opened it, else null.
    HelpWindow *helpWindow() const;

    void Userguide1Click();
    void HomePage1Click();
    void Om1Click();

private:
    Platform &m_platform;
    RunSession &m_session;
    Widgets m_w;
    QPointer<HelpWindow> m_help;
};
