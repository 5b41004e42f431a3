/*
 * Carries out the commands that load, save, import, export and trim the run's table. A command
 * that replaces the table first passes maybeSaveChanges(), then gets a path from a dialog, the
 * recent files, a watch or a drop, and hands it to the session. The session's Outcome comes back
 * through errordisplay, directly or by way of filecommand::withFileName. The session's own signals
 * keep the recent files up to date, so the commands do not add to that list themselves.
 */
#include "shell/filecommands.h"

#include "i18n/stringids.h"
#include "import/filekind.h"
#include "import/watchfinder.h"
#include "session/runsession.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/filecommand.h"
#include "shell/filedialog.h"
#include "shell/platform.h"
#include "shell/watchactivities.h"
#include "widgets/tablebox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

namespace {

// How long the status bar says how many laps an import joined.
constexpr int kNoticeMilliseconds = 10000;

} // namespace

FileCommands::FileCommands(Platform &platform, RunSession &session, const Widgets &widgets,
                           QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_w(widgets),
      m_recentFiles(platform.settings())
{
    Open = commandactions::make(m_w.ActionList1, "Open", QStringLiteral("open"));
    Save = commandactions::make(m_w.ActionList1, "Save", QStringLiteral("save"));
    Exit = commandactions::make(m_w.ActionList1, "Exit", QStringLiteral("exit"));
    // The menu items bound to a shared action get no handler of their own: only Open, Save and
    // Exit are connected below.
    Open2 = commandactions::boundTo(this, "Open2", Open);
    Save1 = commandactions::boundTo(this, "Save1", Save);
    Importlaps1 = commandactions::make(this, "Importlaps1", QStringLiteral("importlaps"));
    Importfromwatch1 = commandactions::make(this, "Importfromwatch1", QStringLiteral("importlaps"));
    ExportasCSV1 = commandactions::make(this, "ExportasCSV1", QStringLiteral("exportcsv"));
    Deletelastsplit1 = commandactions::make(this, "Deletelastsplit1", QStringLiteral("deletelast"));
    Exit1 = commandactions::boundTo(this, "Exit1", Exit);

    // The platform's own keys where it has them, on the items that show them in the menus.
    Open2->setShortcuts(QKeySequence::Open);
    Save1->setShortcuts(QKeySequence::Save);
    // Windows has no key to quit a program (nor has Qt's offscreen platform); Ctrl+Q elsewhere.
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    // An empty list would leave the item without a key, so the fallback is chosen only when the
    // platform has no binding at all.
    Exit1->setShortcuts(quit.isEmpty() ? QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_Q)}
                                       : quit);
    // Keys no entry field or the table box takes for itself (Ctrl+E is the end of the line in
    // a line edit on X11).
    Importlaps1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ExportasCSV1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));

    connect(Open, &QAction::triggered, this, &FileCommands::OpenExecute);
    connect(Save, &QAction::triggered, this, &FileCommands::SaveExecute);
    connect(Exit, &QAction::triggered, this, &FileCommands::ExitExecute);
    connect(Importlaps1, &QAction::triggered, this, &FileCommands::Importlaps1Click);
    connect(Importfromwatch1, &QAction::triggered, this, &FileCommands::Importfromwatch1Click);
    connect(ExportasCSV1, &QAction::triggered, this, &FileCommands::ExportasCSV1Click);
    connect(Deletelastsplit1, &QAction::triggered, this, &FileCommands::Deletelastsplit1Click);
    // The button goes straight to the handler the menu item uses, so both ways of deleting act
    // alike.
    connect(m_w.SpeedButton14, &QToolButton::clicked, this, &FileCommands::Deletelastsplit1Click);
    // Read afresh each time: another copy of the program may have opened or saved a file.
    connect(m_w.Filer1, &QMenu::aboutToShow, this, [this] {
        m_recentFiles.fillMenu(*m_w.Recentfiles1,
                               [this](const QString &path) { openChosenFile(path); });
    });
    // Listening to the session instead of to each command lists a file however it was reached: by
    // the dialog, the recent files or a drop.
    connect(&session, &RunSession::fileOpened, this,
            [this](const QString &path) { m_recentFiles.add(path); });
    connect(&session, &RunSession::fileSaved, this,
            [this](const QString &path) { m_recentFiles.add(path); });
}

// Save lets the caller go on only if the table was really written: a cancelled save dialog or a
// failed write gives false, just as Cancel does, and the unsaved table stays. With nothing unsaved
// the user is not asked.
bool FileCommands::maybeSaveChanges()
{
    if (!m_session.hasUnsavedChanges())
        return true;
    switch (m_platform.askSaveChanges(m_w.window, errordisplay::applicationTitle(),
                                      m_session.LookupString(ids::IDS_100))) {
    case Platform::SaveAnswer::Save:
        return saveTable();
    case Platform::SaveAnswer::Discard:
        return true;
    case Platform::SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool FileCommands::saveTable()
{
    // The lambda can hold the font by reference because withFileName calls it before it returns,
    // while the font still exists.
    const QFont font = m_w.RichEdit1->font();
    return filecommand::withFileName(
                   m_platform, m_w.window, *m_w.SaveDialog1,
                   [this, &font](const QString &name) {
                       return m_session.save(name, {font.family(), font.pointSize()});
                   })
            .isDone();
}

void FileCommands::SaveExecute()
{
    saveTable();
}

void FileCommands::OpenExecute()
{
    // Asked before the dialog opens, so a user who cancels the question never has to pick a file.
    if (!maybeSaveChanges())
        return;
    filecommand::withFileName(m_platform, m_w.window, *m_w.OpenDialog1,
                              [this](const QString &name) { return m_session.open(name); });
}

void FileCommands::openChosenFile(const QString &path)
{
    // A file that has gone is said so before anything else is asked.
    if (!QFileInfo::exists(path)) {
        // The entry goes before the message is shown, and the current table is left alone.
        m_recentFiles.remove(path);
        errordisplay::show(
                m_platform, m_w.window,
                m_session.LookupString(ids::IDS_300).arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!maybeSaveChanges())
        return;
    // This path did not come through the dialog's execute(), which remembers the name by itself,
    // so it is stored here, and only once the file has opened. A failed open leaves the dialog's
    // earlier name in place.
    if (errordisplay::show(m_platform, m_w.window, m_session.open(path)))
        m_w.OpenDialog1->setFileName(path);
}

void FileCommands::Importlaps1Click()
{
    if (!maybeSaveChanges())
        return;
    filecommand::withFileName(m_platform, m_w.window, *m_w.ImportDialog1,
                              [this](const QString &name) { return importLaps(name); });
}

void FileCommands::Importfromwatch1Click()
{
    // The question comes before the search for a watch, so the user may save or discard and then
    // still read that none was found.
    if (!maybeSaveChanges())
        return;
    const QStringList roots = watchfinder::roots();
    // The roots are kept in a variable of their own because the message for an empty result names
    // the same places that were searched.
    const QStringList folders = watchfinder::activityFolders(roots);
    if (folders.isEmpty()) {
        errordisplay::show(m_platform, m_w.window,
                           watchfinder::noWatchText(roots, m_session.lookup()));
        return;
    }
    WatchActivities dialog(folders, m_session.regionalSettings(), m_session.lookup(),
                           m_session.state().UnitsPerKm, m_w.window);
    m_platform.runModal(dialog);
    // The choice is read after the modal run ends; an empty path means no activity was chosen, and
    // the command ends without a message.
    const QString path = dialog.chosenPath();
    if (path.isEmpty())
        return;
    if (errordisplay::show(m_platform, m_w.window, importLaps(path)))
        m_w.ImportDialog1->setFileName(path);
}

// Only the notice is shown here. Errors stay in the outcome for the caller to show: withFileName
// does it for the import dialog, errordisplay::show for a watch's activity or a file handed in.
Outcome FileCommands::importLaps(const QString &path)
{
    const Outcome outcome = m_session.importLaps(path);
    if (!outcome.notice().isEmpty())
        m_w.StatusBar1->showMessage(outcome.notice(), kNoticeMilliseconds);
    return outcome;
}

void FileCommands::openFile(const QString &path)
{
    if (!maybeSaveChanges())
        return;
    // Each branch stores the name in its own dialog, and only after success: a watch file becomes
    // the import dialog's next suggestion and leaves the open dialog's alone, and the other way
    // round.
    if (filekind::ofFile(path) == filekind::Kind::WatchFile) {
        if (errordisplay::show(m_platform, m_w.window, importLaps(path)))
            m_w.ImportDialog1->setFileName(path);
    } else if (errordisplay::show(m_platform, m_w.window, m_session.open(path))) {
        m_w.OpenDialog1->setFileName(path);
    }
}

void FileCommands::Deletelastsplit1Click()
{
    // No question about unsaved changes here, as the table loses a row but is not replaced by
    // another run.
    errordisplay::show(m_platform, m_w.window, m_session.deleteLastSplit());
}

void FileCommands::ExportasCSV1Click()
{
    // Exporting leaves the table as it is, so this too goes straight to the dialog.
    filecommand::withFileName(m_platform, m_w.window, *m_w.ExportDialog1,
                              [this](const QString &name) { return m_session.exportCsv(name); });
}

void FileCommands::ExitExecute()
{
    // close() sends the window a close event, which the window can refuse, so the program may
    // still be running after this call.
    m_w.window->close();
}
