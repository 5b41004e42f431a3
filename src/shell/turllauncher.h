#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

class Platform;

// The home page: an "http://" address whose path ends in "/default.htm", set when building.
QString HomePageUrl();
// The same address without its scheme, as the about box's link shows it.
QString HomePageCaption();

// Opens an address in the browser the desktop uses for web pages. Non-visual: the main window
// holds one, UrlLauncher1.
class TUrlLauncher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TUrlLauncher)
    Q_PROPERTY(QString Url MEMBER Url)
    Q_PROPERTY(TUrlShowCmd UrlShowCommand MEMBER UrlShowCommand)

public:
    // How the browser's window is to be shown, each member standing for a Windows show command.
    // A browser started here is shown as the window manager decides, so Launch does not read it.
    enum TUrlShowCmd {
        ssHide,
        ssMaximize,
        ssMinimize,
        ssRestore,
        ssShow,
        ssShowDefault,
        ssShowMaximized,
        ssShowMinimized,
        ssShowMinNoActivate,
        ssShowNA,
        ssShowNoActivate,
        ssShowNormal
    };
    Q_ENUM(TUrlShowCmd)

    explicit TUrlLauncher(Platform &platform, QObject *parent = nullptr);
    ~TUrlLauncher() override;

    // Opens Url with the desktop's open command for web pages, its Exec line read by the desktop
    // entry rules (desktopentry::commandArguments). Throws UserError "Couldn't launch default
    // browser" when there is no such command, the line starts no program or the browser does
    // not start. The text is the launcher's own, the same in every language.
    void Launch();

    // The desktop's open command for web pages: the Exec line of the default handler of
    // text/html as xdg-mime names it, xdg-mime given `limit` to answer (and ended, with all it
    // started, when the time is up). nullopt when there is none: no xdg-mime, no answer, no
    // such desktop file, or one that is not a regular file.
    static std::optional<QString>
    desktopBrowserCommand(std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

    QString Url;
    TUrlShowCmd UrlShowCommand = ssShowDefault;

private:
    Platform &m_platform;
};
