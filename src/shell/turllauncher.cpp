#include "shell/turllauncher.h"

#include "buildinfo.h"
#include "shell/platform.h"
#include "split/usererror.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kQueryMilliseconds = 3000;
const QLatin1String kScheme("http://");

bool isPlaceholderCode(QChar c)
{
    return c == QLatin1Char('1') || c == QLatin1Char('u') || c == QLatin1Char('U')
            || c == QLatin1Char('f') || c == QLatin1Char('F');
}

} // namespace

QString HomePageUrl()
{
    return buildinfo::homePageUrl();
}

QString HomePageCaption()
{
    const QString url = HomePageUrl();
    return url.startsWith(kScheme) ? url.mid(kScheme.size()) : url;
}

TUrlLauncher::TUrlLauncher(Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("UrlLauncher1"));
}

TUrlLauncher::~TUrlLauncher() = default;

QString TUrlLauncher::commandBeforePlaceholder(const QString &openCommand)
{
    qsizetype quoted = -1;
    qsizetype bare = -1;
    for (qsizetype i = 0; i + 1 < openCommand.size(); ++i) {
        if (openCommand.at(i) != QLatin1Char('%'))
            continue;
        const QChar code = openCommand.at(i + 1);
        if (code == QLatin1Char('%')) {
            ++i; // "%%" is a per cent sign, not the start of a placeholder
            continue;
        }
        if (!isPlaceholderCode(code))
            continue;
        const bool inQuotes = i > 0 && openCommand.at(i - 1) == QLatin1Char('"')
                && i + 2 < openCommand.size() && openCommand.at(i + 2) == QLatin1Char('"');
        if (inQuotes) {
            quoted = i - 1;
            break;
        }
        if (bare < 0)
            bare = i;
    }
    const qsizetype cut = quoted >= 0 ? quoted : bare;
    return cut >= 0 ? openCommand.left(cut) : openCommand;
}

QString TUrlLauncher::formCommandLine(const QString &openCommand, const QString &url)
{
    return commandBeforePlaceholder(openCommand) + QLatin1Char(' ') + url;
}

QStringList TUrlLauncher::commandArguments(const QString &openCommand, const QString &url)
{
    QStringList arguments = splitCommandLine(commandBeforePlaceholder(openCommand));
    if (arguments.isEmpty())
        return arguments;
    arguments.append(url);
    return arguments;
}

QStringList TUrlLauncher::splitCommandLine(const QString &commandLine)
{
    QStringList out;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    bool wasQuoted = false;
    auto finish = [&] {
        if (!inArgument)
            return;
        // A bare field code other than a per cent sign stands for something we do not pass.
        const bool fieldCode = !wasQuoted && current.size() == 2
                && current.at(0) == QLatin1Char('%') && current.at(1) != QLatin1Char('%');
        if (!fieldCode)
            out.append(current.replace(QLatin1String("%%"), QLatin1String("%")));
        current.clear();
        inArgument = wasQuoted = false;
    };
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < commandLine.size()
                && QStringLiteral("\"`$\\").contains(commandLine.at(i + 1))) {
                current.append(commandLine.at(++i));
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current.append(c);
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finish();
        } else if (c == QLatin1Char('"')) {
            inQuotes = inArgument = wasQuoted = true;
        } else {
            inArgument = true;
            current.append(c);
        }
    }
    finish();
    return out;
}

std::optional<QString> TUrlLauncher::execLineOf(const QString &desktopFileText)
{
    bool inEntry = false;
    const QStringList lines = desktopFileText.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec")))
            continue;
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (key != QLatin1String("Exec"))
            continue;
        const QString raw = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const QChar c = raw.at(i);
            if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
                value.append(c);
                continue;
            }
            const QChar e = raw.at(++i);
            if (e == QLatin1Char('s'))
                value.append(QLatin1Char(' '));
            else if (e == QLatin1Char('t'))
                value.append(QLatin1Char('\t'));
            else if (e == QLatin1Char('n') || e == QLatin1Char('r'))
                value.append(QLatin1Char(' '));
            else if (e == QLatin1Char('\\'))
                value.append(QLatin1Char('\\'));
            else
                value.append(c).append(e); // left for the quoting rules
        }
        if (value.isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<QString> TUrlLauncher::desktopBrowserCommand()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(kQueryMilliseconds) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(kQueryMilliseconds);
        return std::nullopt;
    }
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput())
                               .section(QLatin1Char('\n'), 0, 0)
                               .trimmed();
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return std::nullopt;
    // A desktop file id with dashes may name a file in a subfolder: kde-foo.desktop, kde/foo.
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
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
    return execLineOf(QString::fromUtf8(file.read(1 << 20)));
}

void TUrlLauncher::Launch()
{
    const std::optional<QString> command = m_platform.webBrowserCommand();
    if (!command)
        return;
    QStringList arguments = commandArguments(*command, Url);
    if (arguments.isEmpty())
        return;
    const QString program = arguments.takeFirst();
    if (!m_platform.startProgram(program, arguments))
        throw UserError(QStringLiteral("Couldn't launch default browser"));
}
