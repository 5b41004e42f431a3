/*
 * Brings what the session holds to the chart, the summary labels, the plan panel and the clock
 * panel. The session's change signals only set flags; its settled signal then runs present, which
 * handles what is flagged and refreshes the chart at most once, however many changes came before.
 * The plan and the standing have no flags: drawPlan compares a key with the one last drawn, and
 * showStanding compares texts. Helpers that return a bool leave the refresh to their caller.
 */
#include "shell/runpresenter.h"

#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "chart/runsummary.h"
#include "session/runsession.h"
#include "shell/lapclocklabel.h"
#include "shell/tablerows.h"
#include "shell/texteditlinestore.h"
#include "widgets/elidedlabel.h"

#include <QLabel>
#include <QPlainTextEdit>

RunPresenter::RunPresenter(RunSession &session, TableRows &rows, const Widgets &widgets,
                           std::function<QString()> speedUnitCaption, QObject *parent)
    : QObject(parent), m_session(session), m_rows(rows), m_w(widgets),
      m_speedUnitCaption(std::move(speedUnitCaption))
{
    connect(&session, &RunSession::rowsChanged, this, [this] { m_rowsChanged = true; });
    connect(&session, &RunSession::clockChanged, this, [this] { m_clockChanged = true; });
    connect(&session, &RunSession::comparisonChanged, this, [this](ComparisonSlot slot) {
        m_comparisonChanged[slot == ComparisonSlot::Two ? 1 : 0] = true;
    });
    connect(&session.settings(), &RunSettings::displayModeChanged, this, [this] {
        // The mode decides both how the rows are charted and what the right axis is called, so one
        // change sets two flags.
        m_rowsChanged = true;
        m_axisChanged = true;
    });
    connect(&session.settings(), &RunSettings::languageChanged, this,
            [this] { m_languageChanged = true; });
    // Erase all, the plan, the units and the totals change only what is drawn of the plan and
    // where the run stands, which every present() looks at.
    connect(&session, &RunSession::settled, this, &RunPresenter::present);
}

void RunPresenter::present()
{
    bool redraw = false;
    if (m_rowsChanged) {
        // Cleared before the work, so a change signalled during it stays flagged for the next
        // present().
        m_rowsChanged = false;
        RebuildChart();
        redraw = true;
    }
    for (const ComparisonSlot slot : {ComparisonSlot::One, ComparisonSlot::Two}) {
        bool &changed = m_comparisonChanged[slot == ComparisonSlot::Two ? 1 : 0];
        if (!changed)
            continue;
        changed = false;
        const RunSession::Comparison &run = m_session.comparison(slot);
        ChartModel &model = m_w.chart->model();
        // An empty file name marks a slot with no comparison, whose series are cleared.
        if (run.fileName.isEmpty()) {
            chartview::clearComparison(model, slot);
        } else {
            // The lines pass through the buffer's text edit and are read back from there for the
            // chart.
            TextEditLineStore buffer(*m_w.comparisonBuffer);
            buffer.setLines(run.lines);
            // In the display mode in force: a later change of mode leaves the comparison as it
            // was read.
            chartbuilder::loadComparison(model, slot, buffer.lines(),
                                         m_session.settings().displayMode(),
                                         m_session.regionalSettings());
        }
        redraw = true;
    }
    // The call stands left of || so that it always runs; the other way round, a redraw already due
    // would skip it and leave the old plan on the chart. The same holds for the axis title below.
    redraw = drawPlan() || redraw;
    if (m_axisChanged) {
        m_axisChanged = false;
        redraw = setRightAxisTitle() || redraw;
    }
    if (redraw)
        m_w.chart->refresh();
    // Runs on every call, because the text depends on the table, the plan and the units, and not
    // on any one flag.
    showStanding();
    if (m_clockChanged) {
        m_clockChanged = false;
        m_w.clockPanel->follow();
    }
    if (m_languageChanged) {
        m_languageChanged = false;
        // isHidden() is true only for a panel that was itself hidden, so one whose window is not
        // yet on screen is still refreshed.
        if (!m_w.clockPanel->isHidden())
            m_w.clockPanel->refresh();
    }
}

void RunPresenter::rebuildAll()
{
    // Everything is rebuilt whatever the flags say, and they are left as they are. The returned
    // bools are ignored because a refresh follows in any case.
    RebuildChart();
    drawPlan();
    setRightAxisTitle();
    m_w.chart->refresh();
    showStanding();
}

void RunPresenter::RebuildChart()
{
    const TableRows &rows = m_rows;
    // The chart asks for its rows by index through the callback, so they need not be gathered into
    // a list first. The result is empty when no row could be read.
    const std::optional<splittable::Row> last = m_currentRun.rebuild(
            m_w.chart->model(), rows.lineCount(), m_rows.takeFirstChanged(),
            [&rows](int i) { return rows.at(i).asRead(splittable::kChartCells); },
            m_session.settings().displayMode(), m_session.state().SplitCount,
            m_session.regionalSettings());
    // No readable row: the panels keep what they showed.
    if (!last)
        return;
    runsummary::Panels panels;
    // The panels start from the texts on screen, so one that write() leaves alone keeps its text.
    // Only labels whose text differs are set afterwards.
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i] = m_w.summary[i]->text();
    runsummary::write(panels, *last, m_session.state().SplitCount, m_session.regionalSettings(),
                      m_session.lookup());
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (m_w.summary[i]->text() != panels[i])
            m_w.summary[i]->setText(panels[i]);
}

bool RunPresenter::drawPlan()
{
    const RunSession &session = m_session;
    const RaceDay &day = session.raceDay();
    // The key of what is drawn: the plan's revision, the units, the mode and whether the series
    // shows. If all are as at the last drawing, the chart is left alone, which keeps the call in
    // every present() cheap.
    const PlanDrawn now {day.planRevision(), session.state().UnitsPerKm,
                         session.settings().speedUnit(), int(session.settings().displayMode()),
                         day.hasPlan() && m_planShown};
    if (now == m_planDrawn)
        return false;
    ChartModel &model = m_w.chart->model();
    // In the run's units and display mode, so the plan lies on the run's own scale.
    chartbuilder::loadPlan(
            model,
            day.planLines(now.unitsPerKm, now.unit, session.regionalSettings(), session.lookup()),
            DisplayMode(now.mode), session.regionalSettings());
    // A hidden plan is still loaded; only its series is switched off. Without a plan this is false
    // whatever the toggle says.
    model.series(mainseries::Plan).active = now.shown;
    // Recorded only once the chart has the plan, so if loading throws, the next call tries again.
    m_planDrawn = now;
    return true;
}

void RunPresenter::setPlanShown(bool shown)
{
    m_planShown = shown;
    // Acts at once, without waiting for settled. With no plan the toggle leaves the key as it was,
    // so it alone causes no refresh, but the choice is kept for the next plan.
    if (drawPlan())
        m_w.chart->refresh();
}

void RunPresenter::redrawChart()
{
    m_w.chart->refresh();
}

void RunPresenter::showStanding()
{
    const RunSession &session = m_session;
    const QString text = session.raceDay().panelText(session.table(), session.state().UnitsPerKm,
                                                     session.settings().speedUnit(),
                                                     session.regionalSettings(), session.lookup());
    if (m_w.planPanel->text() != text)
        m_w.planPanel->setText(text);
    // With nothing to say, the panel is hidden and does not stand empty.
    m_w.planPanel->setVisible(!text.isEmpty());
}

void RunPresenter::titleRightAxis()
{
    if (setRightAxisTitle())
        m_w.chart->refresh();
}

bool RunPresenter::setRightAxisTitle()
{
    // Stays unset when no caption source was given, which is not the same as a source that returns
    // an empty text.
    std::optional<QString> caption;
    if (m_speedUnitCaption)
        caption = m_speedUnitCaption();
    const std::optional<QString> title =
            chartview::rightAxisTitle(m_session.settings().displayMode(), caption);
    // No title for this mode and caption means the axis keeps the one it has, and the caller is
    // told that no redraw is needed.
    if (!title)
        return false;
    m_w.chart->model().rightAxisTitle = *title;
    return true;
}
