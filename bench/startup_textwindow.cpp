// A floor for any real window's start-up: the minimal main window plus what every window with
// words in it pays for, one menu in a menu bar and one label, in the window's own font (the first
// text loads the font machinery). Started, shown until idle and ended as startup_minimal is.
#include "shell/fonts.h"
#include "temporaryhome.h"
#include "untilmapped.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    const benchmain::TemporaryHome home;
    QApplication app(argc, argv);
    untilmapped::install(argc, argv);
    fonts::registerSubstitutes();
    QMainWindow window;
    window.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    window.menuBar()->addMenu(QStringLiteral("&Files"));
    window.setCentralWidget(new QLabel(QStringLiteral("Stridemark 1.0")));
    window.resize(640, 480);
    window.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::AllEvents);
    return untilmapped::finish();
}
