#pragma once

// The designed controls of the main window, by their design names: what the window's design
// builds and the command objects and the presenter are handed. Private to the shell: tests and
// everything outside find a control by its object name, as the translation tables do.

class ChartWidget;
class ElidedLabel;
class FileDialog;
class LapClockLabel;
class MaskEdit;
class PanelSplitter;
class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QWidget;
class RadioGroup;
class StatusPanels;
class TableBox;
class TUrlLauncher;

struct TForm1Controls
{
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
    // The hidden buffer a comparison run is read into.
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
    StatusPanels *StatusPanels1 = nullptr;
    // Average speed, average pace, average split, total time.
    QLabel *SummaryPanels[4] = {};
    // After the four: where the run stands against the plan (hidden without a plan or without a
    // split), and the lap clock (hidden until it is first started).
    ElidedLabel *PlanPanel = nullptr;
    LapClockLabel *ClockPanel = nullptr;

    // The menus; their items belong to the command objects, the design only places them.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Filer1 = nullptr;
    // The split files opened or saved last; filled each time the Files menu opens.
    QMenu *Recentfiles1 = nullptr;
    QMenu *Print2 = nullptr;
    QMenu *Setup1 = nullptr;
    QMenu *Language1 = nullptr;
    QMenu *Distanceenhed1 = nullptr;
    QMenu *Hastighedsenhed1 = nullptr;
    // The chart menu: the tool strip's commands, reachable from the keyboard.
    QMenu *Graf1 = nullptr;
    // Race day, after the chart menu.
    QMenu *Race1 = nullptr;
    QMenu *Hjlp1 = nullptr;
    // The action list the commands' shared actions (Open, Save, Print, PrintMemo, Exit) live in.
    QObject *ActionList1 = nullptr;

    FileDialog *OpenDialog1 = nullptr;
    FileDialog *SaveDialog1 = nullptr;
    FileDialog *SavePictureDialog1 = nullptr;
    FileDialog *ImportDialog1 = nullptr;
    FileDialog *ExportDialog1 = nullptr;
    FileDialog *SavePlanDialog1 = nullptr;
    TUrlLauncher *UrlLauncher1 = nullptr;
};
