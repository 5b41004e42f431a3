#include "shell/tform1.h"

#include "chart/chartcolor.h"
#include "chart/chartwidget.h"
#include "session/runsession.h"
#include "shell/chartcommands.h"
#include "shell/entrycommands.h"
#include "shell/fieldwidths.h"
#include "shell/filecommands.h"
#include "shell/filedialog.h"
#include "shell/helpcommands.h"
#include "shell/icons.h"
#include "shell/lapclocklabel.h"
#include "shell/printcommands.h"
#include "shell/racecommands.h"
#include "shell/runscommands.h"
#include "shell/setupcommands.h"
#include "shell/tform1controls.h"
#include "shell/turllauncher.h"
#include "shell/windowplace.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "widgets/anchors.h"
#include "widgets/elidedlabel.h"
#include "widgets/legiblecolours.h"
#include "widgets/maskedit.h"
#include "widgets/panelsplitter.h"
#include "widgets/radiogroup.h"
#include "widgets/statuspanels.h"
#include "widgets/tablebox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window was designed as 640 × 480 pixels outside, on a platform whose frame takes 4 pixels
// at each edge and 19 for the caption. Qt sizes a window by what lies inside its frame, and that
// inside, 632 × 453, is what the controls are placed in: the 19-pixel menu bar, the 217-pixel
// entry panel beside a 415 × 415 right panel, and the 19-pixel status bar.
constexpr QSize kDesignOuterSize(640, 480);
constexpr QSize kDesignInnerSize(632, 453);
constexpr int kMenuBarHeight = 19;
constexpr int kStatusBarHeight = 19;
// A line of panels in it, below the bar's own spacing at its top.
constexpr int kStatusLineHeight = 16;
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

QMenu *makeMenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    // A popup is a window of its own and takes no font from the main window.
    menu->setFont(parent->font());
    return menu;
}

} // namespace

// The designed window: its controls, tool strip and status bar at their design places and its
// menus, before any command exists.
void TForm1::setupUi()
{
    TForm1Controls &ui = *m_ui;
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(icons::programIcon());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    ui.ActionList1 = new QObject(this);
    ui.ActionList1->setObjectName(QStringLiteral("ActionList1"));
    using Kind = FileDialog::Kind;
    ui.OpenDialog1 =
            new FileDialog(Kind::Open, QStringLiteral("OpenDialog1"),
                           QStringLiteral("Textfiles|*.txt|All|*.*"), QStringLiteral("txt"), this);
    ui.SaveDialog1 =
            new FileDialog(Kind::Save, QStringLiteral("SaveDialog1"),
                           QStringLiteral("Text files|*.txt|All|*.*"), QStringLiteral("txt"), this);
    // Its filter comes from the tables, as the import's and export's do.
    ui.SavePictureDialog1 = new FileDialog(Kind::SavePicture, QStringLiteral("SavePictureDialog1"),
                                           QString(), QString(), this);
    ui.UrlLauncher1 = new TUrlLauncher(m_platform, this);
    ui.ImportDialog1 =
            new FileDialog(Kind::Open, QStringLiteral("ImportDialog1"), QString(), QString(), this);
    ui.ExportDialog1 = new FileDialog(Kind::Save, QStringLiteral("ExportDialog1"), QString(),
                                      QStringLiteral("csv"), this);
    // A plan is saved as a split file, but not over the name the run was saved under.
    ui.SavePlanDialog1 =
            new FileDialog(Kind::Save, QStringLiteral("SavePlanDialog1"),
                           QStringLiteral("Text files|*.txt|All|*.*"), QStringLiteral("txt"), this);

    createMenus();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // At the design size both panels have their design widths and the handle cannot move; a
    // wider window gives the table its nine columns first, then the chart the rest.
    ui.Splitter1 = new PanelSplitter(central);
    ui.Splitter1->setObjectName(QStringLiteral("Splitter1"));
    columns->addWidget(ui.Splitter1);

    ui.Panel1 = new QWidget(ui.Splitter1);
    ui.Panel1->setObjectName(QStringLiteral("Panel1"));
    ui.Panel1->setMinimumWidth(kPanel1Width);
    ui.Splitter1->addWidget(ui.Panel1);

    ui.Panel2 = new QWidget(ui.Splitter1);
    ui.Panel2->setObjectName(QStringLiteral("Panel2"));
    ui.Panel2->setMinimumWidth(kDesignInnerSize.width() - kPanel1Width);
    ui.Splitter1->addWidget(ui.Panel2);
    ui.Splitter1->setStretchFactor(0, 0);
    ui.Splitter1->setStretchFactor(1, 1);
    auto *rows = new QVBoxLayout(ui.Panel2);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    ui.Panel3 = new QWidget(ui.Panel2);
    ui.Panel3->setObjectName(QStringLiteral("Panel3"));
    ui.Panel3->setFixedHeight(kPanel3Height);
    rows->addWidget(ui.Panel3);
    ui.Chart1 = new ChartWidget(m_rs, ui.Panel2);
    ui.Chart1->setObjectName(QStringLiteral("Chart1"));
    rows->addWidget(ui.Chart1, 1);
    setCentralWidget(central);

    createEntryPanel();
    ui.Splitter1->setPreferredFirstWidth([&ui] {
        // The table's margins in the panel as designed: 8 pixels left of it, 24 right.
        return ui.RichEdit1->widthForColumns(splittable::kCellCount) + kPanel1Width - 185;
    });
    createToolStrip();
    createStatusBar();
}

void TForm1::placeOnScreen()
{
    TForm1Controls &ui = *m_ui;
    setMinimumSize(kDesignInnerSize);
    resize(kDesignInnerSize);
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center()
             - QPoint(kDesignOuterSize.width() / 2, kDesignOuterSize.height() / 2));
    }
    // Where it was left, as far as the screens there are now show it.
    const std::optional<windowplace::Place> place = windowplace::read(m_platform.settings());
    if (!place)
        return;
    if (const std::optional<QRect> fitted =
                windowplace::fitted(place->normal, minimumSize(), screens)) {
        resize(fitted->size());
        move(fitted->topLeft());
    }
    if (place->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    ui.Splitter1->setChosenFirstWidth(place->border);
}

windowplace::Place TForm1::place() const
{
    // The frame's corner, as move() takes it, and the size inside the frame, as resize() does.
    const QPoint frame = geometry().topLeft() - pos();
    const QRect normal = isMaximized() || isFullScreen()
            ? QRect(normalGeometry().topLeft() - frame, normalGeometry().size())
            : QRect(pos(), size());
    return {normal, isMaximized(), m_ui->Splitter1->chosenFirstWidth()};
}

void TForm1::createMenus()
{
    TForm1Controls &ui = *m_ui;
    ui.MainMenu1 = new QMenuBar(this);
    ui.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    ui.MainMenu1->setFixedHeight(kMenuBarHeight);
    setMenuBar(ui.MainMenu1);

    ui.Filer1 = makeMenu(this, "Filer1");
    ui.Recentfiles1 = makeMenu(ui.Filer1, "Recentfiles1");
    ui.Print2 = makeMenu(ui.Filer1, "Print2");
    ui.Print2->setIcon(icons::glyph(QStringLiteral("print")));
    ui.Setup1 = makeMenu(this, "Setup1");
    ui.Language1 = makeMenu(ui.Setup1, "Language1");
    ui.Distanceenhed1 = makeMenu(ui.Setup1, "Distanceenhed1");
    ui.Hastighedsenhed1 = makeMenu(ui.Setup1, "Hastighedsenhed1");
    // Between Setup and Help: the tool strip's commands, for the keyboard; then race day.
    ui.Graf1 = makeMenu(this, "Graf1");
    ui.Race1 = makeMenu(this, "Race1");
    ui.Hjlp1 = makeMenu(this, "Hjlp1");
    for (QMenu *menu : {ui.Filer1, ui.Setup1, ui.Graf1, ui.Race1, ui.Hjlp1})
        ui.MainMenu1->addMenu(menu);
}

// The command objects' actions in the menus, in the design's order.
void TForm1::placeMenuItems()
{
    TForm1Controls &ui = *m_ui;
    QMenu &files = *ui.Filer1;
    files.addAction(m_files->Open2);
    files.addMenu(ui.Recentfiles1);
    files.addAction(m_files->Save1);
    files.addAction(m_files->Importlaps1);
    files.addAction(m_files->Importfromwatch1);
    files.addAction(m_files->ExportasCSV1);
    files.addAction(m_runs->Runs1);
    files.addSeparator();
    files.addAction(m_files->Deletelastsplit1);
    files.addSeparator();
    files.addMenu(ui.Print2);
    ui.Print2->addAction(m_print->Udskrivrapport1);
    ui.Print2->addAction(m_chart->Print1);
    ui.Print2->addAction(m_print->Printvalues1);
    files.addAction(m_chart->Savegraphicsasbitmap1);
    files.addSeparator()->setObjectName(QStringLiteral("N1"));
    files.addAction(m_files->Exit1);

    ui.Language1->addActions({m_setup->Dansk1, m_setup->English1});
    ui.Setup1->addMenu(ui.Language1);
    for (QAction *item : m_setup->distanceItems)
        ui.Distanceenhed1->addAction(item);
    ui.Setup1->addMenu(ui.Distanceenhed1);
    for (QAction *item : m_setup->speedItems)
        ui.Hastighedsenhed1->addAction(item);
    ui.Setup1->addMenu(ui.Hastighedsenhed1);
    ui.Setup1->addSeparator();
    ui.Setup1->addAction(m_runs->Runsfolder1);

    m_chart->fillMenu(*ui.Graf1);
    ui.Graf1->addSeparator();
    ui.Graf1->addAction(m_race->PlanSeries1);

    ui.Race1->addActions(
            {m_race->PlanRace1, m_race->SavePlan1, m_race->PrintPaceBand1, m_race->ClearPlan1});
    ui.Race1->addSeparator();
    ui.Race1->addActions({m_race->StartClock1, m_race->Lap1, m_race->StopClock1});

    ui.Hjlp1->addAction(m_help->Userguide1);
    ui.Hjlp1->addAction(m_help->HomePage1);
    ui.Hjlp1->addSeparator();
    ui.Hjlp1->addAction(m_help->Om1);

    // The keys of the window's own, with no menu item to show them.
    addAction(m_entry->UpdateKey1);
}

void TForm1::createEntryPanel()
{
    TForm1Controls &ui = *m_ui;
    ui.GroupBox1 = new QGroupBox(ui.Panel1);
    ui.GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ui.GroupBox1->setGeometry(8, 8, 185, 169);

    ui.Label6 = makeLabel(ui.GroupBox1, "Label6", 8, 28, 30);
    ui.MaskEdit1 = makeEdit(ui.GroupBox1, "MaskEdit1", QRect(40, 20, 57, 21), kBlue);
    ui.Label1 = makeLabel(ui.GroupBox1, "Label1", 40, 44, 70);
    ui.MaskEdit3 = makeEdit(ui.GroupBox1, "MaskEdit3", QRect(112, 20, 49, 21), kBlue);
    ui.Label3 = makeLabel(ui.GroupBox1, "Label3", 112, 44, 71);

    ui.Label8 = makeLabel(ui.GroupBox1, "Label8", 8, 76, 30);
    ui.MaskEdit2 = makeEdit(ui.GroupBox1, "MaskEdit2", QRect(40, 68, 57, 21), kRed);
    ui.Label2 = makeLabel(ui.GroupBox1, "Label2", 40, 92, 70);
    ui.MaskEdit4 = makeEdit(ui.GroupBox1, "MaskEdit4", QRect(112, 68, 49, 21), kRed);
    ui.Label4 = makeLabel(ui.GroupBox1, "Label4", 112, 92, 71);

    // The widest values of a run show whole in the substitute fonts: each field may grow to the
    // right up to the next control (or the group's frame).
    fieldwidths::fitWidth(*ui.MaskEdit1, fieldwidths::widestTime(), 112 - 40 - 4);
    fieldwidths::fitWidth(*ui.MaskEdit2, fieldwidths::widestTime(), 112 - 40 - 4);
    fieldwidths::fitWidth(*ui.MaskEdit3, fieldwidths::widestDistance(), 185 - 112 - 4);
    fieldwidths::fitWidth(*ui.MaskEdit4, fieldwidths::widestDistance(), 185 - 112 - 4);

    // The time fields' masks come from the tables; their ':' is the regional separator.
    ui.MaskEdit1->setTimeSeparator(m_rs.timeSeparator);
    ui.MaskEdit2->setTimeSeparator(m_rs.timeSeparator);
    const auto keyFilter = [this](QChar key) {
        return SplitRecorder::acceptsKey(key, m_rs);
    };
    ui.MaskEdit3->setKeyFilter(keyFilter);
    ui.MaskEdit4->setKeyFilter(keyFilter);

    ui.BitBtn1 =
            makeBitBtn(ui.GroupBox1, "BitBtn1", QStringLiteral("insert"), QRect(56, 128, 75, 25));
    ui.BitBtn1->setDefault(true);
    // In the free room right of Insert, level with it; a speed button, so the keys keep the tab
    // order of the entry fields and Insert (the Files menu has the command for the keyboard).
    ui.SpeedButton14 =
            makeGlyphButton(ui.GroupBox1, "SpeedButton14", QStringLiteral("deletelast"), 137, 129);

    ui.Label7 = makeLabel(ui.Panel1, "Label7", 8, 192, kPanel1Width - 8 - 4);

    ui.RichEdit1 = new TableBox(ui.Panel1);
    ui.RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    ui.RichEdit1->setGeometry(8, 208, 185, 153);
    ui.RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui.RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in the other fields; the table's tabs are written by
    // the program.
    ui.RichEdit1->setTabChangesFocus(true);
    // Tab stops far enough apart that the columns line up with a gap between them, also with
    // five-digit distances in the substitute font.
    ui.RichEdit1->setTabStopDistance(fieldwidths::tableTabStop(ui.RichEdit1->fontMetrics()));

    ui.BitBtn2 = makeBitBtn(ui.Panel1, "BitBtn2", QStringLiteral("update"), QRect(8, 376, 75, 25));
    ui.BitBtn3 =
            makeBitBtn(ui.Panel1, "BitBtn3", QStringLiteral("eraseall"), QRect(118, 376, 75, 25));

    // Taller, the table takes the height; wider, the width; its buttons stay beneath it.
    auto *anchors = new Anchors(
            *ui.Panel1,
            QSize(kPanel1Width, kDesignInnerSize.height() - kMenuBarHeight - kStatusBarHeight));
    anchors->anchor(ui.RichEdit1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(ui.BitBtn2, Qt::LeftEdge | Qt::BottomEdge);
    anchors->anchor(ui.BitBtn3, Qt::RightEdge | Qt::BottomEdge);

    ui.RichEdit2 = new QPlainTextEdit(ui.Panel1);
    ui.RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    ui.RichEdit2->setGeometry(32, 232, 185, 89);
    ui.RichEdit2->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui.RichEdit2->setPlainText(QStringLiteral("RichEdit2"));
    ui.RichEdit2->hide();
}

void TForm1::createToolStrip()
{
    TForm1Controls &ui = *m_ui;
    // The open buttons' hint reads the same in both languages.
    const QString openHint = QStringLiteral("Open file");

    ui.Label10 = makeLabel(ui.Panel3, "Label10", 8, 0, 134);
    ui.SpeedButton6 = makeSeriesButton(ui.Panel3, "SpeedButton6", kBlue, 8, 17, true);
    ui.SpeedButton8 = makeSeriesButton(ui.Panel3, "SpeedButton8", kRed, 57, 17, true);
    ui.SpeedButton1 =
            makeGlyphButton(ui.Panel3, "SpeedButton1", QStringLiteral("open"), 106, 17, openHint);

    ui.Label9 = makeLabel(ui.Panel3, "Label9", 144, 0, 134);
    ui.SpeedButton9 = makeSeriesButton(ui.Panel3, "SpeedButton9", kGreen, 144, 17, false);
    ui.SpeedButton10 = makeSeriesButton(ui.Panel3, "SpeedButton10", kYellow, 193, 17, false);
    ui.SpeedButton2 =
            makeGlyphButton(ui.Panel3, "SpeedButton2", QStringLiteral("open"), 242, 17, openHint);

    ui.Label11 = makeLabel(ui.Panel3, "Label11", 280, 0, 134);
    ui.SpeedButton12 = makeSeriesButton(ui.Panel3, "SpeedButton12", kGreen, 280, 19, false);
    ui.SpeedButton13 = makeSeriesButton(ui.Panel3, "SpeedButton13", kYellow, 329, 19, false);
    ui.SpeedButton11 =
            makeGlyphButton(ui.Panel3, "SpeedButton11", QStringLiteral("open"), 378, 19, openHint);

    ui.SpeedButton3 =
            makeGlyphButton(ui.Panel3, "SpeedButton3", QStringLiteral("undozoom"), 10, 57);
    ui.SpeedButton4 = makeGlyphButton(ui.Panel3, "SpeedButton4", QStringLiteral("zoomin"), 34, 57);
    ui.SpeedButton5 = makeGlyphButton(ui.Panel3, "SpeedButton5", QStringLiteral("zoomout"), 58, 57);
    ui.SpeedButton7 = makeGlyphButton(ui.Panel3, "SpeedButton7", QStringLiteral("view3d"), 82, 57);
    ui.SpeedButton7->setCheckable(true);

    // Its items come from the tables.
    ui.RadioGroup1 = new RadioGroup(ui.Panel3);
    ui.RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    ui.RadioGroup1->setGeometry(120, 50, 177, 32);
    ui.RadioGroup1Items = ui.RadioGroup1->buttons();
    ui.RadioGroup1Items->setObjectName(QStringLiteral("RadioGroup1Items"));

    ui.CheckBox1 = new QCheckBox(ui.Panel3);
    ui.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ui.CheckBox1->setGeometry(312, 64, 89, 17);
    setColour(ui.CheckBox1, QPalette::WindowText, kMaroon);
    ui.CheckBox1->setChecked(true);
}

void TForm1::createStatusBar()
{
    TForm1Controls &ui = *m_ui;
    ui.StatusBar1 = new QStatusBar(this);
    ui.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    ui.StatusBar1->setFixedHeight(kStatusBarHeight);
    // The panels fit the window's width, on a second line when they must: the window keeps its
    // size whatever they say, and the chart gives up the second line's height.
    ui.StatusPanels1 = new StatusPanels(kStatusLineHeight, ui.StatusBar1);
    connect(ui.StatusPanels1, &StatusPanels::linesChanged, ui.StatusBar1, [&ui](int lines) {
        ui.StatusBar1->setFixedHeight(kStatusBarHeight + (lines - 1) * kStatusLineHeight);
    });
    ui.StatusPanels1->setObjectName(QStringLiteral("StatusPanels1"));
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ui.StatusPanels1->addFixed(panel, kStatusPanelWidth);
        ui.SummaryPanels[i] = panel;
    }
    ui.PlanPanel = new ElidedLabel;
    ui.PlanPanel->setObjectName(QStringLiteral("PlanPanel"));
    ui.PlanPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui.PlanPanel->hide();
    ui.StatusPanels1->addExtra(ui.PlanPanel);
    ui.StatusBar1->addWidget(ui.StatusPanels1, 1);
    setStatusBar(ui.StatusBar1);
}

// The lap clock reads race day's clock: it follows the session's.
void TForm1::createClockPanel()
{
    TForm1Controls &ui = *m_ui;
    ui.ClockPanel = new LapClockLabel(m_session->raceDay(), m_rs, m_session->lookup());
    ui.ClockPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui.ClockPanel->hide();
    ui.StatusPanels1->addExtra(ui.ClockPanel);
}

void TForm1::setUpTabOrder()
{
    TForm1Controls &ui = *m_ui;
    std::vector<QWidget *> order {ui.MaskEdit1, ui.MaskEdit3, ui.MaskEdit2, ui.MaskEdit4,
                                  ui.BitBtn1,   ui.BitBtn2,   ui.RichEdit1, ui.BitBtn3};
    for (QAbstractButton *mode : ui.RadioGroup1Items->buttons())
        order.push_back(mode);
    order.push_back(ui.CheckBox1);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TForm1::followCheckedMode()
{
    for (QAbstractButton *mode : m_ui->RadioGroup1Items->buttons())
        mode->setFocusPolicy(mode->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
