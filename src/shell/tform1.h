#pragma once

// Stridemark's main window, a view. It builds the designed window (tform1_design.cpp: every
// control at the place, with the look and the object name it was designed with, so the
// translation tables and tests find it by name) and wires it:
// - RunSession owns the run and every command on it, and knows no widget; the window hands it
//   ports over the table box and the entry fields;
// - the command objects (entry, files, chart, race, setup, print, help) own the actions and
//   turn them, and the buttons they are given, into the session's commands, showing what each
//   reports;
// - RunPresenter brings what the session says changed to the chart and the status bar.
// Everything that waits on the user or the machine goes through the Platform given in.

#include "report/treportform.h"
#include "shell/windowplace.h"
#include "split/regionalsettings.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class ChartCommands;
class EntryCommands;
class EntryFieldWidgets;
class EntryFocusWidgets;
class FileCommands;
class HelpCommands;
class HelpWindow;
class Platform;
class PrintCommands;
class RaceCommands;
class RunPresenter;
class RunSession;
class RunsCommands;
class SetupCommands;
class TableRows;
class TextEditLineStore;
struct TForm1Controls;
namespace i18n {
class ObjectProperties;
}

class TForm1 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // splash, when given, is released (its deletion queued) at the end of FormCreate.
    TForm1(Platform &platform, const RegionalSettings &regionalSettings, QWidget *splash = nullptr);
    ~TForm1() override;

    // The run and its commands.
    RunSession &session() { return *m_session; }

    // Opens a file handed in from outside the window (the command line, the file manager, a
    // drop): a watch file, told apart by its content, as Import laps does, any other file as
    // Open does, each with its questions and messages.
    void openFile(const QString &path);

    // The user guide's window once Help -> User guide has opened it, else null.
    HelpWindow *helpWindow() const;
    // The comment line of the last printed report, and what a report made now is filled from.
    QString reportComment() const;
    void setReportComment(const QString &comment);
    ReportSource reportSource() const;

    void FormCreate();
    void FormActivate();
    void FormClose();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The designed window: its controls, tool strip and status bar at their design places and
    // its menus, empty; then the command objects' actions placed in the menus.
    void setupUi();
    void createMenus();
    void createEntryPanel();
    void createToolStrip();
    void createStatusBar();
    void createClockPanel();
    void placeMenuItems();
    // The design size, centred on the screen; then the place and size the window was left at,
    // when the screens there are now show it.
    void placeOnScreen();
    // Where the window is now, as the next start takes it back.
    windowplace::Place place() const;
    void setUpTabOrder();
    // Only the display mode checked is on the Tab key's way.
    void followCheckedMode();
    void createCommands();

    Platform &m_platform;
    RegionalSettings m_rs;
    std::unique_ptr<TForm1Controls> m_ui;
    QWidget *m_splash = nullptr;
    std::unique_ptr<i18n::ObjectProperties> m_properties;
    TableRows *m_rows = nullptr;
    std::unique_ptr<TextEditLineStore> m_table;
    std::unique_ptr<EntryFieldWidgets> m_fields;
    std::unique_ptr<EntryFocusWidgets> m_focus;
    RunSession *m_session = nullptr;
    RunPresenter *m_presenter = nullptr;
    EntryCommands *m_entry = nullptr;
    FileCommands *m_files = nullptr;
    ChartCommands *m_chart = nullptr;
    RaceCommands *m_race = nullptr;
    SetupCommands *m_setup = nullptr;
    PrintCommands *m_print = nullptr;
    HelpCommands *m_help = nullptr;
    RunsCommands *m_runs = nullptr;
    bool m_activated = false;
    bool m_activateAgain = false;
};
