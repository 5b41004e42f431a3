// Start-up: the command line is read before Qt sees it, so --help and --version need no display
// and Qt is given only the options that were taken. Then the splash window is up before the
// main window is built and goes once the main window has appeared; the message loop runs until
// the main window is closed. A copy that a cut-off save kept is offered back, then a file given
// on the command line is opened, once the window is up.

#include "shell/commandline.h"
#include "shell/mallocarenas.h"
#include "shell/startup.h"

#include <QApplication>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    mallocarenas::shareOne();
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const i18n::StringLookup texts = commandline::systemLookup();
    const commandline::Request request = commandline::parse(arguments, texts);
    if (!request.error.isEmpty()) {
        std::fprintf(stderr, "stridemark: %s\n\n%s", request.error.toLocal8Bit().constData(),
                     commandline::helpText(texts).toLocal8Bit().constData());
        return 2;
    }
    if (!request.output.isEmpty()) {
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
        return 0;
    }

    // QApplication keeps the count and the array for its lifetime.
    QList<QByteArray> qtArguments = request.qtArguments;
    std::vector<char *> qtArgv;
    for (QByteArray &argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArguments.size());
    QApplication app(qtArgc, qtArgv.data());
    Startup program;
    program.offerKeptCopies();
    if (request.file)
        program.openFile(*request.file);
    else if (request.unreadableFile)
        program.refuseUnreadableFile(*request.unreadableFile);
    return QApplication::exec();
}
