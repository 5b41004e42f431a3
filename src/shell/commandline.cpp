/*
 * Turns the argument list into a Request with a file, an output or an error, or an empty one when
 * no file is named. It prints nothing and leaves exiting to the caller. The checks return at the
 * first match, so a wrong option wins over --help.
 */
#include "shell/commandline.h"

#include "buildinfo.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace commandline {

Request parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Split times for runners: opens a split file, or imports the laps of a "
                           "FIT, TCX or GPX file from a sports watch."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A split file, or a FIT, TCX or GPX file."),
                                 QStringLiteral("[file]"));
    Request request;
    // parse, unlike process, does not print or exit on an error.
    if (!parser.parse(arguments)) {
        request.error = parser.errorText();
        return request;
    }
    // addHelpOption also adds --help-all, which the returned option does not cover.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        request.output = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.output = buildinfo::nameAndVersion() + QLatin1Char('\n');
        return request;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        request.error = QStringLiteral("One file at a time, not %1.").arg(files.size());
        return request;
    }
    if (!files.isEmpty()) {
        // A launcher may hand over a file: URL in place of a path.
        const QString &given = files.front();
        const QUrl url(given);
        const QString path = url.isLocalFile() ? url.toLocalFile() : given;
        request.file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }
    return request;
}

} // namespace commandline
