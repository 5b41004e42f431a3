/*
 * Turns the Race menu into calls on the session. The constructor makes the actions and wires each
 * to its click handler. Handlers that alter the plan or the clock only call RunSession; its
 * planChanged and clockChanged signals then bring updateRaceMenu back to enable or grey the items,
 * so no handler touches them itself. The series toggle goes to the presenter instead, as it
 * concerns the chart and not the plan.
 */
#include "shell/racecommands.h"

#include "i18n/stringids.h"
#include "plan/pacebandtext.h"
#include "report/paceband.h"
#include "report/reportpreview.h"
#include "session/runsession.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/filecommand.h"
#include "shell/filedialog.h"
#include "shell/plandialog.h"
#include "shell/platform.h"
#include "shell/printcommands.h"
#include "shell/runpresenter.h"
#include "widgets/tablebox.h"

#include <QAction>
#include <QDialog>

RaceCommands::RaceCommands(Platform &platform, RunSession &session, RunPresenter &presenter,
                           const Widgets &widgets, QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_presenter(presenter),
      m_w(widgets)
{
    PlanRace1 = commandactions::make(this, "PlanRace1");
    SavePlan1 = commandactions::make(this, "SavePlan1", QStringLiteral("save"));
    PrintPaceBand1 = commandactions::make(this, "PrintPaceBand1", QStringLiteral("print"));
    ClearPlan1 = commandactions::make(this, "ClearPlan1");
    StartClock1 = commandactions::make(this, "StartClock1");
    StartClock1->setShortcut(QKeySequence(Qt::Key_F6));
    Lap1 = commandactions::make(this, "Lap1");
    Lap1->setShortcut(QKeySequence(Qt::Key_F7));
    StopClock1 = commandactions::make(this, "StopClock1");
    StopClock1->setShortcut(QKeySequence(Qt::Key_F8));
    for (QAction *item : {StartClock1, Lap1, StopClock1})
        item->setShortcutContext(Qt::WindowShortcut);
    // The plan's series has no button of its own: the item is its toggle.
    PlanSeries1 = commandactions::make(this, "PlanSeries1");
    PlanSeries1->setCheckable(true);
    // Setting the check from code does not emit triggered, which is what PlanSeries1Click is
    // connected to, so the presenter hears nothing until the user toggles the item.
    PlanSeries1->setChecked(true);

    connect(PlanRace1, &QAction::triggered, this, &RaceCommands::PlanRace1Click);
    connect(SavePlan1, &QAction::triggered, this, &RaceCommands::SavePlan1Click);
    connect(PrintPaceBand1, &QAction::triggered, this, &RaceCommands::PrintPaceBand1Click);
    connect(ClearPlan1, &QAction::triggered, this, &RaceCommands::ClearPlan1Click);
    connect(StartClock1, &QAction::triggered, this, &RaceCommands::StartClock1Click);
    connect(Lap1, &QAction::triggered, this, &RaceCommands::Lap1Click);
    connect(StopClock1, &QAction::triggered, this, &RaceCommands::StopClock1Click);
    connect(PlanSeries1, &QAction::triggered, this, &RaceCommands::PlanSeries1Click);
    connect(&session, &RunSession::planChanged, this, &RaceCommands::updateRaceMenu);
    connect(&session, &RunSession::clockChanged, this, &RaceCommands::updateRaceMenu);
    // The signals report later changes only, so the items are set once here to fit the session as
    // it stands.
    updateRaceMenu();
}

void RaceCommands::updateRaceMenu()
{
    const RaceDay &day = m_session.raceDay();
    for (QAction *item : {SavePlan1, PrintPaceBand1, ClearPlan1, PlanSeries1})
        item->setEnabled(day.hasPlan());
    // Start is the opposite of Lap and Stop, so the clock can never be started twice from the
    // menu. A disabled action ignores its shortcut too: F7 and F8 do nothing while the clock is
    // stopped, nor F6 while it runs.
    const bool running = day.clock().isRunning();
    StartClock1->setEnabled(!running);
    Lap1->setEnabled(running);
    StopClock1->setEnabled(running);
}

void RaceCommands::PlanRace1Click()
{
    errordisplay::run(m_platform, m_w.window, [this] {
        const RunningState &state = m_session.state();
        PlanDialog dialog(m_platform, m_session.regionalSettings(), m_session.lookup(),
                          state.UnitsPerKm, m_session.settings().speedUnit(), m_w.window);
        // The dialog gets the same file request as the window's own open dialog, so both offer the
        // same filters and name.
        dialog.setSplitFileRequest(m_w.OpenDialog1->request());
        if (m_predict)
            dialog.setPredictionSource(m_predict);
        if (const RacePlan *plan = m_session.raceDay().plan()) {
            // The plan in force to start from, its distances in the unit now in force.
            PlanRequest shown = plan->request();
            // Converts from the unit the plan was made in to the one in force. A plan made at 1
            // unit per km and shown at about 0.6214 (miles) has a scale of 0.6214, so a race of 10
            // becomes 6.214 and splits of 5 become 3.107. Both lengths must be scaled, or the
            // number of splits would change.
            const double scale = state.UnitsPerKm / plan->unitsPerKm();
            shown.raceDistance *= scale;
            shown.splitLength *= scale;
            dialog.setRequest(shown);
        }
        // The result code is not looked at: whether the dialog holds a plan afterwards decides.
        // Closing it without one leaves the plan in force untouched.
        m_platform.runModal(dialog);
        if (dialog.plan())
            m_session.setPlan(*dialog.plan());
    });
}

void RaceCommands::SavePlan1Click()
{
    // The handler is public and can be called while its action is disabled, so it checks for a
    // plan itself.
    if (!m_session.raceDay().hasPlan())
        return;
    const QFont font = m_w.RichEdit1->font();
    filecommand::withFileName(
            m_platform, m_w.window, *m_w.SavePlanDialog1, [this, &font](const QString &name) {
                return m_session.savePlan(name, {font.family(), font.pointSize()});
            });
}

void RaceCommands::PrintPaceBand1Click()
{
    errordisplay::run(m_platform, m_w.window, [this] {
        const RacePlan *plan = m_session.raceDay().plan();
        // This leaves the lambda only; without a plan there is nothing to preview.
        if (!plan)
            return;
        // Declared before the preview that is built on it, so it is destroyed after it and stays
        // valid for as long as the dialog is up.
        PaceBand band(PaceBandText::of(*plan, m_session.regionalSettings(), m_session.lookup()));
        ReportPreview preview(band, printcommands::previewServices(m_platform, m_session.lookup()),
                              m_w.window);
        preview.dialog().setWindowTitle(m_session.LookupString(ids::IDS_530));
        m_platform.runModal(preview.dialog());
    });
}

void RaceCommands::ClearPlan1Click()
{
    m_session.clearPlan();
}

void RaceCommands::StartClock1Click()
{
    m_session.startClock();
}

void RaceCommands::Lap1Click()
{
    errordisplay::show(m_platform, m_w.window, m_session.lap());
}

void RaceCommands::StopClock1Click()
{
    errordisplay::show(m_platform, m_w.window, m_session.stopClock());
}

void RaceCommands::PlanSeries1Click()
{
    // Qt flips a checkable action before it emits triggered, so isChecked() is already the new
    // state.
    m_presenter.setPlanShown(PlanSeries1->isChecked());
}
