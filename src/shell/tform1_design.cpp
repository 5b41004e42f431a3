#include "shell/tform1.h"

#include "chart/chartcolor.h"
#include "chart/chartwidget.h"
#include "shell/anchors.h"
#include "shell/chartmenu.h"
#include "shell/fieldwidths.h"
#include "shell/filedialog.h"
#include "shell/formproperties.h"
#include "shell/icons.h"
#include "shell/lapclocklabel.h"
#include "shell/legiblecolours.h"
#include "shell/maskedit.h"
#include "shell/panelsplitter.h"
#include "shell/platform.h"
#include "shell/radiogroup.h"
#include "shell/turllauncher.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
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
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The window was designed as 640 × 480 pixels outside, on a platform whose frame takes 4 pixels
// at each edge and 19 for the caption. Qt sizes a window by what lies inside its frame, and that
// inside, 632 × 453, is what the controls are placed in: the 19-pixel menu bar, the 217-pixel
// entry panel beside a 415 × 415 right panel, and the 19-pixel status bar.
constexpr QSize kDesignOuterSize(640, 480);
constexpr QSize kDesignInnerSize(632, 453);
constexpr int kMenuBarHeight = 19;
constexpr int kStatusBarHeight = 19;
constexpr int kPanel1Width = 217;
constexpr int kPanel3Height = 89;
constexpr int kStatusPanelWidth = 150;

// The controls of a series wear that series' colour.
const QColor kBlue = QColor::fromRgb(chartcolors::Blue);
const QColor kRed = QColor::fromRgb(chartcolors::Red);
const QColor kGreen = QColor::fromRgb(chartcolors::Green);
const QColor kYellow = QColor::fromRgb(chartcolors::Yellow);
const QColor kMaroon = QColor::fromRgb(chartcolors::Maroon);

// A coloured text stays legible under a dark desktop palette too.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    const QPalette::ColorRole background = role == QPalette::Text ? QPalette::Base
            : role == QPalette::ButtonText                        ? QPalette::Button
                                                                  : QPalette::Window;
    legiblecolours::setTextColour(widget, role, background, colour);
}

// The controls' texts are put in from the translation tables once they all exist.

// A label reaches to the right as far as it may without covering a neighbour: the languages put
// longer texts into several of them.
QLabel *makeLabel(QWidget *parent, const char *name, int x, int y, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, width, label->fontMetrics().height());
    return label;
}

MaskEdit *makeEdit(QWidget *parent, const char *name, const QRect &place, const QColor &colour)
{
    auto *edit = new MaskEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    setColour(edit, QPalette::Text, colour);
    return edit;
}

QPushButton *makeBitBtn(QWidget *parent, const char *name, const QString &glyph, const QRect &place)
{
    auto *button = new QPushButton(icons::glyph(glyph), QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

// A toggle speed button with a caption in the colour of the series it stands for.
QToolButton *makeSeriesButton(QWidget *parent, const char *name, const QColor &colour, int x, int y,
                              bool down)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 48, 22);
    QFont font(QStringLiteral("Comic Sans MS"), 9);
    font.setBold(true);
    button->setFont(font);
    setColour(button, QPalette::ButtonText, colour);
    button->setCheckable(true);
    button->setChecked(down);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A hint given here is the same in every language; the others come from the tables.
QToolButton *makeGlyphButton(QWidget *parent, const char *name, const QString &glyph, int x, int y,
                             const QString &hint = QString())
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icons::glyph(glyph));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(x, y, 23, 22);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QAction *makeAction(QObject *parent, const char *name, const QString &glyph = QString())
{
    auto *action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    if (!glyph.isEmpty())
        action->setIcon(icons::glyph(glyph));
    return action;
}

QMenu *makeMenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    // A popup is a window of its own and takes no font from the main window.
    menu->setFont(parent->font());
    return menu;
}

// A menu item bound to an action: the action's icon and handler, a caption of its own.
QAction *makeBoundItem(QMenu *menu, const char *name, QAction *action)
{
    auto *item = makeAction(menu, name);
    item->setIcon(action->icon());
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    menu->addAction(item);
    return item;
}

// A plain check item: clicking it does not change its mark, its handler does.
QAction *makeCheckItem(QMenu *menu, const char *name, bool checked)
{
    auto *item = makeAction(menu, name);
    item->setCheckable(true);
    item->setChecked(checked);
    QObject::connect(item, &QAction::triggered, item, [item](bool nowChecked) {
        item->setChecked(!nowChecked);
    });
    menu->addAction(item);
    return item;
}

} // namespace

// The designed window: its controls, menus, tool strip and status bar at their design places,
// and the design texts, before any handler is connected.
void TForm1::setupUi()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(icons::programIcon());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    createActions();
    createMenus();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // At the design size both panels have their design widths and the handle cannot move; a
    // wider window gives the table its nine columns first, then the chart the rest.
    Splitter1 = new PanelSplitter(central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    columns->addWidget(Splitter1);

    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumWidth(kPanel1Width);
    Splitter1->addWidget(Panel1);

    Panel2 = new QWidget(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setMinimumWidth(kDesignInnerSize.width() - kPanel1Width);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    auto *rows = new QVBoxLayout(Panel2);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    Panel3 = new QWidget(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(kPanel3Height);
    rows->addWidget(Panel3);
    Chart1 = new ChartWidget(m_rs, Panel2);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    rows->addWidget(Chart1, 1);
    setCentralWidget(central);

    createEntryPanel();
    Splitter1->setPreferredFirstWidth([this] {
        // The table's margins in the panel as designed: 8 pixels left of it, 24 right.
        return RichEdit1->widthForColumns(splittable::kCellCount) + kPanel1Width - 185;
    });
    createToolStrip();
    createStatusBar();
    createChartMenu();
    createRaceMenu();

    // Before any handler is connected: the design texts are no user's change.
    m_properties = formproperties::bind(*this);
    siLang1.applyDesignTexts(*m_properties);
    // The unit labels fit their text, as the unit handlers keep them.
    for (QLabel *unitLabel : {Label3, Label4, Label7})
        unitLabel->adjustSize();
    RadioGroup1Items = RadioGroup1->buttons();
    RadioGroup1Items->button(1)->setChecked(true);
    setUpTabOrder();
}

void TForm1::placeOnScreen()
{
    setMinimumSize(kDesignInnerSize);
    resize(kDesignInnerSize);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kDesignOuterSize.width() / 2,
                                         kDesignOuterSize.height() / 2));
    }
}

void TForm1::createActions()
{
    auto *list = new QObject(this);
    list->setObjectName(QStringLiteral("ActionList1"));
    Open = makeAction(list, "Open", QStringLiteral("open"));
    Save = makeAction(list, "Save", QStringLiteral("save"));
    Print = makeAction(list, "Print", QStringLiteral("print"));
    PrintMemo = makeAction(list, "PrintMemo", QStringLiteral("print"));
    Exit = makeAction(list, "Exit", QStringLiteral("exit"));

    using Kind = FileDialog::Kind;
    OpenDialog1 = new FileDialog(Kind::Open, QStringLiteral("OpenDialog1"),
                                 QStringLiteral("Textfiles|*.txt|All|*.*"), QStringLiteral("txt"),
                                 this);
    SaveDialog1 = new FileDialog(Kind::Save, QStringLiteral("SaveDialog1"),
                                 QStringLiteral("Text files|*.txt|All|*.*"),
                                 QStringLiteral("txt"), this);
    // Its filter comes from the tables, as the import's and export's do.
    SavePictureDialog1 = new FileDialog(Kind::SavePicture, QStringLiteral("SavePictureDialog1"),
                                        QString(), QString(), this);
    UrlLauncher1 = new TUrlLauncher(m_platform, this);
    ImportDialog1 =
            new FileDialog(Kind::Open, QStringLiteral("ImportDialog1"), QString(), QString(), this);
    ExportDialog1 = new FileDialog(Kind::Save, QStringLiteral("ExportDialog1"), QString(),
                                   QStringLiteral("csv"), this);
    // A plan is saved as a split file, but not over the name the run was saved under.
    SavePlanDialog1 =
            new FileDialog(Kind::Save, QStringLiteral("SavePlanDialog1"),
                           QStringLiteral("Text files|*.txt|All|*.*"), QStringLiteral("txt"), this);
}

void TForm1::createMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setFixedHeight(kMenuBarHeight);
    setMenuBar(MainMenu1);

    Filer1 = makeMenu(this, "Filer1");
    Open2 = makeBoundItem(Filer1, "Open2", Open);
    Recentfiles1 = makeMenu(Filer1, "Recentfiles1");
    Filer1->addMenu(Recentfiles1);
    Save1 = makeBoundItem(Filer1, "Save1", Save);
    Importlaps1 = makeAction(Filer1, "Importlaps1", QStringLiteral("importlaps"));
    Filer1->addAction(Importlaps1);
    ExportasCSV1 = makeAction(Filer1, "ExportasCSV1", QStringLiteral("exportcsv"));
    Filer1->addAction(ExportasCSV1);
    Filer1->addSeparator();
    Deletelastsplit1 = makeAction(Filer1, "Deletelastsplit1", QStringLiteral("deletelast"));
    Filer1->addAction(Deletelastsplit1);
    Filer1->addSeparator();
    Print2 = makeMenu(Filer1, "Print2");
    Print2->setIcon(icons::glyph(QStringLiteral("print")));
    Filer1->addMenu(Print2);
    Udskrivrapport1 = makeAction(Print2, "Udskrivrapport1", QStringLiteral("print"));
    Print2->addAction(Udskrivrapport1);
    Print1 = makeBoundItem(Print2, "Print1", Print);
    Printvalues1 = makeBoundItem(Print2, "Printvalues1", PrintMemo);
    Savegraphicsasbitmap1 = makeAction(Filer1, "Savegraphicsasbitmap1", QStringLiteral("picture"));
    Filer1->addAction(Savegraphicsasbitmap1);
    N1 = Filer1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Exit1 = makeBoundItem(Filer1, "Exit1", Exit);
    MainMenu1->addMenu(Filer1);

    Setup1 = makeMenu(this, "Setup1");
    Language1 = makeMenu(Setup1, "Language1");
    Dansk1 = makeCheckItem(Language1, "Dansk1", false);
    English1 = makeCheckItem(Language1, "English1", false);
    Setup1->addMenu(Language1);
    Distanceenhed1 = makeMenu(Setup1, "Distanceenhed1");
    Meter1 = makeCheckItem(Distanceenhed1, "Meter1", true);
    Kilometer1 = makeCheckItem(Distanceenhed1, "Kilometer1", false);
    Yards1 = makeCheckItem(Distanceenhed1, "Yards1", false);
    Miles1 = makeCheckItem(Distanceenhed1, "Miles1", false);
    Setup1->addMenu(Distanceenhed1);
    Hastighedsenhed1 = makeMenu(Setup1, "Hastighedsenhed1");
    Kmt1 = makeCheckItem(Hastighedsenhed1, "Kmt1", true);
    Mph1 = makeCheckItem(Hastighedsenhed1, "Mph1", false);
    Kmtmin100m1 = makeCheckItem(Hastighedsenhed1, "Kmtmin100m1", false);
    Mphmin100m1 = makeCheckItem(Hastighedsenhed1, "Mphmin100m1", false);
    Setup1->addMenu(Hastighedsenhed1);
    MainMenu1->addMenu(Setup1);

    Hjlp1 = makeMenu(this, "Hjlp1");
    Userguide1 = makeAction(Hjlp1, "Userguide1", QStringLiteral("help"));
    Hjlp1->addAction(Userguide1);
    HomePage1 = makeAction(Hjlp1, "HomePage1", QStringLiteral("home"));
    Hjlp1->addAction(HomePage1);
    Hjlp1->addSeparator();
    Om1 = makeAction(Hjlp1, "Om1");
    Hjlp1->addAction(Om1);
    MainMenu1->addMenu(Hjlp1);

    createShortcuts();
}

void TForm1::createShortcuts()
{
    // The platform's own keys where it has them, on the items that show them in the menus.
    Open2->setShortcuts(QKeySequence::Open);
    Save1->setShortcuts(QKeySequence::Save);
    Udskrivrapport1->setShortcuts(QKeySequence::Print);
    // Windows has no key to quit a program (nor has Qt's offscreen platform); Ctrl+Q elsewhere.
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    Exit1->setShortcuts(quit.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)}
                                       : quit);
    Userguide1->setShortcuts(QKeySequence::HelpContents);
    // Keys no entry field or the table box takes for itself (Ctrl+E is the end of the line in
    // a line edit on X11).
    Importlaps1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ExportasCSV1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // Update is a button, whose caption's accelerator replaces any key given to it: a key of
    // the window's own, as browsers refresh.
    UpdateKey1 = new QAction(this);
    UpdateKey1->setObjectName(QStringLiteral("UpdateKey1"));
    UpdateKey1->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(UpdateKey1);
}

void TForm1::createEntryPanel()
{
    GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 185, 169);

    Label6 = makeLabel(GroupBox1, "Label6", 8, 28, 30);
    MaskEdit1 = makeEdit(GroupBox1, "MaskEdit1", QRect(40, 20, 57, 21), kBlue);
    Label1 = makeLabel(GroupBox1, "Label1", 40, 44, 70);
    MaskEdit3 = makeEdit(GroupBox1, "MaskEdit3", QRect(112, 20, 49, 21), kBlue);
    Label3 = makeLabel(GroupBox1, "Label3", 112, 44, 71);

    Label8 = makeLabel(GroupBox1, "Label8", 8, 76, 30);
    MaskEdit2 = makeEdit(GroupBox1, "MaskEdit2", QRect(40, 68, 57, 21), kRed);
    Label2 = makeLabel(GroupBox1, "Label2", 40, 92, 70);
    MaskEdit4 = makeEdit(GroupBox1, "MaskEdit4", QRect(112, 68, 49, 21), kRed);
    Label4 = makeLabel(GroupBox1, "Label4", 112, 92, 71);

    // The widest values of a run show whole in the substitute fonts: each field may grow to the
    // right up to the next control (or the group's frame).
    fieldwidths::fitWidth(*MaskEdit1, fieldwidths::widestTime(), 112 - 40 - 4);
    fieldwidths::fitWidth(*MaskEdit2, fieldwidths::widestTime(), 112 - 40 - 4);
    fieldwidths::fitWidth(*MaskEdit3, fieldwidths::widestDistance(), 185 - 112 - 4);
    fieldwidths::fitWidth(*MaskEdit4, fieldwidths::widestDistance(), 185 - 112 - 4);

    // The time fields' masks come from the tables; their ':' is the regional separator.
    MaskEdit1->setTimeSeparator(m_rs.timeSeparator);
    MaskEdit2->setTimeSeparator(m_rs.timeSeparator);
    const auto keyFilter = [this](QChar key) { return SplitRecorder::acceptsKey(key, m_rs); };
    MaskEdit3->setKeyFilter(keyFilter);
    MaskEdit4->setKeyFilter(keyFilter);

    BitBtn1 = makeBitBtn(GroupBox1, "BitBtn1", QStringLiteral("insert"), QRect(56, 128, 75, 25));
    BitBtn1->setDefault(true);
    // In the free room right of Insert, level with it; a speed button, so the keys keep the tab
    // order of the entry fields and Insert (the Files menu has the command for the keyboard).
    SpeedButton14 = makeGlyphButton(GroupBox1, "SpeedButton14", QStringLiteral("deletelast"),
                                    137, 129);

    Label7 = makeLabel(Panel1, "Label7", 8, 192, kPanel1Width - 8 - 4);

    RichEdit1 = new TableBox(Panel1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(8, 208, 185, 153);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in the other fields; the table's tabs are written by
    // the program.
    RichEdit1->setTabChangesFocus(true);
    // Tab stops far enough apart that the columns line up with a gap between them, also with
    // five-digit distances in the substitute font.
    RichEdit1->setTabStopDistance(fieldwidths::tableTabStop(RichEdit1->fontMetrics()));

    BitBtn2 = makeBitBtn(Panel1, "BitBtn2", QStringLiteral("update"), QRect(8, 376, 75, 25));
    BitBtn3 = makeBitBtn(Panel1, "BitBtn3", QStringLiteral("eraseall"), QRect(118, 376, 75, 25));

    // Taller, the table takes the height; wider, the width; its buttons stay beneath it.
    auto *anchors = new Anchors(*Panel1, QSize(kPanel1Width, kDesignInnerSize.height()
                                                                     - kMenuBarHeight
                                                                     - kStatusBarHeight));
    anchors->anchor(RichEdit1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(BitBtn2, Qt::LeftEdge | Qt::BottomEdge);
    anchors->anchor(BitBtn3, Qt::RightEdge | Qt::BottomEdge);

    RichEdit2 = new QPlainTextEdit(Panel1);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setGeometry(32, 232, 185, 89);
    RichEdit2->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit2->setPlainText(QStringLiteral("RichEdit2"));
    RichEdit2->hide();
}

void TForm1::createToolStrip()
{
    // The open buttons' hint reads the same in both languages.
    const QString openHint = QStringLiteral("Open file");

    Label10 = makeLabel(Panel3, "Label10", 8, 0, 134);
    SpeedButton6 = makeSeriesButton(Panel3, "SpeedButton6", kBlue, 8, 17, true);
    SpeedButton8 = makeSeriesButton(Panel3, "SpeedButton8", kRed, 57, 17, true);
    SpeedButton1 =
            makeGlyphButton(Panel3, "SpeedButton1", QStringLiteral("open"), 106, 17, openHint);

    Label9 = makeLabel(Panel3, "Label9", 144, 0, 134);
    SpeedButton9 = makeSeriesButton(Panel3, "SpeedButton9", kGreen, 144, 17, false);
    SpeedButton10 = makeSeriesButton(Panel3, "SpeedButton10", kYellow, 193, 17, false);
    SpeedButton2 =
            makeGlyphButton(Panel3, "SpeedButton2", QStringLiteral("open"), 242, 17, openHint);

    Label11 = makeLabel(Panel3, "Label11", 280, 0, 134);
    SpeedButton12 = makeSeriesButton(Panel3, "SpeedButton12", kGreen, 280, 19, false);
    SpeedButton13 = makeSeriesButton(Panel3, "SpeedButton13", kYellow, 329, 19, false);
    SpeedButton11 =
            makeGlyphButton(Panel3, "SpeedButton11", QStringLiteral("open"), 378, 19, openHint);

    SpeedButton3 = makeGlyphButton(Panel3, "SpeedButton3", QStringLiteral("undozoom"), 10, 57);
    SpeedButton4 = makeGlyphButton(Panel3, "SpeedButton4", QStringLiteral("zoomin"), 34, 57);
    SpeedButton5 = makeGlyphButton(Panel3, "SpeedButton5", QStringLiteral("zoomout"), 58, 57);
    SpeedButton7 = makeGlyphButton(Panel3, "SpeedButton7", QStringLiteral("view3d"), 82, 57);
    SpeedButton7->setCheckable(true);

    // Its items come from the tables.
    RadioGroup1 = new RadioGroup(Panel3);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(120, 50, 177, 32);
    RadioGroup1->buttons()->setObjectName(QStringLiteral("RadioGroup1Items"));

    CheckBox1 = new QCheckBox(Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(312, 64, 89, 17);
    setColour(CheckBox1, QPalette::WindowText, kMaroon);
    CheckBox1->setChecked(true);
}

void TForm1::createChartMenu()
{
    // Between Setup and Help: the tool strip's commands, for the keyboard.
    Graf1 = makeMenu(this, "Graf1");
    chartmenu::fill(*Graf1, {
                                    {"Compare1Open1", SpeedButton2},
                                    {"Compare2Open1", SpeedButton11},
                            });
    // Commands of the menu's own, with no button to press.
    Compare1Clear1 = makeAction(Graf1, "Compare1Clear1");
    Graf1->addAction(Compare1Clear1);
    Compare2Clear1 = makeAction(Graf1, "Compare2Clear1");
    Graf1->addAction(Compare2Clear1);
    chartmenu::fill(*Graf1, {
                                    {nullptr, nullptr},
                                    {"Zoomin1", SpeedButton4},
                                    {"Zoomout1", SpeedButton5},
                                    {"Undozoom1", SpeedButton3},
                                    {"View3D1", SpeedButton7},
                                    {nullptr, nullptr},
                                    {"CurrentSplit1", SpeedButton6},
                                    {"CurrentTotal1", SpeedButton8},
                                    {"Compare1Split1", SpeedButton9},
                                    {"Compare1Total1", SpeedButton10},
                                    {"Compare2Split1", SpeedButton12},
                                    {"Compare2Total1", SpeedButton13},
                            });
    // The plan's series has no button of its own: the item is its toggle.
    Graf1->addSeparator();
    PlanSeries1 = makeAction(Graf1, "PlanSeries1");
    PlanSeries1->setCheckable(true);
    PlanSeries1->setChecked(true);
    Graf1->addAction(PlanSeries1);
    MainMenu1->insertMenu(Hjlp1->menuAction(), Graf1);
}

void TForm1::createRaceMenu()
{
    // After the chart menu. The clock's items answer one key each, wherever the focus is, so a
    // lap is taken while the user types or edits the table.
    Race1 = makeMenu(this, "Race1");
    PlanRace1 = makeAction(Race1, "PlanRace1");
    SavePlan1 = makeAction(Race1, "SavePlan1", QStringLiteral("save"));
    PrintPaceBand1 = makeAction(Race1, "PrintPaceBand1", QStringLiteral("print"));
    ClearPlan1 = makeAction(Race1, "ClearPlan1");
    StartClock1 = makeAction(Race1, "StartClock1");
    StartClock1->setShortcut(QKeySequence(Qt::Key_F6));
    Lap1 = makeAction(Race1, "Lap1");
    Lap1->setShortcut(QKeySequence(Qt::Key_F7));
    StopClock1 = makeAction(Race1, "StopClock1");
    StopClock1->setShortcut(QKeySequence(Qt::Key_F8));
    for (QAction *item : {PlanRace1, SavePlan1, PrintPaceBand1, ClearPlan1})
        Race1->addAction(item);
    Race1->addSeparator();
    for (QAction *item : {StartClock1, Lap1, StopClock1}) {
        item->setShortcutContext(Qt::WindowShortcut);
        Race1->addAction(item);
    }
    MainMenu1->insertMenu(Hjlp1->menuAction(), Race1);
}

void TForm1::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusBarHeight);
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(kStatusPanelWidth);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(panel);
        m_statusPanels[i] = panel;
    }
    PlanPanel = new QLabel(StatusBar1);
    PlanPanel->setObjectName(QStringLiteral("PlanPanel"));
    PlanPanel->setMinimumWidth(kStatusPanelWidth);
    PlanPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(PlanPanel);
    PlanPanel->hide();
    ClockPanel = new LapClockLabel(*m_raceDay, m_rs, siLang1.lookup(), StatusBar1);
    ClockPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(ClockPanel);
    ClockPanel->hide();
    setStatusBar(StatusBar1);
}

void TForm1::setUpTabOrder()
{
    QWidget *const order[] = {MaskEdit1, MaskEdit3, MaskEdit2,
                              MaskEdit4, BitBtn1,   BitBtn2,
                              RichEdit1, BitBtn3,   RadioGroup1Items->button(0),
                              CheckBox1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
