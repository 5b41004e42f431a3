#pragma once

// The main of a benchmark that builds widgets: a home of its own, an offscreen application with
// the program's font substitutes, and then the cases.
#include "benchmain.h"
#include "shell/fonts.h"

#include <QApplication>
#include <QByteArray>

namespace benchmain {

// afterRun runs while the application still stands, for what the cases left that needs it.
template<class Reporter, class AfterRun = void (*)()>
int runWidgets(
        int argc, char **argv, AfterRun afterRun = [] {})
{
    const TemporaryHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts::registerSubstitutes();
    const int result = run<Reporter>(argc, argv);
    afterRun();
    return result;
}

} // namespace benchmain
