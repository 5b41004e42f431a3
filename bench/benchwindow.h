#pragma once

// The real main window as the window benchmarks open it, and the wait for the loop to go idle.
// Apart from benchmain.h so that bench_split needs no widgets.

#include "fakeplatform.h"
#include "shell/tform1.h"
#include "split/regionalsettings.h"

#include <QApplication>

namespace benchwindow {

// Runs the loop until nothing is left to do: posted events, the queued chart replot (a zero
// timer) and the paint that follows it.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::AllEvents);
}

// The window over a scripted platform, shown, active and idle.
struct Window
{
    Window() : form(platform, rs)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        settle();
    }
    RegionalSettings rs = RegionalSettings::withPoint();
    FakePlatform platform;
    TForm1 form;
};

} // namespace benchwindow
