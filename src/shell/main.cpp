// Start-up: the splash window is up before the main window is built and goes once the main
// window has appeared; the message loop runs until the main window is closed. A file given on
// the command line is opened once the window is up.

#include "shell/commandline.h"
#include "shell/startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt needs its application object before any window; the splash follows at once.
    QApplication app(argc, argv);
    const commandline::Request request = commandline::parse(QCoreApplication::arguments());
    if (!request.error.isEmpty()) {
        std::fprintf(stderr, "stridemark: %s\n", qPrintable(request.error));
        return 2;
    }
    if (!request.output.isEmpty()) {
        std::fputs(qPrintable(request.output), stdout);
        return 0;
    }
    Startup program;
    if (request.file)
        program.openFile(*request.file);
    return QApplication::exec();
}
