// Start-up: the splash window is up before the main window is built and goes once the main
// window has appeared; the message loop runs until the main window is closed.

#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt needs its application object before any window; the splash follows at once.
    QApplication app(argc, argv);
    Startup program;
    return QApplication::exec();
}
