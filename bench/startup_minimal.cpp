// The start-up yardstick: the smallest Qt program with a main window, started, shown until the
// loop is idle, and ended the same way as startup_stridemark.
#include "temporaryhome.h"
#include "untilmapped.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    const benchmain::TemporaryHome home;
    QApplication app(argc, argv);
    untilmapped::install(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    window.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::AllEvents);
    return untilmapped::finish();
}
