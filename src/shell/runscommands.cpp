/*
 * Ties the library of runs to the main window: files the session opens or saves are noted in the
 * library, and choices made in the runs window are passed to the file and chart commands. The
 * constructor wires the signals, while the library itself starts from the event loop through
 * startLibrary(). The runs window is built by the first Runs1Click() and then kept, so later
 * changes of unit, folder or language are passed on to it if it exists.
 */
#include "shell/runscommands.h"

#include "i18n/stringids.h"
#include "library/runfile.h"
#include "library/runlibrary.h"
#include "session/runsession.h"
#include "shell/chartcommands.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/filecommands.h"
#include "shell/platform.h"
#include "shell/runsfolder.h"
#include "shell/runswindow.h"

#include <QAction>
#include <QScreen>
#include <QTimer>
#include <algorithm>

RunsCommands::RunsCommands(Platform &platform, RunSession &session, FileCommands &files,
                           ChartCommands &chart, QWidget *window, const QString &databaseFile,
                           QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_files(files), m_chart(chart),
      m_window(window)
{
    Runs1 = commandactions::make(this, "Runs1");
    Runs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    Runsfolder1 = commandactions::make(this, "Runsfolder1");
    connect(Runs1, &QAction::triggered, this, &RunsCommands::Runs1Click);
    connect(Runsfolder1, &QAction::triggered, this, &RunsCommands::Runsfolder1Click);

    const RunSettings &settings = session.settings();
    // Owned as a child of this object. The unit given here is the one in force now;
    // distanceUnitChanged below keeps it current.
    m_library = new RunLibrary(
            {databaseFile, session.regionalSettings(), settings.distanceUnit(), session.lookup()},
            this);
    m_library->setObjectName(QStringLiteral("RunLibrary"));
    // The window has just read or written the file: its rows go along, and the library does
    // not hold a second copy of a long table while it takes them.
    connect(&session, &RunSession::fileOpened, this, [this](const QString &path) {
        library::NoteInfo info;
        info.splits = runfile::splitsOfTable(m_session.table(), m_session.regionalSettings());
        m_library->noteFile(path, info);
    });
    // A save writes the rows in the unit in force: the library need not guess it.
    connect(&session, &RunSession::fileSaved, this, [this](const QString &path) {
        library::NoteInfo info;
        info.unit = m_session.settings().distanceUnit();
        info.activityStart = m_session.activityStart();
        info.splits = runfile::splitsOfTable(m_session.table(), m_session.regionalSettings());
        m_library->noteFile(path, info);
    });
    connect(&settings, &RunSettings::distanceUnitChanged, this, [this](units::DistanceUnit unit) {
        m_library->setUnitInForce(unit);
        if (m_runsWindow)
            m_runsWindow->setDistanceUnit(unit);
    });
    connect(&settings, &RunSettings::languageChanged, this, [this] {
        if (m_runsWindow)
            m_runsWindow->retranslate();
    });
    // Not while the window comes up: the first thing the user sees is the window.
    QTimer::singleShot(0, this, &RunsCommands::startLibrary);
}

// The window is a child of the main window but holds a reference to the library, which goes with
// this object's children after this body has run, so the window must go first. If the main window
// has already deleted it, the QPointer is null and the delete does nothing.
RunsCommands::~RunsCommands()
{
    // The window reads the library to its end.
    delete m_runsWindow;
}

void RunsCommands::startLibrary()
{
    m_library->start(RunsFolder(m_platform.settings()).folder());
    if (!m_library->notice().isEmpty())
        errordisplay::show(m_platform, m_window, m_library->notice());
}

RunsWindow *RunsCommands::runsWindow() const
{
    return m_runsWindow;
}

std::optional<bests::Prediction> RunsCommands::predict(double metres) const
{
    return m_library->predict(metres);
}

void RunsCommands::Runs1Click()
{
    // Later clicks skip all this and only bring the window forward, with its filter, selection and
    // place as they were.
    if (!m_runsWindow) {
        m_runsWindow = new RunsWindow(*m_library, m_platform, m_session.regionalSettings(),
                                      m_session.lookup(), m_window);
        // A new window knows neither the unit nor the folder; changes made before it existed reach
        // it here.
        m_runsWindow->setDistanceUnit(m_session.settings().distanceUnit());
        m_runsWindow->setFolder(m_library->folder());
        connect(m_runsWindow, &RunsWindow::openRequested, this,
                [this](const QString &path) { m_files.openChosenFile(path); });
        connect(m_runsWindow, &RunsWindow::compareRequested, this,
                [this](int slot, const QString &path) {
                    // Slot 2 is the second comparison; whatever else comes is taken as the first.
                    errordisplay::show(m_platform, m_window,
                                       m_chart.compareFile(slot == 2 ? ComparisonSlot::Two
                                                                     : ComparisonSlot::One,
                                                           path));
                });
        // Whole on the main window's screen, over the middle of it.
        if (const QScreen *screen = m_window->screen()) {
            const QRect room = screen->availableGeometry();
            // At most nine tenths of the free screen: 1100 x 720 on 1024 x 768 becomes 922 x 691.
            // This also keeps the lower bound of each clamp below the upper one, which std::clamp
            // requires.
            const QSize size = m_runsWindow->size().boundedTo(room.size() * 0.9);
            QRect place(QPoint(), size);
            place.moveCenter(m_window->frameGeometry().center());
            place.moveLeft(std::clamp(place.left(), room.left(), room.right() - size.width()));
            place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - size.height()));
            m_runsWindow->setGeometry(place);
        }
    }
    m_runsWindow->show();
    m_runsWindow->raise();
    m_runsWindow->activateWindow();
}

void RunsCommands::Runsfolder1Click()
{
    RunsFolder stored(m_platform.settings());
    const std::optional<QString> folder =
            m_platform.folderName(m_window, m_session.LookupString(ids::IDS_695), stored.folder());
    // No value means the dialog was cancelled: the stored folder stays.
    if (!folder)
        return;
    stored.setFolder(*folder);
    // Read back from the store, so that the library gets the absolute, cleaned path and not the
    // text the dialog gave.
    m_library->setFolder(stored.folder());
    if (m_runsWindow)
        m_runsWindow->setFolder(m_library->folder());
}
