// Start-up: the splash window is up before the main window is built and goes once the main
// window has appeared; the message loop runs until the main window is closed.

#include "errordisplay.h"
#include "fonts.h"
#include "icons.h"
#include "qtplatform.h"
#include "regionalsettings.h"
#include "tform1.h"
#include "tsplashscreen.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    // Qt needs its application object before any window; the splash follows at once.
    QApplication app(argc, argv);
    fonts::registerSubstitutes();
    auto *splash = new TSplashscreen;
    splash->showAndPaint();

    QApplication::setApplicationName(QStringLiteral("stridemark"));
    QApplication::setApplicationDisplayName(errordisplay::applicationTitle());
    QApplication::setWindowIcon(icons::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("stridemark"));

    QtPlatform platform;
    TForm1 form(platform, RegionalSettings::fromLocale(QLocale::system()), splash);
    form.show();
    return QApplication::exec();
}
