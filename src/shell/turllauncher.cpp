/*
 * Finds the desktop's handler for web pages and starts a browser on an address.
 * desktopBrowserCommand gets a desktop file id from xdg-mime, locates that file and leaves its
 * text to desktopentry::execLine. Launch takes its command from the Platform, combines it with Url
 * through desktopentry::commandArguments and starts the result.
 */
#include "shell/turllauncher.h"

#include "buildinfo.h"
#include "shell/desktopentry.h"
#include "shell/platform.h"
#include "split/usererror.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kQueryMilliseconds = 3000;
const QLatin1String kScheme("http://");

} // namespace

QString HomePageUrl()
{
    return buildinfo::homePageUrl();
}

QString HomePageCaption()
{
    const QString url = HomePageUrl();
    // The prefix match is case-sensitive; an address without it comes back whole.
    return url.startsWith(kScheme) ? url.mid(kScheme.size()) : url;
}

TUrlLauncher::TUrlLauncher(Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("UrlLauncher1"));
}

TUrlLauncher::~TUrlLauncher() = default;

std::optional<QString> TUrlLauncher::desktopBrowserCommand()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(kQueryMilliseconds) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0) {
        // After a timeout xdg-mime is still running, so it is killed and waited for, which can
        // block the caller for another 3 seconds.
        query.kill();
        query.waitForFinished(kQueryMilliseconds);
        return std::nullopt;
    }
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput())
                               .section(QLatin1Char('\n'), 0, 0)
                               .trimmed();
    // An id is a bare file name; one with a slash would be taken as a path below the applications
    // folders.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return std::nullopt;
    // A desktop file id with dashes may name a file in a subfolder: kde-foo.desktop, kde/foo.
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    // Only the first dash becomes a slash: a-b-c.desktop is tried as a/b-c.desktop.
    if (path.isEmpty() && id.contains(QLatin1Char('-')))
        path = QStandardPaths::locate(
                QStandardPaths::ApplicationsLocation,
                QString(id).replace(id.indexOf(QLatin1Char('-')), 1, QLatin1Char('/')));
    // Only a regular file: a FIFO would block the read for ever.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // At most 1 MiB is read, which bounds the memory used.
    return desktopentry::execLine(QString::fromUtf8(file.read(1 << 20)));
}

void TUrlLauncher::Launch()
{
    const std::optional<QString> command = m_platform.webBrowserCommand();
    if (!command)
        return;
    std::optional<QStringList> arguments = desktopentry::commandArguments(*command, Url);
    if (!arguments)
        throw UserError(QStringLiteral("Couldn't launch default browser"));
    // takeFirst needs a non-empty list, so commandArguments must put the program first whenever it
    // returns a value.
    const QString program = arguments->takeFirst();
    if (!m_platform.startProgram(program, *arguments))
        throw UserError(QStringLiteral("Couldn't launch default browser"));
}
