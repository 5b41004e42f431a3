// Not a test: the runs window on its own over a folder of split files, for screenshots under a
// real display until the main window opens it. Usage: runspreview <runs folder> [--danish]
// [--miles] [--shot picture.png]. The library is kept in a temporary folder of its own; what the
// window asks of the main window (open, compare) is printed. With --shot the window is drawn
// into the picture once the folder is read, and the program ends.
#include "fakeplatform.h"
#include "library/runlibrary.h"
#include "shell/fonts.h"
#include "shell/runswindow.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    fonts::registerSubstitutes();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: runspreview <runs folder> [--danish] [--miles] [--shot picture]\n");
        return 64;
    }
    const QString folder = QDir(args[1]).absolutePath();
    const i18n::StringLookup lookup =
            i18n::lookupIn(args.contains("--danish") ? i18n::Danish : i18n::English);
    const RegionalSettings rs = RegionalSettings::fromLocale(QLocale::system());
    QTemporaryDir data;
    RunLibrary library({data.filePath("runs.sqlite"), rs, units::DistanceUnit::Meter, lookup});
    library.start(folder);
    FakePlatform platform;
    RunsWindow window(library, platform, rs, lookup);
    window.setFolder(folder);
    if (args.contains("--miles"))
        window.setDistanceUnit(units::DistanceUnit::Miles);
    QObject::connect(&window, &RunsWindow::openRequested, [](const QString &path) {
        std::printf("open %s\n", qPrintable(path));
        std::fflush(stdout);
    });
    QObject::connect(&window, &RunsWindow::compareRequested, [](int slot, const QString &path) {
        std::printf("compare #%d %s\n", slot, qPrintable(path));
        std::fflush(stdout);
    });
    window.show();
    const int shot = int(args.indexOf(QLatin1String("--shot")));
    if (shot > 0) {
        const QString picture = args.value(shot + 1);
        QObject::connect(&library, &RunLibrary::idle, &window, [&window, picture] {
            window.reload();
            QApplication::processEvents();
            window.grab().save(picture);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
