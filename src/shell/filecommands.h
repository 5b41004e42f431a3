#pragma once

#include "session/outcome.h"
#include "shell/recentfiles.h"

#include <QObject>
#include <QString>

class FileDialog;
class Platform;
class QAction;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;
class RunSession;
class TableBox;

// The Files menu's commands on the run: Open, Save, Recent files, Import laps, Export as CSV,
// Delete last split and Exit, a file handed in from outside (the command line, a drop), and
// the question whether to save unsaved changes before any of them replaces the table.
class FileCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileCommands)

public:
    struct Widgets
    {
        QWidget *window;
        // Its font is the one a split file names.
        TableBox *RichEdit1;
        QStatusBar *StatusBar1;
        // Beside Insert: Delete last split.
        QToolButton *SpeedButton14;
        QMenu *Filer1;
        QMenu *Recentfiles1;
        FileDialog *OpenDialog1;
        FileDialog *SaveDialog1;
        FileDialog *ImportDialog1;
        FileDialog *ExportDialog1;
        // Where the shared actions Open, Save and Exit live.
        QObject *ActionList1;
    };

    FileCommands(Platform &platform, RunSession &session, const Widgets &widgets, QObject *parent);

    QAction *Open = nullptr;
    QAction *Save = nullptr;
    QAction *Exit = nullptr;
    QAction *Open2 = nullptr;
    QAction *Save1 = nullptr;
    QAction *Importlaps1 = nullptr;
    QAction *Importfromwatch1 = nullptr;
    QAction *ExportasCSV1 = nullptr;
    QAction *Deletelastsplit1 = nullptr;
    QAction *Exit1 = nullptr;

    void OpenExecute();
    void SaveExecute();
    void Importlaps1Click();
    // The activities of a watch plugged in, newest first; the one chosen is imported as Import
    // laps imports a file. No watch found: a message naming where it was looked for.
    void Importfromwatch1Click();
    void ExportasCSV1Click();
    // The table's last row removed and the running state recounted from the rows before it.
    // Nothing happens when the table holds no row.
    void Deletelastsplit1Click();
    void ExitExecute();
    // A file handed in from outside the window: a watch file, told apart by its content, as
    // Import laps takes it, any other file as Open does, each with its questions and messages.
    void openFile(const QString &path);
    // Asks whether to save unsaved changes; false when the step that asked should not go on.
    bool maybeSaveChanges();
    // A split file picked outside the open dialog (Recent files, the runs window): a file that
    // has gone is said so (and taken off the recent files) before anything else is asked.
    void openChosenFile(const QString &path);

private:
    // Import laps once the file is chosen: said in the status bar, for a while, how many laps
    // were joined; the totals are still the watch's.
    Outcome importLaps(const QString &path);
    // Runs SaveDialog1 and writes the table; false when cancelled or failed.
    bool saveTable();

    Platform &m_platform;
    RunSession &m_session;
    Widgets m_w;
    RecentFiles m_recentFiles;
};
