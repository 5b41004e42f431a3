#include "shell/turllauncher.h"

#include "buildinfo.h"
#include "shell/boundedprocess.h"
#include "shell/desktopentry.h"
#include "shell/platform.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QStandardPaths>

namespace {

const QLatin1String kScheme("http://");
// The answer of xdg-mime is one desktop file id; a desktop file is a few kilobytes.
constexpr qint64 kMaxAnswer = 4096;
constexpr qint64 kMaxDesktopFile = qint64(1) << 20;

QString couldNotLaunch()
{
    return QStringLiteral("Couldn't launch default browser");
}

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

std::optional<QString> TUrlLauncher::desktopBrowserCommand(std::chrono::milliseconds limit)
{
    // xdg-mime is a shell script that starts others (and greps the desktop files it finds, a
    // FIFO among them): its whole process group ends with it, or at the time limit.
    const std::optional<QByteArray> answer = boundedprocess::output(
            QStringLiteral("xdg-mime"),
            {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")},
            limit, kMaxAnswer);
    if (!answer)
        return std::nullopt;
    const QString id = QString::fromLocal8Bit(*answer).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return std::nullopt;
    // A desktop file id with dashes may name a file in a subfolder: kde-foo.desktop, kde/foo.
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty() && id.contains(QLatin1Char('-')))
        path = QStandardPaths::locate(
                QStandardPaths::ApplicationsLocation,
                QString(id).replace(id.indexOf(QLatin1Char('-')), 1, QLatin1Char('/')));
    if (path.isEmpty())
        return std::nullopt;
    // Only a regular file, opened without waiting: a FIFO would block the read for ever.
    QByteArray text;
    try {
        text = fileio::readFile(path, kMaxDesktopFile);
    } catch (const UserError &) {
        return std::nullopt;
    }
    return desktopentry::execLine(QString::fromUtf8(text));
}

void TUrlLauncher::Launch()
{
    const std::optional<QString> command = m_platform.webBrowserCommand();
    if (!command)
        throw UserError(couldNotLaunch());
    std::optional<QStringList> arguments = desktopentry::commandArguments(*command, Url);
    if (!arguments)
        throw UserError(couldNotLaunch());
    const QString program = arguments->takeFirst();
    if (!m_platform.startProgram(program, *arguments))
        throw UserError(couldNotLaunch());
}
