/*
 * Joins the main window's menus, buttons and entry fields to the split table, the chart, the race
 * plan and the race clock. Input goes from the fields through m_recorder into the table box;
 * m_rows follows the box's document, and RebuildChart carries those rows on to the chart, the
 * summary panels and the race standing. m_state holds the distance unit and running totals the
 * commands share, while the speed unit and display mode are read from the checked items when
 * needed. Commands that can fail run their body through run(), and those that open another table
 * or import laps first ask maybeSaveChanges(). Unit and language switches must set the new state
 * before the rows are recomputed from it.
 */
#include "shell/tform1.h"

#include "chart/chartbuilder.h"
#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "chart/runsummary.h"
#include "import/csvexport.h"
#include "import/filekind.h"
#include "import/lapimport.h"
#include "import/watchfile.h"
#include "plan/pacebandtext.h"
#include "plan/raceday.h"
#include "report/paceband.h"
#include "report/reportdocument.h"
#include "report/reportformats.h"
#include "report/reportpreview.h"
#include "report/tabbedtext.h"
#include "report/treportform.h"
#include "shell/entryfieldwidgets.h"
#include "shell/errordisplay.h"
#include "shell/filedialog.h"
#include "shell/filedrop.h"
#include "shell/formproperties.h"
#include "shell/helpwindow.h"
#include "shell/lapclocklabel.h"
#include "shell/maskedit.h"
#include "shell/plandialog.h"
#include "shell/platform.h"
#include "shell/radiogroup.h"
#include "shell/recentfiles.h"
#include "shell/settingsstore.h"
#include "shell/tablerows.h"
#include "shell/texteditlinestore.h"
#include "shell/tsplashscreen.h"
#include "shell/turllauncher.h"
#include "shell/unitmenus.h"
#include "split/pendingtotals.h"
#include "split/splitfile.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The table box's tab stops as a distance on paper, so printed columns line up as on screen.
double tabStopMillimetres(const QPlainTextEdit &box)
{
    // Pixels divided by dots per inch give inches, and an inch is 25.4 mm: a tab stop of 48 pixels
    // on a 96 dpi screen comes to 12.7 mm on paper.
    return box.tabStopDistance() / box.logicalDpiX() * 25.4;
}

} // namespace

// The order of the body matters: the widgets come first, then the objects that hold on to them,
// then the signal connections, and FormCreate last, because it uses all of these.
TForm1::TForm1(Platform &platform, const RegionalSettings &regionalSettings, QWidget *splash)
    : m_platform(platform), m_rs(regionalSettings), m_splash(splash),
      m_raceDay(std::make_unique<RaceDay>(platform.monotonicClock()))
{
    // Makes the widgets that every later step dereferences; RichEdit1 and the MaskEdit fields must
    // exist before the stores below are built on them.
    setupUi();

    // Made before the store that takes it, and owned by this window as its QObject parent, so the
    // member is a plain pointer that nothing here deletes.
    m_rows = new TableRows(*RichEdit1->document(), m_rs, this);
    // Shares m_rows with the window, so a whole new text set through the store is parsed straight
    // from that text instead of being read back out of the document.
    m_table = std::make_unique<TextEditLineStore>(*RichEdit1, m_rows);
    m_fields = std::make_unique<EntryFieldWidgets>(*MaskEdit1, *MaskEdit3, *MaskEdit2, *MaskEdit4);
    // A total the recorder writes that it cannot read back is the user's to read, in the
    // standard box; the command that wrote it goes on.
    m_recorder = std::make_unique<SplitRecorder>(
            *m_table, *m_fields, m_state, m_rs, siLang1.lookup(),
            [this](const std::function<void()> &derivation) { run(derivation); });
    // Works on the recorder just made, so it has to follow it.
    m_pendingTotals = std::make_unique<PendingTotals>(*m_recorder);
    m_recentFiles = std::make_unique<RecentFiles>(m_platform.settings());
    connectHandlers();
    // A path reported here takes the same way as one given at start-up: openFile asks about
    // unsaved work and then picks table or watch file by the file's kind.
    new FileDrop(*this, [this](const QString &path) { openFile(path); });

    placeOnScreen();
    MaskEdit1->setFocus(Qt::OtherFocusReason);

    // Comes last because restoring the settings calls the unit and language handlers, which write
    // to labels, the chart model and m_pendingTotals.
    FormCreate();
}

// Defined here, where the types held by the unique_ptr members are complete; deleting through them
// needs that.
TForm1::~TForm1() = default;

// The triggered, clicked and textEdited signals used here do not fire when code calls setChecked
// or setText. That lets the settings be restored and fields be filled in without the handlers
// running a second time; a handler that is wanted then has to be called by name.
void TForm1::connectHandlers()
{
    connect(Open, &QAction::triggered, this, &TForm1::OpenExecute);
    connect(Save, &QAction::triggered, this, &TForm1::SaveExecute);
    connect(Print, &QAction::triggered, this, &TForm1::PrintExecute);
    connect(PrintMemo, &QAction::triggered, this, &TForm1::PrintMemoExecute);
    connect(Exit, &QAction::triggered, this, &TForm1::ExitExecute);
    connect(Udskrivrapport1, &QAction::triggered, this, &TForm1::Udskrivrapport1Click);
    connect(Savegraphicsasbitmap1, &QAction::triggered, this, &TForm1::Savegraphicsasbitmap1Click);
    connect(Importlaps1, &QAction::triggered, this, &TForm1::Importlaps1Click);
    connect(ExportasCSV1, &QAction::triggered, this, &TForm1::ExportasCSV1Click);
    // Read afresh each time: another copy of the program may have opened or saved a file.
    connect(Filer1, &QMenu::aboutToShow, this, [this] {
        m_recentFiles->fillMenu(*Recentfiles1,
                                [this](const QString &path) { openRecentFile(path); });
    });
    connect(Userguide1, &QAction::triggered, this, &TForm1::Userguide1Click);
    // Goes through the button's click(), which does nothing while the button is disabled, so key
    // and button share one enabled state.
    connect(UpdateKey1, &QAction::triggered, BitBtn2, &QPushButton::click);
    connect(Deletelastsplit1, &QAction::triggered, this, &TForm1::Deletelastsplit1Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TForm1::Deletelastsplit1Click);
    connect(Compare1Clear1, &QAction::triggered, this, &TForm1::Compare1Clear1Click);
    connect(Compare2Clear1, &QAction::triggered, this, &TForm1::Compare2Clear1Click);
    connect(HomePage1, &QAction::triggered, this, &TForm1::HomePage1Click);
    connect(Om1, &QAction::triggered, this, &TForm1::Om1Click);
    connect(PlanRace1, &QAction::triggered, this, &TForm1::PlanRace1Click);
    connect(SavePlan1, &QAction::triggered, this, &TForm1::SavePlan1Click);
    connect(PrintPaceBand1, &QAction::triggered, this, &TForm1::PrintPaceBand1Click);
    connect(ClearPlan1, &QAction::triggered, this, &TForm1::ClearPlan1Click);
    connect(StartClock1, &QAction::triggered, this, &TForm1::StartClock1Click);
    connect(Lap1, &QAction::triggered, this, &TForm1::Lap1Click);
    connect(StopClock1, &QAction::triggered, this, &TForm1::StopClock1Click);
    connect(PlanSeries1, &QAction::triggered, this, &TForm1::PlanSeries1Click);
    // Sets the starting state of the race items, which otherwise change only after a command
    // touches the plan or the clock.
    updateRaceMenu();
    // The item is captured by value: the loop variable is long gone when the signal fires.
    for (QAction *item : {Dansk1, English1})
        connect(item, &QAction::triggered, this, [this, item] { Dansk1Click(item); });
    for (QAction *item : {Meter1, Kilometer1, Yards1, Miles1})
        connect(item, &QAction::triggered, this, [this, item] { distanceUnitChosen(item); });
    for (QAction *item : {Kmt1, Mph1, Kmtmin100m1, Mphmin100m1})
        connect(item, &QAction::triggered, this, [this, item] { speedUnitChosen(item); });

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    // Both signals end in the same handler, which tells typing from typing taken back by the
    // field's modified flag. A total written with setText raises neither textEdited nor a second
    // derivation.
    connect(MaskEdit2, &QLineEdit::textEdited, this, &TForm1::MaskEdit2Change);
    connect(MaskEdit2, &MaskEdit::typingAbandoned, this, &TForm1::MaskEdit2Change);
    connect(MaskEdit4, &QLineEdit::textEdited, this, &TForm1::MaskEdit4Change);
    connect(MaskEdit4, &MaskEdit::typingAbandoned, this, &TForm1::MaskEdit4Change);
    for (MaskEdit *edit : {MaskEdit1, MaskEdit3, MaskEdit2, MaskEdit4})
        connect(edit, &MaskEdit::defaultKeyPressed, BitBtn1, &QPushButton::click);
    for (MaskEdit *edit : {MaskEdit2, MaskEdit4})
        connect(edit, &MaskEdit::left, this,
                [this] { run([this] { m_pendingTotals->report(); }); });
    for (MaskEdit *edit : {MaskEdit1, MaskEdit2}) {
        connect(edit, &MaskEdit::leaveRefused, this,
                [this] { errordisplay::show(m_platform, this, MaskEdit::invalidInputText()); });
    }

    connect(SpeedButton1, &QToolButton::clicked, Open, &QAction::trigger);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    for (QToolButton *button :
         {SpeedButton6, SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton12, SpeedButton13}) {
        connect(button, &QToolButton::clicked, this, [this, button] { SpeedButton8Click(button); });
    }
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    // Picking the item already selected does nothing: only a newly checked item counts.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // One pick toggles two items, the old one off and the new one on; without this test the
        // chart would be rebuilt twice.
        if (checked)
            RadioGroup1Click();
    });
}

LineStore &TForm1::splitTable()
{
    return *m_table;
}

// QButtonGroup answers -1 when no item is checked. Callers cast the number straight to
// DisplayMode, so the ids given to the buttons have to agree with that enum's values.
int TForm1::displayMode() const
{
    return RadioGroup1Items->checkedId();
}

units::SpeedUnit TForm1::checkedSpeedUnit() const
{
    return unitmenus::checkedSpeed({Kmt1, Mph1, Kmtmin100m1, Mphmin100m1});
}

// Answers null for an index outside 0 to 3, so a caller has to test the result.
QLabel *TForm1::statusPanel(int index) const
{
    if (index < 0 || index >= 4)
        return nullptr;
    return m_statusPanels[index];
}

std::optional<QString> TForm1::executeOpenDialog()
{
    return OpenDialog1->execute(m_platform, this);
}

bool TForm1::tableHasUnsavedChanges() const
{
    // A table down to its header holds nothing that a save would keep.
    return RichEdit1->document()->isModified() && m_table->count() > 1;
}

// Draws run, plan and standing from the table as it now is. The plan goes into the model before
// the one refresh, so both appear together. Call it after the table, units or display mode have
// changed, since it reads all three afresh.
void TForm1::RebuildChart()
{
    // From the rows held parsed beside the box: after Insert only the new row is charted.
    const TableRows &rows = *m_rows;
    const std::optional<splittable::Row> last = m_currentRun.rebuild(
            Chart1->model(), rows.lineCount(), m_rows->takeFirstChanged(),
            [&rows](int i) { return rows.at(i).asRead(splittable::kChartCells); },
            DisplayMode(displayMode()), m_state.SplitCount, m_rs);
    // No readable row: the panels keep what they showed.
    if (last)
        showSummary(*last);
    drawPlan();
    Chart1->refresh();
    showStanding();
}

// Reloads the plan's points only when the plan's revision, the distance unit, the speed unit or
// the display mode differs from what was last drawn. It changes the model but does not repaint:
// every caller follows it with Chart1->refresh().
void TForm1::drawPlan()
{
    ChartSeries &series = Chart1->model().series(mainseries::Plan);
    const PlanDrawn now {m_raceDay->planRevision(), m_state.UnitsPerKm, checkedSpeedUnit(),
                         displayMode()};
    if (!(now == m_planDrawn)) {
        // In the run's units and display mode, so the plan lies on the run's own scale.
        chartbuilder::loadPlan(
                Chart1->model(),
                m_raceDay->planLines(now.unitsPerKm, now.unit, m_rs, siLang1.lookup()),
                DisplayMode(now.mode), m_rs);
        m_planDrawn = now;
    }
    // Stands outside the test above, so switching the menu item or clearing the plan shows or
    // hides the series even when its points were not loaded again.
    series.active = m_raceDay->hasPlan() && PlanSeries1->isChecked();
}

// An empty text means there is no standing to show, and hides the panel. The width is fitted last,
// because fitStatusBar leaves hidden panels out of its sum.
void TForm1::showStanding()
{
    const QString text = m_raceDay->panelText(*m_table, m_state.UnitsPerKm, checkedSpeedUnit(),
                                              m_rs, siLang1.lookup());
    if (PlanPanel->text() != text)
        PlanPanel->setText(text);
    PlanPanel->setVisible(!text.isEmpty());
    fitStatusBar();
}

// Widens the window when needed but does not narrow it again. With four panels of 150 and a
// spacing of 6 the sum is 624; a plan panel of 200 makes it 830, and a bar 22 high adds 44, so a
// window 800 wide grows to 874. With neither extra panel shown the window keeps its size.
void TForm1::fitStatusBar()
{
    // The four summary panels take the window's width as designed; a panel shown beside them
    // widens the window by as much as it needs rather than being cut off at its edge.
    const int spacing = StatusBar1->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    // A style may answer -1 for the spacing when it has no single value, so each sum below takes
    // at least 0.
    int needed = 0;
    for (const QLabel *panel : m_statusPanels)
        needed += panel->width() + std::max(spacing, 0);
    bool extra = false;
    for (const QLabel *panel : {PlanPanel, static_cast<QLabel *>(ClockPanel)}) {
        // Asks isHidden and not isVisible: the latter is also false for a panel that is switched
        // on while the window itself is not up yet.
        if (panel->isHidden())
            continue;
        needed += panel->sizeHint().width() + std::max(spacing, 0);
        extra = true;
    }
    // Room for the status bar's margins and its size grip.
    needed += 2 * StatusBar1->height();
    if (extra && needed > width())
        resize(needed, height());
}

// Has to be called after each change of the plan or the clock; the menu does not follow them by
// itself. Start is offered exactly when Lap and Stop are not.
void TForm1::updateRaceMenu()
{
    const bool plan = m_raceDay->hasPlan();
    for (QAction *item : {SavePlan1, PrintPaceBand1, ClearPlan1, PlanSeries1})
        item->setEnabled(plan);
    const bool running = m_raceDay->clock().isRunning();
    StartClock1->setEnabled(!running);
    Lap1->setEnabled(running);
    StopClock1->setEnabled(running);
}

// The panels' present texts are put in first, so a text that runsummary::write leaves alone stays
// as it was. Labels whose text comes out the same are not set again.
void TForm1::showSummary(const splittable::Row &last)
{
    runsummary::Panels panels;
    for (int i = 0; i < 4; ++i)
        panels[std::size_t(i)] = m_statusPanels[i]->text();
    runsummary::write(panels, last, m_state.SplitCount, m_rs, siLang1.lookup());
    for (int i = 0; i < 4; ++i)
        if (m_statusPanels[i]->text() != panels[std::size_t(i)])
            m_statusPanels[i]->setText(panels[std::size_t(i)]);
}

void TForm1::setActiveLanguage(int n)
{
    // The tables hold texts for the total fields too. A total put in that way is not typed: its
    // split follows at once, and a total that does not convert is reported at once.
    const QString totalTime = MaskEdit2->text();
    // Both texts have to be read before the switch, which may overwrite them.
    const QString totalDistance = MaskEdit4->text();
    siLang1.setActiveLanguage(n, *m_properties);
    // A text set by the program raises no textEdited, so MaskEdit2Change does not run; comparing
    // with the text from before is how the change is noticed. Each total has its own run(), so a
    // failure with the time does not keep the distance from being handled.
    if (MaskEdit2->text() != totalTime)
        run([this] { m_pendingTotals->replaced(EntryFields::TotalTime); });
    if (MaskEdit4->text() != totalDistance)
        run([this] { m_pendingTotals->replaced(EntryFields::TotalDistance); });
    if (m_help)
        m_help->setLanguage(ActiveLanguage());
}

// The common frame for commands, with this window as parent. A throw skips the rest of the body
// but undoes nothing, so bodies do their reading and checking first and change the table or its
// saved mark afterwards.
bool TForm1::run(const std::function<void()> &body)
{
    return errordisplay::run(m_platform, this, body);
}

// Starting the table writes to the box and may set its modified flag, so the mark is cleared right
// after; a fresh window then has nothing to ask about.
void TForm1::FormCreate()
{
    m_recorder->startNewTable();
    markTableSaved();
    ReadSettings();
    if (m_splash) {
        // Deleted once the event loop runs, after the settings are in force; the pointer is
        // dropped at once so nothing here uses the window again.
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

// Hands settingsstore one callback per setting. The callbacks apply a unit through Miles1Click and
// Mph1Click rather than the menu's own handlers, so restoring asks no question about converting
// and recomputes no rows.
void TForm1::ReadSettings()
{
    settingsstore::Restore restore;
    restore.language = [this](int n) {
        // Skips the switch when the language is already active, which spares the total fields from
        // being rewritten.
        if (n != ActiveLanguage())
            setActiveLanguage(n);
        // Only checked, not clicked: Dansk1Click does not run.
        QAction *item = unitmenus::item(*Language1, n - 1);
        // Languages count from 1 and menu items from 0, so language 2 is item 1. A number without
        // a menu item is refused by the throw, though the switch above has been made by then.
        if (!item)
            throw std::out_of_range("no menu item for the language");
        item->setChecked(true);
    };
    // Passed along because the callback below uses its item without a test: the index it is given
    // must lie between 0 and this count less one. The speed units follow the same rule.
    restore.distanceUnits = unitmenus::itemCount(*Distanceenhed1);
    restore.distanceUnit = [this](int i) {
        QAction *item = unitmenus::item(*Distanceenhed1, i);
        item->setChecked(true);
        Miles1Click(item);
    };
    restore.speedUnits = unitmenus::itemCount(*Hastighedsenhed1);
    restore.speedUnit = [this](int j) {
        QAction *item = unitmenus::item(*Hastighedsenhed1, j);
        item->setChecked(true);
        Mph1Click(item);
    };
    restore.view3D = [this](bool on) {
        // Not the 3-D button's handler: the markers stay as they are.
        Chart1->model().view3D = on;
        SpeedButton7->setChecked(Chart1->model().view3D);
        Chart1->refresh();
    };
    settingsstore::read(m_platform.settings(), restore);
}

// Saves the same four values that ReadSettings restores: language, both unit choices as menu
// positions, and the 3-D view. Moving items within a unit menu would therefore change what a
// stored position means.
void TForm1::WriteSettings()
{
    settingsstore::write(m_platform.settings(),
                         {ActiveLanguage(), unitmenus::checkedIndex(*Distanceenhed1),
                          unitmenus::checkedIndex(*Hastighedsenhed1), Chart1->model().view3D});
}

// The language is switched before anything else, since the steps after it look up texts. Both
// items are set by hand, so picking the language already in force leaves it checked.
void TForm1::Dansk1Click(QAction *sender)
{
    Dansk1->setChecked(sender == Dansk1);
    English1->setChecked(sender == English1);
    run([this, sender] { setActiveLanguage(sender == Dansk1 ? i18n::Danish : i18n::English); });
    BitBtn2Click();
    if (!ClockPanel->isHidden())
        ClockPanel->refresh();
    // The switch put the design texts of the new language into the unit labels.
    if (QAction *distance = unitmenus::checkedItem(*Distanceenhed1))
        Miles1Click(distance);
    if (QAction *speed = unitmenus::checkedItem(*Hastighedsenhed1))
        Mph1Click(speed);
}

// Sets the factor and the labels but leaves the distances in the table alone; distanceUnitChosen
// converts those. The sender must not be null.
void TForm1::Miles1Click(QAction *sender)
{
    m_state.UnitsPerKm = unitmenus::chooseDistance({Meter1, Kilometer1, Yards1, Miles1}, sender);
    const QString label = unitmenus::distanceLabel(*sender);
    for (QLabel *unitLabel : {Label3, Label4}) {
        unitLabel->setText(label);
        unitLabel->adjustSize();
    }
}

// The label comes from the active language's texts, so this has to run again after a language
// switch. The unit itself is not stored in m_state: checkedSpeedUnit() reads it back from the
// items set here.
void TForm1::Mph1Click(QAction *sender)
{
    const QString id = unitmenus::chooseSpeed({Kmt1, Mph1, Kmtmin100m1, Mphmin100m1}, sender);
    Label7->setText(LookupString(id));
    Label7->adjustSize();
}

// The old item and factor are read before Miles1Click replaces them, and the question is put while
// the old unit is still in force. Picking the unit already checked asks nothing. On a no, the new
// unit holds from here on and the numbers in the table stay as written.
void TForm1::distanceUnitChosen(QAction *item)
{
    const QAction *before = unitmenus::checkedItem(*Distanceenhed1);
    const double from = m_state.UnitsPerKm;
    const bool convert =
            before && before != item && askToConvert("IDS_401", "IDS_402", *before, *item);
    Miles1Click(item);
    if (!convert)
        return;
    // By now m_state holds the new factor and `from` the old one. The rows are converted first and
    // then updated, so the speeds are worked out from the converted distances.
    run([this, from] { m_recorder->convertDistances(from, m_state.UnitsPerKm); });
    BitBtn2Click();
}

// Speeds need no factor of their own: the update derives them again in the unit now checked, which
// is why Mph1Click goes first. On a no, the axis title is left alone too, as the rows still hold
// the old unit's speeds.
void TForm1::speedUnitChosen(QAction *item)
{
    const QAction *before = unitmenus::checkedItem(*Hastighedsenhed1);
    const bool recompute =
            before && before != item && askToConvert("IDS_403", "IDS_404", *before, *item);
    Mph1Click(item);
    if (!recompute)
        return;
    BitBtn2Click();
    // The chart now shows the new unit's values: its axis says so at once.
    titleRightAxis();
}

// With no readable row there is nothing to convert, so the answer is no without a question. One
// row takes the singular text, filled with the two unit names; 12 rows take the plural text, whose
// first marker receives 12 and the next two the names.
bool TForm1::askToConvert(const char *manyId, const char *oneId, const QAction &from,
                          const QAction &to)
{
    const int rows = m_recorder->readableRows();
    if (rows == 0)
        return false;
    const QString fromName = unitmenus::shownCaption(from);
    const QString toName = unitmenus::shownCaption(to);
    const QString question = rows == 1
            ? LookupString(QLatin1String(oneId)).arg(fromName, toName)
            : LookupString(QLatin1String(manyId)).arg(QString::number(rows), fromName, toName);
    return m_platform.askYesNo(this, QStringLiteral("Confirm"), question);
}

bool TForm1::event(QEvent *event)
{
    // The window counts as activated the first time and whenever it takes over from another of
    // the program's own windows (a dialog, the about box); not when the user merely comes back
    // from another program.
    if (event->type() == QEvent::WindowDeactivate)
        m_activateAgain = QApplication::activeWindow() != nullptr;
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && (!m_activated || m_activateAgain)) {
        m_activated = true;
        m_activateAgain = false;
        FormActivate();
    }
    return handled;
}

// Also gives the chart its first full drawing: the constructor does not rebuild it, and by the
// first activation the stored units are in force for the axis title.
void TForm1::FormActivate()
{
    RadioGroup1Click();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A Cancel, or a save that did not succeed, keeps the window open. The settings are written
    // past this point, so a close that is called off stores nothing.
    if (!maybeSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    WriteSettings();
}

void TForm1::ExitExecute()
{
    // Goes through closeEvent, so leaving by the menu asks about unsaved work as the window's own
    // close button does.
    close();
}

// Moves the focus to the split time for the next entry, but first asks the focused field whether
// it may be left, because setFocus here is not a move the user made. It throws when refused, so it
// must be called inside run(). With no mask field focused, or MaskEdit1 itself, there is nothing
// to ask.
void TForm1::enterSplitTimeField()
{
    auto *focused = qobject_cast<MaskEdit *>(focusWidget());
    if (focused && focused != MaskEdit1 && !focused->canLeave()) {
        QApplication::beep();
        throw UserError(MaskEdit::invalidInputText());
    }
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::BitBtn1Click()
{
    // A masked field that refused to be left (the click took the focus from it) shows its own
    // error; Insert waits for the user to correct or abandon the typing.
    if (MaskEdit::leaveRefusalPending())
        return;
    run([this] {
        // Waiting totals are reported and the focused field is checked before the row is written:
        // a throw from either step leaves the table without a new row and the chart as it was.
        m_pendingTotals->reportBeforeInsert();
        enterSplitTimeField();
        m_recorder->insert(checkedSpeedUnit());
        RebuildChart();
    });
}

void TForm1::BitBtn2Click()
{
    // The chart rebuild is handed over as a callback, so the recorder decides when in the update
    // it happens. The language and unit handlers call this too, after setting their new state.
    run([this] { m_recorder->update(checkedSpeedUnit(), [this] { RebuildChart(); }); });
}

void TForm1::BitBtn3Click()
{
    run([this] {
        const QString question = LookupString(QStringLiteral("IDS_35"));
        if (!m_platform.confirm(this, QStringLiteral("Confirm"), question))
            return;
        // Reached only after a yes; the standing is then worked out again from the emptied table.
        m_recorder->eraseAll();
        // No split left to stand anywhere.
        showStanding();
    });
}

// Typing a total waits while the text does not convert (PendingTotals); Escape back to the text
// before the typing is derived at once.
void TForm1::MaskEdit2Change()
{
    // QLineEdit sets this flag on typing and clears it on setText. Still set, the text is being
    // typed and may be incomplete, so it is passed on together with whether the mask accepts it;
    // cleared, the former text is back and can be derived straight away.
    if (MaskEdit2->isModified()) {
        m_pendingTotals->typed(EntryFields::TotalTime, MaskEdit2->hasAcceptableInput());
        return;
    }
    run([this] { m_pendingTotals->replaced(EntryFields::TotalTime); });
}

void TForm1::MaskEdit4Change()
{
    if (MaskEdit4->isModified()) {
        m_pendingTotals->typed(EntryFields::TotalDistance);
        return;
    }
    run([this] { m_pendingTotals->replaced(EntryFields::TotalDistance); });
}

// True means the caller may replace or drop the table. Choosing Save counts as true only when the
// file was really written: backing out of the file dialog or a failed write gives false, so the
// rows are kept.
bool TForm1::maybeSaveChanges()
{
    if (!tableHasUnsavedChanges())
        return true;
    switch (m_platform.askSaveChanges(this, errordisplay::applicationTitle(),
                                      LookupString(QStringLiteral("IDS_100")))) {
    case Platform::SaveAnswer::Save:
        return saveTable();
    case Platform::SaveAnswer::Discard:
        return true;
    case Platform::SaveAnswer::Cancel:
        break;
    }
    return false;
}

// The flag is set as the last step, so both a dialog without a name and a throw on the way give
// false. The table is marked saved only after splitfile::save has returned; a failed write leaves
// it counted as unsaved.
bool TForm1::saveTable()
{
    bool saved = false;
    run([this, &saved] {
        const std::optional<QString> name = SaveDialog1->execute(m_platform, this);
        if (!name)
            return;
        const QFont font = RichEdit1->font();
        splitfile::save(*name, m_table->lines(), {font.family(), font.pointSize()},
                        siLang1.lookup());
        markTableSaved();
        m_recentFiles->add(*name);
        saved = true;
    });
    return saved;
}

// Clears the flag that tableHasUnsavedChanges reads. It has to follow a write to the box, not
// precede it, because setting the text turns the flag on again.
void TForm1::markTableSaved()
{
    RichEdit1->document()->setModified(false);
}

void TForm1::OpenExecute()
{
    if (!maybeSaveChanges())
        return;
    run([this] {
        const std::optional<QString> name = executeOpenDialog();
        if (!name)
            return;
        openSplitFile(*name);
    });
}

// Expects to run inside run() and after maybeSaveChanges. The file is read in full before the box
// is touched, so a read that throws leaves the present table in place and does not add the path to
// the recent files.
void TForm1::openSplitFile(const QString &path)
{
    // The lines go before the box takes their text: a long table is not held three times.
    QString text = splitfile::load(path, siLang1.lookup()).join(QLatin1Char('\n'));
    m_table->setText(text);
    // Lets go of this copy before the recount and the chart need memory of their own.
    text = QString();
    markTableSaved();
    // The run goes on from the file's last row, not from the work before it.
    m_recorder->recount(checkedSpeedUnit(), [this] { RebuildChart(); });
    m_recentFiles->add(path);
}

void TForm1::openRecentFile(const QString &path)
{
    // A file that has gone is said so before anything else is asked.
    if (!QFileInfo::exists(path)) {
        // Taken off the list as well, so the menu does not offer it again.
        m_recentFiles->remove(path);
        errordisplay::show(m_platform, this,
                           LookupString(QStringLiteral("IDS_300"))
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!maybeSaveChanges())
        return;
    run([this, &path] {
        openSplitFile(path);
        OpenDialog1->setFileName(path);
    });
}

void TForm1::SaveExecute()
{
    saveTable();
}

void TForm1::Importlaps1Click()
{
    if (!maybeSaveChanges())
        return;
    run([this] {
        const std::optional<QString> name = ImportDialog1->execute(m_platform, this);
        if (!name)
            return;
        importLaps(*name);
    });
}

// The way in for a path that did not come from a dialog. Unsaved work is asked about before the
// file is looked at; a watch file is then imported and any other kind is opened as a split file.
// The matching dialog gets the name only when that went through without a throw.
void TForm1::openFile(const QString &path)
{
    if (!maybeSaveChanges())
        return;
    run([this, &path] {
        if (filekind::ofFile(path) == filekind::Kind::WatchFile) {
            importLaps(path);
            ImportDialog1->setFileName(path);
        } else {
            openSplitFile(path);
            OpenDialog1->setFileName(path);
        }
    });
}

// Reads the watch file completely before the recorder enters anything, so a file that cannot be
// read leaves the table alone. The distance unit in force decides the split length the reader is
// given, and the speed unit decides how the rows are written.
void TForm1::importLaps(const QString &path)
{
    const lapends::LapEnds laps =
            watchfile::read(path, lapimport::splitMetres(m_state.UnitsPerKm), siLang1.lookup());
    const int joined = lapimport::enter(laps, QFileInfo(path).fileName(), *m_recorder,
                                        checkedSpeedUnit(), siLang1.lookup());
    RebuildChart();
    // Said where the summary stands, for a while: the totals are still the watch's.
    const QString joinedText = lapimport::joinedLapsText(joined, siLang1.lookup());
    // The message lies over the summary panels for 10 000 ms, ten seconds, and then they show
    // again; with an empty text they are not covered at all.
    if (!joinedText.isEmpty())
        StatusBar1->showMessage(joinedText, 10000);
}

void TForm1::Deletelastsplit1Click()
{
    run([this] { m_recorder->deleteLastSplit(checkedSpeedUnit(), [this] { RebuildChart(); }); });
}

void TForm1::ExportasCSV1Click()
{
    run([this] {
        const std::optional<QString> name = ExportDialog1->execute(m_platform, this);
        if (!name)
            return;
        // An export does not count as a save: the modified flag stays, so closing still asks about
        // the table.
        csvexport::save(*name, m_table->lines(), m_rs, siLang1.lookup());
    });
}

void TForm1::RadioGroup1Click()
{
    RebuildChart();
    titleRightAxis();
}

// No title from chartview means the present one stays. RebuildChart does not call this, so
// whatever changes the display mode or the speed unit has to.
void TForm1::titleRightAxis()
{
    std::optional<QString> caption;
    if (const QAction *item = unitmenus::checkedItem(*Hastighedsenhed1))
        caption = unitmenus::shownCaption(*item);
    if (const std::optional<QString> title =
                chartview::rightAxisTitle(DisplayMode(displayMode()), caption)) {
        Chart1->model().rightAxisTitle = *title;
        Chart1->refresh();
    }
}

void TForm1::SpeedButton2Click()
{
    openComparison(SpeedButton2);
}

void TForm1::SpeedButton11Click()
{
    openComparison(SpeedButton11);
}

// Setting the buttons by code raises no clicked signal, so the model is switched separately
// through showComparison. Backing out of the dialog leaves the slot as it was.
void TForm1::openComparison(QToolButton *openButton)
{
    run([this, openButton] {
        const std::optional<QString> name = executeOpenDialog();
        if (!name)
            return;
        // The slot is switched on before the file is read, and stays on if the read fails.
        const ComparisonSlot slot = comparisonSlotOf(openButton);
        const bool two = slot == ComparisonSlot::Two;
        (two ? SpeedButton12 : SpeedButton9)->setChecked(true);
        (two ? SpeedButton13 : SpeedButton10)->setChecked(true);
        chartview::showComparison(Chart1->model(), slot);
        Chart1->refresh();
        // RichEdit2 is a shared stopover for both slots: the file's lines go in here and
        // LoadComparison reads them back at once, so it holds the run loaded last. The store is
        // made without parsed rows, as none are kept for this box.
        TextEditLineStore(*RichEdit2).setLines(splitfile::load(*name, siLang1.lookup()));
        LoadComparison(openButton);
    });
}

void TForm1::Compare1Clear1Click()
{
    clearComparison(ComparisonSlot::One);
}

void TForm1::Compare2Clear1Click()
{
    clearComparison(ComparisonSlot::Two);
}

// Turns off the same two buttons that openComparison turns on, 12 and 13 for slot two or 9 and 10
// for slot one. The other slot's buttons are left alone.
void TForm1::clearComparison(ComparisonSlot slot)
{
    const bool two = slot == ComparisonSlot::Two;
    (two ? SpeedButton12 : SpeedButton9)->setChecked(false);
    (two ? SpeedButton13 : SpeedButton10)->setChecked(false);
    chartview::clearComparison(Chart1->model(), slot);
    Chart1->refresh();
}

// Anything other than SpeedButton11 means slot one, so a further open button would need a case of
// its own here.
ComparisonSlot TForm1::comparisonSlotOf(const QObject *openButton) const
{
    return openButton == SpeedButton11 ? ComparisonSlot::Two : ComparisonSlot::One;
}

// Works from what RichEdit2 holds at this moment and in the display mode now chosen, so the box
// has to be filled first.
void TForm1::LoadComparison(QObject *sender)
{
    chartbuilder::loadComparison(Chart1->model(), comparisonSlotOf(sender),
                                 TextEditLineStore(*RichEdit2).lines(), DisplayMode(displayMode()),
                                 m_rs);
    Chart1->refresh();
}

void TForm1::SpeedButton3Click()
{
    Chart1->undoZoom();
}

void TForm1::SpeedButton4Click()
{
    Chart1->zoomByPercent(110);
}

void TForm1::SpeedButton5Click()
{
    Chart1->zoomByPercent(90);
}

void TForm1::SpeedButton7Click()
{
    chartview::apply3DButton(Chart1->model(), SpeedButton7->isChecked());
    Chart1->refresh();
}

void TForm1::SpeedButton8Click(QObject * /*sender*/)
{
    // Whichever button was clicked, all six series follow all six buttons.
    applySeriesToggles();
}

void TForm1::applySeriesToggles()
{
    // The order of this list is what ties a button to its series: 9 and 10 stand for the first
    // comparison, 12 and 13 for the second, as in openComparison.
    chartview::applySeriesToggles(Chart1->model(),
                                  {SpeedButton6->isChecked(), SpeedButton8->isChecked(),
                                   SpeedButton9->isChecked(), SpeedButton10->isChecked(),
                                   SpeedButton12->isChecked(), SpeedButton13->isChecked()});
    Chart1->refresh();
}

void TForm1::CheckBox1Click()
{
    Chart1->model().series(mainseries::Average).active = CheckBox1->isChecked();
    Chart1->refresh();
}

void TForm1::Savegraphicsasbitmap1Click()
{
    run([this] {
        const std::optional<QString> name = SavePictureDialog1->execute(m_platform, this);
        if (!name)
            return;
        Chart1->saveBitmap(*name, siLang1.lookup());
    });
}

void TForm1::PrintExecute()
{
    run([this] {
        const std::unique_ptr<QPrinter> printer = m_platform.defaultPrinter();
        Chart1->print(*printer);
    });
}

// Gathers what the report shows at the time of the call. The chart goes in as a pointer to the
// live widget, so this window has to outlive the report, and ReportComment must be set beforehand.
// A hidden plan panel adds no plan text.
ReportSource TForm1::reportSource() const
{
    ReportSource source;
    source.comment = ReportComment;
    source.chart = Chart1;
    source.tableLines = m_table->lines();
    source.tableFont = RichEdit1->font();
    source.tabStopMillimetres = tabStopMillimetres(*RichEdit1);
    for (int i = 0; i < 4; ++i)
        source.statusTexts[std::size_t(i)] = m_statusPanels[i]->text();
    source.regionalSettings = m_rs;
    source.footerText = TReportForm::footerText(HomePageCaption());
    if (!PlanPanel->isHidden())
        source.planText = PlanPanel->text();
    return source;
}

// The functions capture this window and must not be used after it is gone. Commands of the preview
// run with the preview's own parent widget, not with this window as run() would have it.
ReportPreview::Services TForm1::previewServices()
{
    return {[this](QWidget *parent, const ReportPreview::FileRequest &request) {
                return m_platform.saveFileName(
                        parent, {request.filters, request.defaultSuffix, request.fileName});
            },
            [this](QWidget *parent, const std::function<void()> &command) {
                errordisplay::run(m_platform, parent, command);
            },
            siLang1.lookup()};
}

void TForm1::Udskrivrapport1Click()
{
    run([this] {
        // Asked before the form is built, because reportSource copies the comment. The field
        // starts with today's date in the regional format.
        ReportComment = m_platform.inputBox(this, LookupString(QStringLiteral("IDS_97")),
                                            LookupString(QStringLiteral("IDS_98")),
                                            reportformats::shortDate(QDate::currentDate(), m_rs));
        const QScopedPointer<TReportForm, QScopedPointerDeleteLater> form(
                new TReportForm(reportSource()));
        // Refers to a part of the form, so it is declared after it and goes away before it.
        ReportPreview preview(*form->QuickRep1, previewServices(), this);
        m_platform.runModal(preview.dialog());
    });
}

void TForm1::PrintMemoExecute()
{
    run([this] {
        const std::unique_ptr<QPrinter> printer = m_platform.defaultPrinter();
        tabbedtext::print(*printer, m_table->lines(), RichEdit1->font(),
                          tabStopMillimetres(*RichEdit1), QStringLiteral("Splittimes"));
    });
}

HelpWindow *TForm1::helpWindow() const
{
    return m_help;
}

void TForm1::Userguide1Click()
{
    // Made on first use and then kept: a later call brings the same window to the front, and
    // setActiveLanguage keeps its language in step.
    if (!m_help)
        m_help = new HelpWindow(siLang1.lookup(), ActiveLanguage(), this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TForm1::HomePage1Click()
{
    run([this] {
        UrlLauncher1->Url = HomePageUrl();
        UrlLauncher1->Launch();
    });
}

void TForm1::Om1Click()
{
    const QScopedPointer<TSplashscreen, QScopedPointerDeleteLater> about(new TSplashscreen(this));
    about->makeAboutBox();
    m_platform.runModal(*about);
}

void TForm1::PlanRace1Click()
{
    run([this] {
        PlanDialog dialog(m_platform, m_rs, siLang1.lookup(), m_state.UnitsPerKm,
                          checkedSpeedUnit(), this);
        dialog.setSplitFileRequest(OpenDialog1->request());
        if (const RacePlan *plan = m_raceDay->plan()) {
            // The plan in force to start from, its distances in the unit now in force.
            PlanRequest shown = plan->request();
            // Turns the old unit into the new one: a plan made at 1 unit per km and shown at 1000
            // per km has scale 1000, so a race distance of 10 is shown as 10000. The request is a
            // copy; the plan in force stays untouched.
            const double scale = m_state.UnitsPerKm / plan->unitsPerKm();
            shown.raceDistance *= scale;
            shown.splitLength *= scale;
            dialog.setRequest(shown);
        }
        m_platform.runModal(dialog);
        // No plan from the dialog keeps the one in force, along with its series and menu items.
        if (!dialog.plan())
            return;
        // The run's own rows have not changed, so the plan series and the standing are renewed
        // without the full RebuildChart.
        m_raceDay->setPlan(*dialog.plan());
        updateRaceMenu();
        drawPlan();
        Chart1->refresh();
        showStanding();
    });
}

void TForm1::SavePlan1Click()
{
    run([this] {
        // Tested before the dialog opens, since plan() is dereferenced further down. The table's
        // modified flag is left alone: saving the plan does not save the run.
        if (!m_raceDay->hasPlan())
            return;
        const std::optional<QString> name = SavePlanDialog1->execute(m_platform, this);
        if (!name)
            return;
        // In the units in force, as the run beside it is written: it opens as either's table or
        // as a comparison run.
        const QFont font = RichEdit1->font();
        // Written afresh, so the header is in the language now in force.
        splitfile::save(*name,
                        m_raceDay->plan()->linesIn(m_state.UnitsPerKm, checkedSpeedUnit(), m_rs,
                                                   siLang1.lookup()),
                        {font.family(), font.pointSize()}, siLang1.lookup());
    });
}

void TForm1::PrintPaceBand1Click()
{
    run([this] {
        const RacePlan *plan = m_raceDay->plan();
        if (!plan)
            return;
        PaceBand band(PaceBandText::of(*plan, m_rs, siLang1.lookup()));
        // Refers to the band, so the band is declared first and outlives it.
        ReportPreview preview(band, previewServices(), this);
        preview.dialog().setWindowTitle(LookupString(QStringLiteral("IDS_530")));
        m_platform.runModal(preview.dialog());
    });
}

// drawPlan finds no plan and switches the series off; the refresh is needed for that to show.
void TForm1::ClearPlan1Click()
{
    m_raceDay->clearPlan();
    updateRaceMenu();
    drawPlan();
    Chart1->refresh();
    showStanding();
}

void TForm1::StartClock1Click()
{
    m_raceDay->clock().start();
    ClockPanel->follow();
    updateRaceMenu();
    // Called last, because the clock panel takes part in the width only once it is shown.
    fitStatusBar();
}

void TForm1::Lap1Click()
{
    // As Insert: a masked field that refused to be left waits for the user.
    if (MaskEdit::leaveRefusalPending())
        return;
    // Comes after the test above for a reason: BitBtn1Click makes the same test and would return
    // early, leaving a lap read by then out of the table.
    const std::optional<RaceDay::LapEntry> lap =
            m_raceDay->lap(MaskEdit3->text(), m_state.TotalDistance, m_state.UnitsPerKm, m_rs);
    if (!lap)
        return;
    // Fills the two split fields as if the user had typed them and then presses Insert, so a lap
    // passes the same checks and takes the same way into the table as a hand-entered split.
    // Without a lap the fields keep their text.
    MaskEdit1->setText(lap->splitTime);
    MaskEdit3->setText(lap->splitDistance);
    ClockPanel->refresh();
    BitBtn1Click();
}

void TForm1::StopClock1Click()
{
    m_raceDay->clock().stop();
    // The window is not fitted again, as losing a panel does not make it narrower.
    ClockPanel->follow();
    updateRaceMenu();
}

void TForm1::PlanSeries1Click()
{
    // A change of the menu item alters just whether the series is active; its points are loaded
    // again only if units, mode or plan have changed too.
    drawPlan();
    Chart1->refresh();
}
