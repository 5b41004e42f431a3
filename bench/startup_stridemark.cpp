// The real program's start-up (the same steps main() runs), until the loop is idle with the main
// window shown; then it ends, as startup_minimal does.
#include "shell/mallocarenas.h"
#include "shell/startup.h"
#include "temporaryhome.h"

#include "untilmapped.h"

#include <QApplication>

int main(int argc, char **argv)
{
    mallocarenas::shareOne();
    const benchmain::TemporaryHome home;
    QApplication app(argc, argv);
    untilmapped::install(argc, argv);
    Startup program;
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::AllEvents);
    return untilmapped::finish();
}
