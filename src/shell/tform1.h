#pragma once

// Stridemark's main window. Built in code: every control carries the place, look and object name
// it was designed with (the translation tables find controls by name), and the controls are
// public members under those names, as the window's design lists them. The arithmetic of the
// split table lives in SplitRecorder; the handlers here only wire widgets to it, and each runs
// its body through errordisplay::run, so an error ends the command in the standard error box.
// Everything that waits on the user or the machine goes through the Platform given in.
// The window's texts come from its translator siLang1: the design texts are the tables' English
// cells, and a language switch runs the tables' rule over the properties they name.
// Race day (the plan, where the run stands against it, the lap clock) lives in RaceDay; the
// window draws the plan's series and its panel after each RebuildChart and shows the clock.

#include "chart/chartbuilder.h"
#include "i18n/translator.h"
#include "report/reportpreview.h"
#include "shell/tablebox.h"
#include "split/regionalsettings.h"
#include "split/runningstate.h"
#include "split/units.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ChartWidget;
class EntryFieldWidgets;
class FileDialog;
class HelpWindow;
class LapClockLabel;
class LineStore;
class MaskEdit;
class PanelSplitter;
class PendingTotals;
class Platform;
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class RaceDay;
class RadioGroup;
class RecentFiles;
class SplitRecorder;
struct ReportSource;
class TableRows;
class TextEditLineStore;
namespace i18n {
class ObjectProperties;
}
class TUrlLauncher;

class TForm1 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // splash, when given, is released (its deletion queued) at the end of FormCreate.
    TForm1(Platform &platform, const RegionalSettings &regionalSettings, QWidget *splash = nullptr);
    ~TForm1() override;

    Platform &platform() { return m_platform; }
    const RegionalSettings &regionalSettings() const { return m_rs; }
    // SplitCount, TotalTime, TotalDistance, UnitsPerKm, SplitPace, TotalPace.
    RunningState &runningState() { return m_state; }
    // The split table: the lines of RichEdit1.
    LineStore &splitTable();
    // The item of RadioGroup1: 0 Speed, 1 Pace, 2 Time.
    int displayMode() const;
    // The speed unit whose menu item is checked, tested in the order Mph1, Kmtmin100m1,
    // Mphmin100m1; Kmt when none of those is.
    units::SpeedUnit checkedSpeedUnit() const;
    // Panel 0..3 of StatusBar1 (average speed, average pace, average split, total time).
    QLabel *statusPanel(int index) const;
    // Runs OpenDialog1, which Open and the comparison runs share; it remembers the name chosen.
    std::optional<QString> executeOpenDialog();
    // True when the table was changed since start-up, the last save or open (and holds more than
    // its header); an edit undone counts as no change.
    bool tableHasUnsavedChanges() const;

    // The chart, Chart1.
    ChartWidget *chart() const { return Chart1; }
    // The user guide's window once Help → User guide has opened it, else null.
    HelpWindow *helpWindow() const;

    // The text of string id `id` in the window's language (see i18n::Translator).
    QString LookupString(const QString &id) const { return siLang1.LookupString(id); }
    // 1 Danish, 2 English.
    int ActiveLanguage() const { return siLang1.ActiveLanguage(); }
    // Switches the window's texts to language n by the tables' rule; throws i18n::LanguageError
    // when n is out of range. Runs no command (Dansk1Click does); a total field the tables give
    // a new text has the split beside it follow.
    void setActiveLanguage(int n);

    // The comment line of the last printed report; empty until the first.
    QString ReportComment;
    // What a report made now would be filled from: the comment, the chart, the table with its
    // font and tab stops, and the status bar texts.
    ReportSource reportSource() const;

    // Rebuilds the chart and the status bar summary from the table text, the plan's series and
    // the plan panel with them. Run after Insert, Update, Open and import, and by the display
    // mode handler.
    void RebuildChart();

    // Race day: the plan and the lap clock.
    RaceDay &raceDay() { return *m_raceDay; }
    // Fills the comparison slot of the open button `sender` (SpeedButton11: slot 2, any other:
    // slot 1) from the lines of RichEdit2, in the display mode in force.
    void LoadComparison(QObject *sender);

    // Handlers, named after their control or action and event.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void ExitExecute();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // What the user did to a total field: typed (textEdited) or abandoned the typing with
    // Escape. The totals Insert and Update write are the recorder's own business.
    void MaskEdit2Change();
    void MaskEdit4Change();
    void OpenExecute();
    void SaveExecute();
    void Importlaps1Click();
    // Files -> Delete last split, and the button beside Insert: the table's last row removed
    // and the running state recounted from the rows before it, the chart rebuilt. Nothing
    // happens when the table holds no row.
    void Deletelastsplit1Click();
    void ExportasCSV1Click();
    // Opens a file handed in from outside the window (the command line, the file manager, a
    // drop): a watch file, told apart by its content, as Import laps does, any other file as
    // Open does, each with its questions and messages.
    void openFile(const QString &path);
    // Import laps once the file is chosen: the table replaced by the file's laps, entered
    // through Insert in the units in force, and the chart rebuilt. Throws UserError and leaves
    // the table as it was when the file cannot be read.
    void importLaps(const QString &path);
    void RadioGroup1Click();
    void SpeedButton2Click();
    void SpeedButton11Click();
    // Chart -> Clear compare #1 / #2: the slot empty, hidden and its toggles up, as at start.
    void Compare1Clear1Click();
    void Compare2Clear1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void SpeedButton8Click(QObject *sender);
    void CheckBox1Click();
    void Savegraphicsasbitmap1Click();
    void PrintExecute();
    void Udskrivrapport1Click();
    void PrintMemoExecute();
    void Dansk1Click(QAction *sender);
    void Miles1Click(QAction *sender);
    void Mph1Click(QAction *sender);
    // A unit item chosen from its menu. Another unit with rows in the table asks first whether
    // to convert them (Yes: the distances converted, or the paces and speeds worked out again,
    // through Update); then the item's handler runs as ever.
    void distanceUnitChosen(QAction *item);
    void speedUnitChosen(QAction *item);
    void Userguide1Click();
    void HomePage1Click();
    void Om1Click();
    // The Race menu.
    void PlanRace1Click();
    void SavePlan1Click();
    void PrintPaceBand1Click();
    void ClearPlan1Click();
    void StartClock1Click();
    // Takes the clock's lap into the split fields (its time, and the plan's next split or the
    // distance field as it stands) and inserts it as BitBtn1Click does.
    void Lap1Click();
    void StopClock1Click();
    // The Chart menu's toggle of the plan's series.
    void PlanSeries1Click();

    // The translation component: the tables, the active language, LookupString.
    i18n::Translator siLang1;

    // Controls, by their design names.
    // Between the entry panel and the chart: wider, the window gives the table room first.
    PanelSplitter *Splitter1 = nullptr;
    QWidget *Panel1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label6 = nullptr;
    MaskEdit *MaskEdit1 = nullptr;
    QLabel *Label1 = nullptr;
    MaskEdit *MaskEdit3 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label8 = nullptr;
    MaskEdit *MaskEdit2 = nullptr;
    QLabel *Label2 = nullptr;
    MaskEdit *MaskEdit4 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    // Beside Insert: Delete last split.
    QToolButton *SpeedButton14 = nullptr;
    QLabel *Label7 = nullptr;
    TableBox *RichEdit1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPlainTextEdit *RichEdit2 = nullptr;

    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    QLabel *Label10 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label9 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QToolButton *SpeedButton10 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QLabel *Label11 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QToolButton *SpeedButton13 = nullptr;
    QToolButton *SpeedButton11 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QToolButton *SpeedButton7 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    ChartWidget *Chart1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *Filer1 = nullptr;
    QAction *Open2 = nullptr;
    // The split files opened or saved last; filled each time the Files menu opens.
    QMenu *Recentfiles1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *Importlaps1 = nullptr;
    QAction *ExportasCSV1 = nullptr;
    QAction *Deletelastsplit1 = nullptr;
    QMenu *Print2 = nullptr;
    QAction *Udskrivrapport1 = nullptr;
    QAction *Print1 = nullptr;
    QAction *Printvalues1 = nullptr;
    QAction *Savegraphicsasbitmap1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Exit1 = nullptr;
    QMenu *Setup1 = nullptr;
    QMenu *Language1 = nullptr;
    QAction *Dansk1 = nullptr;
    QAction *English1 = nullptr;
    QMenu *Distanceenhed1 = nullptr;
    QAction *Meter1 = nullptr;
    QAction *Kilometer1 = nullptr;
    QAction *Yards1 = nullptr;
    QAction *Miles1 = nullptr;
    QMenu *Hastighedsenhed1 = nullptr;
    QAction *Kmt1 = nullptr;
    QAction *Mph1 = nullptr;
    QAction *Kmtmin100m1 = nullptr;
    QAction *Mphmin100m1 = nullptr;
    // The chart menu: the tool strip's commands, reachable from the keyboard.
    QMenu *Graf1 = nullptr;
    QAction *Compare1Clear1 = nullptr;
    QAction *Compare2Clear1 = nullptr;
    QAction *PlanSeries1 = nullptr;
    // Race day, after the chart menu.
    QMenu *Race1 = nullptr;
    QAction *PlanRace1 = nullptr;
    QAction *SavePlan1 = nullptr;
    QAction *PrintPaceBand1 = nullptr;
    QAction *ClearPlan1 = nullptr;
    QAction *StartClock1 = nullptr;
    QAction *Lap1 = nullptr;
    QAction *StopClock1 = nullptr;
    QMenu *Hjlp1 = nullptr;
    QAction *Userguide1 = nullptr;
    QAction *HomePage1 = nullptr;
    QAction *Om1 = nullptr;

    // After the four summary panels: where the run stands against the plan (hidden without a
    // plan or without a split), and the lap clock (hidden until it is first started).
    QLabel *PlanPanel = nullptr;
    LapClockLabel *ClockPanel = nullptr;

    // ActionList1.
    QAction *Open = nullptr;
    QAction *Save = nullptr;
    QAction *Print = nullptr;
    QAction *PrintMemo = nullptr;
    QAction *Exit = nullptr;
    // F5: presses Update.
    QAction *UpdateKey1 = nullptr;

    FileDialog *OpenDialog1 = nullptr;
    FileDialog *SaveDialog1 = nullptr;
    FileDialog *SavePictureDialog1 = nullptr;
    TUrlLauncher *UrlLauncher1 = nullptr;
    FileDialog *ImportDialog1 = nullptr;
    FileDialog *ExportDialog1 = nullptr;
    FileDialog *SavePlanDialog1 = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void placeOnScreen();
    void createActions();
    void createMenus();
    void createShortcuts();
    void createEntryPanel();
    void createToolStrip();
    void createStatusBar();
    void createChartMenu();
    void createRaceMenu();
    void setUpTabOrder();
    void connectHandlers();

    // The plan's series after the plan, the units or the display mode changed; the plan panel
    // from the table's last readable row; the Race menu's items for the plan and the clock.
    void drawPlan();
    void showStanding();
    void updateRaceMenu();
    // Status panels shown after the four keep the window wide enough to read them.
    void fitStatusBar();
    // What a preview needs to save its pages as a PDF: the save dialog and the error box.
    ReportPreview::Services previewServices();

    // The open handler of a comparison slot.
    void openComparison(QToolButton *openButton);
    // SpeedButton11 opens slot 2, any other sender slot 1.
    ComparisonSlot comparisonSlotOf(const QObject *openButton) const;
    void clearComparison(ComparisonSlot slot);
    // The right axis titled for the display mode and the checked speed unit.
    void titleRightAxis();
    // Asks, when the table has rows, whether to convert them from one unit item's to another's
    // (manyId for several rows, oneId for one); false when there is nothing to ask about.
    bool askToConvert(const char *manyId, const char *oneId, const QAction &from,
                      const QAction &to);
    // The status bar panels from the run's last readable row.
    void showSummary(const splittable::Row &last);
    void applySeriesToggles();

    // The stored language, units and 3-D view: read at the end of FormCreate, written at close.
    void ReadSettings();
    void WriteSettings();

    bool run(const std::function<void()> &body);
    // Moves the focus to the split time field; a masked field that may not be left refuses.
    void enterSplitTimeField();
    // Asks whether to save unsaved changes; false when the step that asked should not go on.
    bool maybeSaveChanges();
    // Runs SaveDialog1 and writes the table; false when cancelled or failed.
    bool saveTable();
    // Open once the file is chosen. Throws UserError and leaves the table as it was when the
    // file cannot be read.
    void openSplitFile(const QString &path);
    // A pick from Files -> Recent files; a file that has gone is taken off the list.
    void openRecentFile(const QString &path);
    void markTableSaved();

    Platform &m_platform;
    RegionalSettings m_rs;
    RunningState m_state;
    QWidget *m_splash = nullptr;
    std::unique_ptr<TextEditLineStore> m_table;
    std::unique_ptr<EntryFieldWidgets> m_fields;
    std::unique_ptr<SplitRecorder> m_recorder;
    std::unique_ptr<PendingTotals> m_pendingTotals;
    std::unique_ptr<i18n::ObjectProperties> m_properties;
    std::unique_ptr<RecentFiles> m_recentFiles;
    QLabel *m_statusPanels[4] = {};
    TableRows *m_rows = nullptr;
    std::unique_ptr<RaceDay> m_raceDay;
    // What the plan's series was last drawn from.
    struct PlanDrawn
    {
        int revision = -1;
        double unitsPerKm = 0;
        units::SpeedUnit unit = units::SpeedUnit::Kmt;
        int mode = -1;
        bool operator==(const PlanDrawn &o) const
        {
            return revision == o.revision && unitsPerKm == o.unitsPerKm && unit == o.unit
                    && mode == o.mode;
        }
    } m_planDrawn;
    chartbuilder::CurrentRun m_currentRun;
    QPointer<HelpWindow> m_help;
    bool m_activated = false;
    bool m_activateAgain = false;
};
