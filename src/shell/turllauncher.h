#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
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

    // Opens Url with the desktop's open command for web pages. No handler: nothing happens.
    // Throws UserError "Couldn't launch default browser" when the browser does not start.
    void Launch();

    // The open command cut just before its placeholder for the file ("%1", or a desktop entry's
    // %u, %U, %f, %F): the first quoted placeholder wherever it stands, else the first bare one;
    // the placeholder and everything after it are dropped. No placeholder: the whole command.
    static QString commandBeforePlaceholder(const QString &openCommand);
    // The command line that opens `url`: the cut command, one blank, the address.
    static QString formCommandLine(const QString &openCommand, const QString &url);
    // The program and its arguments for opening `url`: the cut command split by the desktop
    // entry's quoting rules, then the address as one argument of its own, whatever it holds.
    static QStringList commandArguments(const QString &openCommand, const QString &url);
    // A command line split by the desktop entry's quoting rules: blanks between arguments,
    // double quotes around one with blanks, and \" \` \$ \\ escaped inside them. "%%" stands for
    // "%"; the other field codes are dropped.
    static QStringList splitCommandLine(const QString &commandLine);
    // The Exec line of a desktop file's [Desktop Entry] group, its string escapes undone.
    static std::optional<QString> execLineOf(const QString &desktopFileText);
    // The desktop's open command for web pages: the Exec line of the default handler of
    // text/html as xdg-mime names it. nullopt when there is none.
    static std::optional<QString> desktopBrowserCommand();

    QString Url;
    TUrlShowCmd UrlShowCommand = ssShowDefault;

private:
    Platform &m_platform;
};
