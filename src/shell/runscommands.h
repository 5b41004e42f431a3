#pragma once

#include "library/bests.h"

#include <QObject>
#include <QPointer>
#include <optional>

class ChartCommands;
class FileCommands;
class Platform;
class QAction;
class QWidget;
class RunLibrary;
class RunSession;
class RunsWindow;

// The library of runs in the window: Files -> Runs… opens the runs window beside the main one,
// Setup -> Runs folder… chooses the folder it scans. Every split file the run is opened from or
// saved to goes into the library; a run chosen in the runs window opens or is compared through
// the file and chart commands, with their questions. The library starts once the window is up.
class RunsCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunsCommands)

public:
    // databaseFile: RunLibrary::defaultDatabaseFile() in the program.
    RunsCommands(Platform &platform, RunSession &session, FileCommands &files, ChartCommands &chart,
                 QWidget *window, const QString &databaseFile, QObject *parent);
    ~RunsCommands() override;

    QAction *Runs1 = nullptr;
    QAction *Runsfolder1 = nullptr;

    RunLibrary &library() { return *m_library; }
    // The runs window once Files -> Runs… has opened it, else null.
    RunsWindow *runsWindow() const;
    // The time for `metres` predicted from the bests of the last twelve months.
    std::optional<bests::Prediction> predict(double metres) const;

    void Runs1Click();
    void Runsfolder1Click();

private:
    // Opens the library and scans the runs folder in the background; what it has to say of the
    // database is said once.
    void startLibrary();

    Platform &m_platform;
    RunSession &m_session;
    FileCommands &m_files;
    ChartCommands &m_chart;
    QWidget *m_window;
    RunLibrary *m_library = nullptr;
    QPointer<RunsWindow> m_runsWindow;
};
