/*
 * Connects the chart's buttons, check box, radio items and menu actions to the chart and the run.
 * What is purely a matter of drawing, such as zoom, the series toggles and the average line, goes
 * straight to the chart widget or its model; comparison runs, the display mode and the 3-D view go
 * through the session. The run's settings report back by signal, and the slots here bring the
 * buttons into line with them. That makes a loop, which ends because a value that is already set
 * changes nothing.
 */
#include "shell/chartcommands.h"

#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "session/runsession.h"
#include "shell/chartmenu.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/filecommand.h"
#include "shell/platform.h"
#include "shell/runpresenter.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPrinter>
#include <QToolButton>

// The widgets must exist before this runs, since their signals are connected here at once.
ChartCommands::ChartCommands(Platform &platform, RunSession &session, RunPresenter &presenter,
                             const Widgets &widgets, QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_presenter(presenter),
      m_w(widgets)
{
    Print = commandactions::make(m_w.ActionList1, "Print", QStringLiteral("print"));
    Print1 = commandactions::boundTo(this, "Print1", Print);
    Compare1Clear1 = commandactions::make(this, "Compare1Clear1");
    Compare2Clear1 = commandactions::make(this, "Compare2Clear1");
    Savegraphicsasbitmap1 =
            commandactions::make(this, "Savegraphicsasbitmap1", QStringLiteral("picture"));

    connect(Print, &QAction::triggered, this, &ChartCommands::PrintExecute);
    connect(Compare1Clear1, &QAction::triggered, this, &ChartCommands::Compare1Clear1Click);
    connect(Compare2Clear1, &QAction::triggered, this, &ChartCommands::Compare2Clear1Click);
    connect(Savegraphicsasbitmap1, &QAction::triggered, this,
            &ChartCommands::Savegraphicsasbitmap1Click);
    connect(m_w.SpeedButton2, &QToolButton::clicked, this, &ChartCommands::SpeedButton2Click);
    connect(m_w.SpeedButton11, &QToolButton::clicked, this, &ChartCommands::SpeedButton11Click);
    connect(m_w.SpeedButton3, &QToolButton::clicked, this, &ChartCommands::SpeedButton3Click);
    connect(m_w.SpeedButton4, &QToolButton::clicked, this, &ChartCommands::SpeedButton4Click);
    connect(m_w.SpeedButton5, &QToolButton::clicked, this, &ChartCommands::SpeedButton5Click);
    connect(m_w.SpeedButton7, &QToolButton::clicked, this, &ChartCommands::SpeedButton7Click);
    // The six toggles share one handler, which reads all of them whichever was clicked.
    for (QToolButton *button : m_w.toggles)
        connect(button, &QToolButton::clicked, this, [this, button] { SpeedButton8Click(button); });
    // clicked comes from the user and not from setChecked, so code can set these buttons without
    // running their handlers. The radio group below uses idToggled, which setChecked does set off.
    connect(m_w.CheckBox1, &QCheckBox::clicked, this, &ChartCommands::CheckBox1Click);
    // Picking the item already selected does nothing: only a newly checked item counts.
    connect(m_w.RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked)
            RadioGroup1Click(item);
    });

    // The display mode and the 3-D view as the run's settings hold them, also when the settings
    // store restores them.
    const RunSettings &settings = session.settings();
    // Checking the item sets off idToggled and so RadioGroup1Click, which hands the same mode back
    // to the session; the settings' setter finds it equal and the round ends. These connections
    // follow later changes only: a value already in force now is not copied to the widgets.
    connect(&settings, &RunSettings::displayModeChanged, this, [this](DisplayMode mode) {
        if (QAbstractButton *item = m_w.RadioGroup1Items->button(int(mode)))
            item->setChecked(true);
    });
    connect(&settings, &RunSettings::view3DChanged, this, [this](bool on) {
        m_w.SpeedButton7->setChecked(on);
        // The view alone: the markers stay as the button's own handler left them.
        if (m_w.Chart1->model().view3D != on) {
            m_w.Chart1->model().view3D = on;
            m_presenter.redrawChart();
        }
    });
}

void ChartCommands::fillMenu(QMenu &menu)
{
    // Filled in two parts so that the two clear commands stand between the open commands and the
    // rest.
    chartmenu::fill(menu,
                    {
                            {"Compare1Open1", m_w.SpeedButton2},
                            {"Compare2Open1", m_w.SpeedButton11},
                    });
    // Commands of the menu's own, with no button to press.
    menu.addAction(Compare1Clear1);
    menu.addAction(Compare2Clear1);
    chartmenu::fill(menu,
                    {
                            {nullptr, nullptr},
                            {"Zoomin1", m_w.SpeedButton4},
                            {"Zoomout1", m_w.SpeedButton5},
                            {"Undozoom1", m_w.SpeedButton3},
                            {"View3D1", m_w.SpeedButton7},
                            {nullptr, nullptr},
                            {"CurrentSplit1", m_w.toggles[0]},
                            {"CurrentTotal1", m_w.toggles[1]},
                            {"Compare1Split1", m_w.toggles[2]},
                            {"Compare1Total1", m_w.toggles[3]},
                            {"Compare2Split1", m_w.toggles[4]},
                            {"Compare2Total1", m_w.toggles[5]},
                    });
}

std::array<QToolButton *, 2> ChartCommands::togglesOf(ComparisonSlot slot) const
{
    // Toggles 0 and 1 belong to the current run, 2 and 3 to slot One, 4 and 5 to slot Two; in each
    // pair the split comes before the total.
    return slot == ComparisonSlot::Two ? std::array {m_w.toggles[4], m_w.toggles[5]}
                                       : std::array {m_w.toggles[2], m_w.toggles[3]};
}

void ChartCommands::SpeedButton2Click()
{
    openComparison(ComparisonSlot::One);
}

void ChartCommands::SpeedButton11Click()
{
    openComparison(ComparisonSlot::Two);
}

void ChartCommands::openComparison(ComparisonSlot slot)
{
    filecommand::withFileName(
            m_platform, m_w.window, *m_w.OpenDialog1,
            [this, slot](const QString &name) { return compareFile(slot, name); });
}

Outcome ChartCommands::compareFile(ComparisonSlot slot, const QString &path)
{
    // The slot is switched on before the file is read, and stays on if the read fails.
    for (QToolButton *toggle : togglesOf(slot))
        toggle->setChecked(true);
    // setChecked does not run SpeedButton8Click, so the model has to be told separately that the
    // slot is shown.
    chartview::showComparison(m_w.Chart1->model(), slot);
    m_presenter.redrawChart();
    return m_session.compare(slot, path);
}

void ChartCommands::Compare1Clear1Click()
{
    clearComparison(ComparisonSlot::One);
}

void ChartCommands::Compare2Clear1Click()
{
    clearComparison(ComparisonSlot::Two);
}

void ChartCommands::clearComparison(ComparisonSlot slot)
{
    // Switching the buttons off this way does not run SpeedButton8Click either.
    for (QToolButton *toggle : togglesOf(slot))
        toggle->setChecked(false);
    m_session.clearComparison(slot);
}

void ChartCommands::SpeedButton3Click()
{
    m_w.Chart1->undoZoom();
}

void ChartCommands::SpeedButton4Click()
{
    m_w.Chart1->zoomByPercent(110);
}

void ChartCommands::SpeedButton5Click()
{
    m_w.Chart1->zoomByPercent(90);
}

void ChartCommands::SpeedButton7Click()
{
    // The model is changed before the session hears of it. The view3DChanged slot then finds the
    // model equal and leaves the drawing to this handler, which redraws once, after the markers
    // are set too. The session gets the model's value, not the button's.
    chartview::apply3DButton(m_w.Chart1->model(), m_w.SpeedButton7->isChecked());
    m_session.setView3D(m_w.Chart1->model().view3D);
    m_presenter.redrawChart();
}

void ChartCommands::SpeedButton8Click(QObject * /*sender*/)
{
    // The order is that of the toggles: with only the first and third pressed, down is true,
    // false, true, false, false, false. Because the whole state is read afresh, the sender is not
    // needed.
    std::array<bool, 6> down {};
    for (std::size_t i = 0; i < down.size(); ++i)
        down[i] = m_w.toggles[i]->isChecked();
    chartview::applySeriesToggles(m_w.Chart1->model(), down);
    m_presenter.redrawChart();
}

void ChartCommands::CheckBox1Click()
{
    // Kept in the chart's model alone; the run's settings have no field for it.
    m_w.Chart1->model().series(mainseries::Average).active = m_w.CheckBox1->isChecked();
    m_presenter.redrawChart();
}

void ChartCommands::RadioGroup1Click(int item)
{
    // The item's id in the button group is taken as the DisplayMode value, and the constructor's
    // slot converts the other way, so the ids must match the enum's numbers.
    m_session.setDisplayMode(DisplayMode(item));
}

void ChartCommands::Savegraphicsasbitmap1Click()
{
    filecommand::withFileName(
            m_platform, m_w.window, *m_w.SavePictureDialog1, [this](const QString &name) {
                // The picture is given the lookup of the language active when it is saved, not
                // when the dialog was set up.
                return attempt([&] { m_w.Chart1->saveBitmap(name, m_session.lookup()); });
            });
}

void ChartCommands::PrintExecute()
{
    errordisplay::run(m_platform, m_w.window, [this] {
        // The printer is owned by this lambda and freed when it ends, also when print throws, so
        // the chart must not keep a reference to it.
        const std::unique_ptr<QPrinter> printer = m_platform.defaultPrinter();
        m_w.Chart1->print(*printer);
    });
}
