#pragma once

// What the start-up programs share when they are timed on an X server: with --until-mapped on
// the command line, the first moment the program's main window is on screen (its first expose,
// which the server sends once the window manager has mapped it) is written to standard output
// as CLOCK_MONOTONIC nanoseconds, and the program ends at once. The parent takes the same clock
// just before it forks, so the difference is what the user waits for.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace untilmapped {

class Watch final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        const auto *window = static_cast<QWindow *>(watched);
        if (!window->isExposed())
            return false;
        // The splash comes first and is no main window: only the main window's map counts.
        for (const QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window && qobject_cast<const QMainWindow *>(widget)) {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }
};

inline bool &watching()
{
    static bool on = false;
    return on;
}

// Call right after the QApplication is made, before any window exists.
inline void install(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--until-mapped") == 0) {
            static Watch watch;
            qApp->installEventFilter(&watch);
            watching() = true;
            return;
        }
    }
}

// The program's end once it is shown: at once, or when watching, the loop until the main window
// is mapped (a window that never is fails after ten seconds).
inline int finish()
{
    if (!watching())
        return 0;
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
    return QApplication::exec();
}

} // namespace untilmapped
