// The main window as built: names, places, start state, start-up and closing.

#include "windowfixture.h"

#include "chart/chartwidget.h"
#include "darkpalette.h"
#include "i18n/lookup.h"
#include "shell/recentfiles.h"
#include "shell/tsplashscreen.h"
#include "split/linestore.h"
#include "widgets/legiblecolours.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

// Checks the finished main window from outside: where its widgets stand, what they say and look
// like, the state it starts in, its menus, and how it starts and closes. The tests reach controls
// through the fixture's pointers or by object name, so renaming a control breaks them although the
// window looks the same. Where a _data function exists, Qt Test runs its test once per row, and
// the window is built anew for each row. No window is shared between tests;
// splashReleasedByFormCreate constructs the form itself because it has to hand over the splash
// screen. The dark palette test changes state of the whole application and puts it back after its
// window is gone.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void geometryAtDesignSize_data();
    void geometryAtDesignSize();
    void widestValuesShowWhole_data();
    void widestValuesShowWhole();
    void marathonColumnsKeepAGap();
    void chartStandsBelowTheToolStrip();
    void cannotShrinkBelowDesignSize();
    void looksOfKeyControls_data();
    void looksOfKeyControls();
    void disabledGlyphIsGreyed();
    void startState();
    void objectNames_data();
    void objectNames();
    void menuStructure();
    void darkPaletteKeepsEveryTextLegible();
    void everyCommandHasAnAccelerator_data();
    void everyCommandHasAnAccelerator();
    void chartMenuPressesTheToolButtons();
    void checkItemsDoNotToggleThemselves();
    void tabOrder();
    void splashReleasedByFormCreate();
    void exitClosesWindow();
};

// The places fit together, so moving one usually means moving its neighbours. Across, Panel1 is
// 217 wide and Panel2 starts at 217 and ends at 217 + 415 = 632. Down, Panel3 ends at 19 + 89 =
// 108 where Chart1 starts, and Chart1 ends at 108 + 326 = 434 where StatusBar1 starts, which ends
// at 453, the window's height.
void TestMainWindow::geometryAtDesignSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // within the window, below its frame
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 19, 217, 415);
    QTest::newRow("Panel2") << "Panel2" << QRect(217, 19, 415, 415);
    QTest::newRow("Panel3") << "Panel3" << QRect(217, 19, 415, 89);
    QTest::newRow("Chart1") << "Chart1" << QRect(217, 108, 415, 326);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 434, 632, 19);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 27, 185, 169);
    QTest::newRow("MaskEdit1") << "MaskEdit1" << QRect(48, 47, 57, 21);
    QTest::newRow("MaskEdit4") << "MaskEdit4" << QRect(120, 95, 49, 21);
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(64, 155, 75, 25);
    QTest::newRow("SpeedButton14") << "SpeedButton14" << QRect(145, 156, 23, 22);
    QTest::newRow("RichEdit1") << "RichEdit1" << QRect(8, 227, 185, 153);
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(118, 395, 75, 25);
    QTest::newRow("SpeedButton6") << "SpeedButton6" << QRect(225, 36, 48, 22);
    QTest::newRow("SpeedButton11") << "SpeedButton11" << QRect(595, 38, 23, 22);
    QTest::newRow("SpeedButton7") << "SpeedButton7" << QRect(299, 76, 23, 22);
    QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(337, 69, 177, 32);
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(529, 83, 89, 17);
}

// Finds the widget by its object name and compares its rectangle with the row's, exactly for all
// but the entry fields.
void TestMainWindow::geometryAtDesignSize()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    WindowFixture w;
    WindowControls &f = w.ui;
    QCOMPARE(f.size(), QSize(632, 453));
    auto *widget = f.findChild<QWidget *>(name);
    QVERIFY(widget);
    // geometry() would be relative to the widget's parent, and the widgets sit at different
    // depths, in panels and group boxes. Mapping the top left corner to the window gives them all
    // the one origin the table uses.
    const QRect actual(widget->mapTo(&f.window, QPoint(0, 0)), widget->size());
    // An entry field keeps its place and may only grow to the right, where the substitute font
    // needs the room for the widest value of a run.
    if (qobject_cast<QLineEdit *>(widget)) {
        // The width is only a lower bound here: MaskEdit4, 49 in the table, passes at 60 and fails
        // at 48. The return keeps the exact comparison below for other widgets.
        QCOMPARE(actual.topLeft(), place.topLeft());
        QCOMPARE(actual.height(), place.height());
        QVERIFY(actual.width() >= place.width());
        return;
    }
    QCOMPARE(actual, place);
}

// Times go to the two time fields and distances to the two distance fields. "23:59:59" fills the
// eight characters that startState finds as the limit of MaskEdit1.
void TestMainWindow::widestValuesShowWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("MaskEdit1") << "MaskEdit1" << "23:59:59";
    QTest::newRow("MaskEdit2") << "MaskEdit2" << "23:59:59";
    QTest::newRow("MaskEdit3") << "MaskEdit3" << "100000.00";
    QTest::newRow("MaskEdit4") << "MaskEdit4" << "100000.00";
    // clang-format on
}

// Measures the text by its caret: the caret's place is read before the first and after the last
// character, and the distance between them is compared with the width the font gives the text.
void TestMainWindow::widestValuesShowWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    WindowFixture w;
    auto *edit = w.form->findChild<QLineEdit *>(name);
    QVERIFY(edit);
    edit->setText(text);
    edit->setCursorPosition(0);
    // The input method query is the public way to the caret's rectangle in the field's own
    // coordinates. Its centre is taken both times, so the caret's own width cancels out in the
    // difference.
    const int home = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(int(edit->text().size()));
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // Unscrolled, the caret at the end stands a whole text's width right of the caret at home.
    QVERIFY2(end - home >= edit->fontMetrics().horizontalAdvance(edit->displayText()) - 1,
             qPrintable(
                     QStringLiteral("%1 scrolls in a field %2 wide").arg(text).arg(edit->width())));
    // And that end lies inside the frame (a field too narrow clips it there).
    QVERIFY2(end < edit->width() - 2,
             qPrintable(QStringLiteral("%1 is clipped in a field %2 wide")
                                .arg(text)
                                .arg(edit->width())));
    // geometryAtDesignSize lets a field grow to the right without limit; this sets the limit.
    // right() is the field's last pixel column, so it must be less than the parent's width for the
    // whole field to lie inside.
    QVERIFY(edit->geometry().right() < edit->parentWidget()->width());
}

// Puts a header and two long rows into the table and asks the text layout where each cell begins
// and ends in pixels, so the check holds for whatever font is really used.
void TestMainWindow::marathonColumnsKeepAGap()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QStringList lines {QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\t"
                                      "T-pace\tT-speed")};
    // Row 43 is not a continuation of row 42: it gives the whole marathon as a single split, so
    // that the split columns too must hold values as wide as the totals, 03:30:00 and 42195.00.
    lines << QStringLiteral("42\t00:04:58\t1000.00\t00:04:58\t12.08\t03:28:58\t42000.00\t"
                            "00:04:58\t12.06")
          << QStringLiteral("43\t03:30:00\t42195.00\t00:04:58\t12.06\t03:30:00\t42195.00\t"
                            "00:04:58\t12.06");
    f.splitTable().setLines(lines);
    // The distance is in pixels and is the same for all columns, so the widest cell of the table
    // decides how small it may be.
    const qreal stop = f.RichEdit1->tabStopDistance();
    const int gap = 3;
    // A block is one line of the table, the header included, so the headings must fit their
    // columns as well.
    for (QTextBlock block = f.RichEdit1->document()->firstBlock(); block.isValid();
         block = block.next()) {
        QTextLayout *layout = block.layout();
        QVERIFY(layout && layout->lineCount() == 1);
        const QTextLine line = layout->lineAt(0);
        const QString text = block.text();
        int cellStart = 0;
        for (int column = 0; column < 9; ++column) {
            // In the ninth column no tab follows and indexOf gives -1, so the cell runs to the end
            // of the text. In the header "#" ends at the tab at 1 and the next cell starts at 2,
            // whose position must be exactly one stop from the start.
            const int tab = text.indexOf(QLatin1Char('\t'), cellStart);
            const int cellEnd = tab < 0 ? int(text.size()) : tab;
            // Each column starts at its own tab stop, and its text ends a gap before the next.
            QCOMPARE(line.cursorToX(cellStart) - line.cursorToX(0), column * stop);
            // The last cell has no neighbour to keep clear of. A cell that reached past its stop
            // would also push the next one to a later stop, and the comparison above would fail
            // for that column.
            if (tab >= 0)
                QVERIFY2(line.cursorToX(cellEnd) + gap <= line.cursorToX(0) + (column + 1) * stop,
                         qPrintable(text.mid(cellStart, cellEnd - cellStart)));
            // Steps over the tab itself to the first character of the next cell.
            cellStart = cellEnd + 1;
        }
    }
}

void TestMainWindow::chartStandsBelowTheToolStrip()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QVERIFY(f.chart());
    // Comparing the whole list, not just the first hit, also proves that no second widget bears
    // the name, which would make a lookup by name ambiguous.
    QCOMPARE(f.findChildren<QWidget *>(QStringLiteral("Chart1")), QList<QWidget *> {f.chart()});
    QCOMPARE(f.chart()->parentWidget(), f.Panel2);
    // These coordinates are Panel2's, not the window's: Panel2 stands at (217, 19), so (0, 89)
    // here is the (217, 108) of the geometry table. The comparison is retried because a layout may
    // settle only once events have been handled.
    QTRY_COMPARE(f.chart()->geometry(), QRect(0, 89, 415, 326));
    QVERIFY(f.chart()->isVisible());
}

void TestMainWindow::cannotShrinkBelowDesignSize()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    // The design size is that of the window's inside, without its frame, and serves as the minimum
    // as well as the starting size.
    QCOMPARE(f.minimumSize(), QSize(632, 453));
    // Qt holds a resize to the minimum size, so asking for less must leave the window as it was,
    // and in the same place.
    f.resize(300, 200);
    QCOMPARE(f.size(), QSize(632, 453));
    // Placed where a window of the design's 640 × 480 outside stands centred on the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // pos() counts the frame, hence the outside size. On a free area of 1280 × 1024 at the origin,
    // center() is (639, 511) and the window must stand at (319, 271).
    QCOMPARE(f.pos(), available.center() - QPoint(640 / 2, 480 / 2));
}

// A row names a widget, the look to read from it and the look's value as text. The word in the
// second column decides how looksOfKeyControls reads it: a few are handled specially, and the
// others must be the exact name of a Qt property.
void TestMainWindow::looksOfKeyControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("expected");
    // The row's tag joins widget and look, as in "SpeedButton6 font", because one widget has
    // several rows and a failure should tell which look was wrong.
    const auto row = [](const char *name, const char *look, const QString &expected) {
        QTest::addRow("%s %s", name, look)
                << QString::fromLatin1(name) << QString::fromLatin1(look) << expected;
    };
    // Must use the same format as the reading side, since the two are compared as strings: blue
    // becomes "#ff0000ff", with the opacity first.
    const auto colour = [](const QColor &c) {
        return c.name(QColor::HexArgb);
    };
    row("Form1", "windowTitle", QStringLiteral("Stridemark 1.0"));
    // QFont reports the family that was asked for, so this row holds even on a machine where
    // another font is substituted for it.
    row("Form1", "font", QStringLiteral("MS Sans Serif 8"));
    row("MaskEdit1", "text colour", colour(QColor(0, 0, 255)));
    row("MaskEdit2", "text colour", colour(QColor(255, 0, 0)));
    row("MaskEdit4", "text colour", colour(QColor(255, 0, 0)));
    row("CheckBox1", "window text colour", colour(QColor(128, 0, 0)));

    struct SeriesButton
    {
        const char *name;
        const char *caption;
        QColor colour;
    };
    // The captions repeat, three times Split and three times Total, and two pairs share their
    // colours as well; only the object name tells these buttons apart.
    const SeriesButton seriesButtons[] = {
            {"SpeedButton6", "Split", QColor(0, 0, 255)},  {"SpeedButton8", "Total", Qt::red},
            {"SpeedButton9", "Split", QColor(0, 128, 0)},  {"SpeedButton10", "Total", Qt::yellow},
            {"SpeedButton12", "Split", QColor(0, 128, 0)}, {"SpeedButton13", "Total", Qt::yellow},
    };
    for (const SeriesButton &b : seriesButtons) {
        row(b.name, "text", QString::fromLatin1(b.caption));
        row(b.name, "button text colour", colour(b.colour));
        row(b.name, "font", QStringLiteral("Comic Sans MS 9 bold"));
        row(b.name, "checkable", QStringLiteral("true"));
    }
    // The buttons in this list show a picture only and are of one size; SpeedButton6, for
    // comparison, is 48 wide to hold its word.
    for (const char *glyph : {"SpeedButton1", "SpeedButton2", "SpeedButton11", "SpeedButton3",
                              "SpeedButton4", "SpeedButton5", "SpeedButton7"}) {
        row(glyph, "size", QStringLiteral("23x22"));
        row(glyph, "picture", QStringLiteral("icon only"));
    }
    row("SpeedButton4", "toolTip", QStringLiteral("Zoom in"));
    row("BitBtn2", "toolTip",
        QStringLiteral("Update current splits. Use it if you manually delete rows in the memobox"));

    // Enum properties are written by the name of their value, not its number.
    row("RichEdit1", "lineWrapMode", QStringLiteral("NoWrap"));
    row("RichEdit1", "horizontalScrollBarPolicy", QStringLiteral("ScrollBarAlwaysOn"));
    row("RichEdit1", "verticalScrollBarPolicy", QStringLiteral("ScrollBarAlwaysOn"));
    row("RichEdit1", "readOnly", QStringLiteral("false"));
    for (const char *panel :
         {"StatusBar1Panel0", "StatusBar1Panel1", "StatusBar1Panel2", "StatusBar1Panel3"})
        row(panel, "width", QStringLiteral("150"));
}

// Turns whatever the row asks for into a string and compares once at the end, so a new kind of
// look needs only a branch that sets the shown text.
void TestMainWindow::looksOfKeyControls()
{
    QFETCH(QString, name);
    QFETCH(QString, look);
    QFETCH(QString, expected);
    WindowFixture w;
    // findChild searches below the form and never returns the form itself, so Form1 has to be
    // taken directly.
    QWidget *widget =
            name == QLatin1String("Form1") ? w.form.get() : w.form->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));

    QString shown;
    if (look == QLatin1String("font")) {
        const QFont font = widget->font();
        shown = QStringLiteral("%1 %2").arg(font.family()).arg(font.pointSize());
        if (font.bold())
            shown += QStringLiteral(" bold");
    } else if (look.endsWith(QLatin1String(" colour"))) {
        // The beginning of the look picks the palette role. "window text colour" starts with
        // neither "text" nor "button" and so falls through to WindowText; any other look ending in
        // " colour" would do so too.
        const QPalette::ColorRole role = look.startsWith(QLatin1String("text")) ? QPalette::Text
                : look.startsWith(QLatin1String("button")) ? QPalette::ButtonText
                                                           : QPalette::WindowText;
        shown = widget->palette().color(role).name(QColor::HexArgb);
    } else if (look == QLatin1String("picture")) {
        // A glyph and no words beside it.
        const auto *button = qobject_cast<QToolButton *>(widget);
        QVERIFY(button);
        // A caption may be present as long as the button's style hides it, so an empty text is not
        // required.
        const bool iconOnly = !button->icon().isNull()
                && (button->text().isEmpty()
                    || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        shown = iconOnly ? QStringLiteral("icon only") : QStringLiteral("not icon only");
    } else {
        // Any other look is a property of the widget, by its name.
        const QMetaObject *meta = widget->metaObject();
        // An unknown name gives index -1 and from it an invalid property, so a misspelt look fails
        // here with its name instead of comparing an empty string.
        const QMetaProperty property = meta->property(meta->indexOfProperty(look.toLatin1()));
        QVERIFY2(property.isValid(), qPrintable(look));
        const QVariant value = property.read(widget);
        // Enums and sizes are formatted by hand: an enum would otherwise give no readable name,
        // and a QSize does not convert to a string. Numbers and booleans do, as "150" and "true".
        if (property.isEnumType())
            shown = QString::fromLatin1(property.enumerator().valueToKey(value.toInt()));
        else if (value.userType() == QMetaType::QSize)
            shown = QStringLiteral("%1x%2")
                            .arg(value.toSize().width())
                            .arg(value.toSize().height());
        else
            shown = value.toString();
    }
    QCOMPARE(shown, expected);
}

void TestMainWindow::disabledGlyphIsGreyed()
{
    // A disabled glyph has a look of its own: greyed, not the normal picture.
    WindowFixture w;
    const QIcon insert = w.ui.BitBtn1->icon();
    const QImage normal = insert.pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = insert.pixmap(16, 16, QIcon::Disabled).toImage();
    // Needed beside the grey check: a picture that was grey to begin with would pass that one
    // without looking any different when disabled.
    QVERIFY(normal != disabled);
    bool allGrey = true;
    // The bounds come from the picture itself, as QIcon may return one smaller than the 16 × 16
    // asked for.
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor c = disabled.pixelColor(x, y);
            // Grey means equal red, green and blue. Fully transparent pixels are skipped, since a
            // colour stored there is never seen.
            if (c.alpha() > 0 && (c.red() != c.green() || c.green() != c.blue()))
                allGrey = false;
        }
    }
    QVERIFY(allGrey);
}

void TestMainWindow::startState()
{
    WindowFixture w;
    // Without an active window the application has no focus widget, and the focus check further
    // down would fail for a reason that has nothing to do with the window's code.
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    QCOMPARE(f.splitTable().lines(),
             QStringList {QStringLiteral(
                     "#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed")});
    QCOMPARE(f.runningState().SplitCount, 0);
    // Goes with Meter1 being checked below: the distance unit at the start is the metre, 1000 to a
    // kilometre.
    QCOMPARE(f.runningState().UnitsPerKm, 1000.0);
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:00:00"));
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:00:00"));
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("0"));
    QCOMPARE(f.MaskEdit4->text(), QStringLiteral("0"));
    QCOMPARE(f.MaskEdit1->maxLength(), 8);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
    // The mode is the index of the checked radio button, counted from 0, so mode 1 and
    // RadioGroup1Item1 have to agree.
    QCOMPARE(f.displayMode(), 1);
    QVERIFY(f.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item1"))->isChecked());
    QVERIFY(f.SpeedButton6->isChecked());
    QVERIFY(f.SpeedButton8->isChecked());
    for (QToolButton *up :
         {f.SpeedButton9, f.SpeedButton10, f.SpeedButton12, f.SpeedButton13, f.SpeedButton7})
        QVERIFY(!up->isChecked());
    QVERIFY(f.CheckBox1->isChecked());
    QVERIFY(f.Meter1->isChecked());
    QVERIFY(f.Kmt1->isChecked());
    QCOMPARE(f.checkedSpeedUnit(), units::SpeedUnit::Kmt);
    // At the start neither language item is checked, although the window's texts are English.
    QVERIFY(!f.Dansk1->isChecked());
    QVERIFY(!f.English1->isChecked());
    QVERIFY(f.RichEdit2->isHidden());
    QCOMPARE(f.RichEdit2->toPlainText(), QStringLiteral("RichEdit2"));
    QVERIFY(f.BitBtn1->isDefault());
    // The panels are numbered 0 to 3 and start empty; an index past the last must give null.
    for (int i = 0; i < 4; ++i)
        QVERIFY(f.statusPanel(i)->text().isEmpty());
    QVERIFY(!f.statusPanel(4));
    // The header line alone does not count as a change, so closing a fresh window need not ask;
    // exitClosesWindow relies on this.
    QVERIFY(!f.tableHasUnsavedChanges());
}

void TestMainWindow::objectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    // The caption is read as UTF-8, the names as Latin-1, so a caption may hold letters outside
    // ASCII.
    const auto row = [](const char *name, const char *cls, const char *caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                            << QString::fromUtf8(caption);
    };
    row("Label6", "QLabel", "Split");
    row("Label1", "QLabel", "(hh:mm:ss)");
    row("Label3", "QLabel", "(Meter)");
    row("Label8", "QLabel", "Total");
    row("Label2", "QLabel", "(hh:mm:ss)");
    row("Label4", "QLabel", "(Meter)");
    row("Label7", "QLabel", "Speed and pace in km/h and min/km");
    row("Label10", "QLabel", "Current");
    row("Label9", "QLabel", "Compare #1");
    row("Label11", "QLabel", "Compare #2");
    row("BitBtn1", "QPushButton", "&Insert");
    row("BitBtn2", "QPushButton", "&Update");
    row("BitBtn3", "QPushButton", "&Erase all");
    row("CheckBox1", "QCheckBox", "Average");
    row("RadioGroup1Item0", "QRadioButton", "Speed");
    row("RadioGroup1Item2", "QRadioButton", "Time");
    // These five are actions apart from the menu items Open2, Save1, Print1, Printvalues1 and
    // Exit1, which have rows of their own. Captions need not match between the two: PrintMemo says
    // "values" where Printvalues1 says "text".
    row("Open", "QAction", "&Open");
    row("Save", "QAction", "&Save");
    row("Print", "QAction", "Print &graphics");
    row("PrintMemo", "QAction", "Print &values");
    row("Exit", "QAction", "E&xit");
    row("Open2", "QAction", "&Open");
    row("Save1", "QAction", "&Save");
    row("Udskrivrapport1", "QAction", "Print &report");
    row("Print1", "QAction", "Print &graphics");
    row("Printvalues1", "QAction", "Print &text");
    row("Savegraphicsasbitmap1", "QAction", "Save graphics as &bitmap");
    row("Deletelastsplit1", "QAction", "&Delete last split");
    row("Compare1Clear1", "QAction", "&Clear compare #1");
    row("Compare2Clear1", "QAction", "Clea&r compare #2");
    row("Exit1", "QAction", "E&xit");
    row("Dansk1", "QAction", "&Dansk");
    row("English1", "QAction", "&English");
    row("Meter1", "QAction", "&Meter");
    row("Yards1", "QAction", "&Yards");
    row("Kmt1", "QAction", "&Km/h, min/km");
    row("Mphmin100m1", "QAction", "Mph, mi&n/100m");
    row("HomePage1", "QAction", "Home &Page");
    row("Om1", "QAction", "&About");
    row("Filer1", "QMenu", "&Files");
    row("Print2", "QMenu", "&Print");
    row("Setup1", "QMenu", "&Setup");
    row("Language1", "QMenu", "&Language");
    row("Distanceenhed1", "QMenu", "&Distanceunit");
    row("Hastighedsenhed1", "QMenu", "S&peedunit");
    row("Hjlp1", "QMenu", "&Help");
    // From here on the empty caption is only a filler: objectNames compares captions of actions,
    // menus, labels and buttons, and these objects are none of them.
    row("MainMenu1", "QMenuBar", "");
    row("RichEdit1", "QPlainTextEdit", "");
    row("RichEdit2", "QPlainTextEdit", "");
    row("MaskEdit3", "MaskEdit", "");
    row("RadioGroup1", "QGroupBox", "");
    row("StatusBar1", "QStatusBar", "");
    row("Chart1", "QWidget", "");
    row("OpenDialog1", "FileDialog", "");
    row("SavePictureDialog1", "FileDialog", "");
    row("ActionList1", "QObject", "");
}

void TestMainWindow::objectNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    WindowFixture w;
    const QList<QObject *> found = w.form->findChildren<QObject *>(name);
    // Exactly one object may bear the name, anywhere below the form: none means it was renamed or
    // dropped, two would make findChild's answer depend on the order of the children.
    QCOMPARE(found.size(), 1);
    QObject *object = found.constFirst();
    // The class in the table may be a base class, as "QWidget" is for Chart1, so replacing a
    // widget by a subclass keeps the row valid. On failure the object's real class is printed.
    QVERIFY2(object->inherits(className.toLatin1()), object->metaObject()->className());
    if (auto *action = qobject_cast<QAction *>(object))
        QCOMPARE(action->text(), caption);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        QCOMPARE(menu->title(), caption);
    else if (auto *label = qobject_cast<QLabel *>(object))
        QCOMPARE(label->text(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        QCOMPARE(button->text(), caption);
}

void TestMainWindow::menuStructure()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    // Writes a menu as a list of names in order, with "-" for a separator. A submenu is named by
    // its QMenu, because the action that opens it is a different object from the menu that bears
    // the name.
    const auto names = [](const QList<QAction *> &actions) {
        QStringList result;
        for (const QAction *a : actions) {
            if (a->isSeparator())
                result.append(QStringLiteral("-"));
            else if (a->menu())
                result.append(a->menu()->objectName());
            else
                result.append(a->objectName());
        }
        return result;
    };
    QCOMPARE(names(f.MainMenu1->actions()),
             (QStringList {"Filer1", "Setup1", "Graf1", "Race1", "Hjlp1"}));
    QCOMPARE(names(f.Graf1->actions()),
             (QStringList {"Compare1Open1", "Compare2Open1", "Compare1Clear1", "Compare2Clear1",
                           "-", "Zoomin1", "Zoomout1", "Undozoom1", "View3D1", "-", "CurrentSplit1",
                           "CurrentTotal1", "Compare1Split1", "Compare1Total1", "Compare2Split1",
                           "Compare2Total1", "-", "PlanSeries1"}));
    QCOMPARE(names(f.Race1->actions()),
             (QStringList {"PlanRace1", "SavePlan1", "PrintPaceBand1", "ClearPlan1", "-",
                           "StartClock1", "Lap1", "StopClock1"}));
    QCOMPARE(names(f.Filer1->actions()),
             (QStringList {"Open2", "Recentfiles1", "Save1", "Importlaps1", "Importfromwatch1",
                           "ExportasCSV1", "Runs1", "-", "Deletelastsplit1", "-", "Print2",
                           "Savegraphicsasbitmap1", "-", "Exit1"}));
    QCOMPARE(names(f.Print2->actions()),
             (QStringList {"Udskrivrapport1", "Print1", "Printvalues1"}));
    QCOMPARE(names(f.Setup1->actions()),
             (QStringList {"Language1", "Distanceenhed1", "Hastighedsenhed1", "-", "Runsfolder1"}));
    QCOMPARE(names(f.Distanceenhed1->actions()),
             (QStringList {"Meter1", "Kilometer1", "Yards1", "Miles1"}));
    QCOMPARE(names(f.Hastighedsenhed1->actions()),
             (QStringList {"Kmt1", "Mph1", "Kmtmin100m1", "Mphmin100m1"}));
    QCOMPARE(names(f.Hjlp1->actions()), (QStringList {"Userguide1", "HomePage1", "-", "Om1"}));
    for (QAction *withIcon : {f.Open2, f.Save1, f.Udskrivrapport1, f.Print1, f.Printvalues1,
                              f.Savegraphicsasbitmap1, f.Exit1, f.Userguide1, f.HomePage1})
        QVERIFY2(!withIcon->icon().isNull(), qPrintable(withIcon->objectName()));
    // Keys only where the shortcuts test says, and the lap clock's; the rest have their
    // accelerators alone.
    const QSet<QString> withKeys {"Open2",      "Save1",           "Importlaps1", "ExportasCSV1",
                                  "Runs1",      "Udskrivrapport1", "Exit1",       "Userguide1",
                                  "UpdateKey1", "StartClock1",     "Lap1",        "StopClock1"};
    // The two sides must differ, which checks both directions at once: a listed action without a
    // key fails, and so does a key on an action not listed. UpdateKey1 stands in none of the menus
    // compared above but is found here, as the search covers the whole window.
    for (QAction *item : f.findChildren<QAction *>())
        QVERIFY2(item->shortcut().isEmpty() != withKeys.contains(item->objectName()),
                 qPrintable(item->objectName()));
}

void TestMainWindow::darkPaletteKeepsEveryTextLegible()
{
    // A dark desktop: light texts on dark grounds.
    const QPalette before = QApplication::palette();
    // Set before the window is built, so that the window chooses its colours with the dark palette
    // already in force.
    QApplication::setPalette(darkPalette());
    {
        // Lives in a block of its own so that the window is destroyed before the former palette is
        // restored below.
        WindowFixture w;
        WindowControls &f = w.ui;
        const auto legible = [](QWidget *widget, QPalette::ColorRole text,
                                QPalette::ColorRole ground) {
            const QPalette p = widget->palette();
            // A ratio of 3.0 is the least accepted. A failure inside this lambda leaves only the
            // lambda, so the remaining widgets are still checked and reported.
            const double ratio = legiblecolours::contrast(p.color(text), p.color(ground));
            QVERIFY2(ratio >= 3.0,
                     qPrintable(QStringLiteral("%1: %2").arg(widget->objectName()).arg(ratio)));
        };
        for (QWidget *edit : {f.MaskEdit1, f.MaskEdit2, f.MaskEdit3, f.MaskEdit4})
            legible(edit, QPalette::Text, QPalette::Base);
        for (QWidget *button : {f.SpeedButton6, f.SpeedButton8, f.SpeedButton9, f.SpeedButton10,
                                f.SpeedButton12, f.SpeedButton13})
            legible(button, QPalette::ButtonText, QPalette::Button);
        legible(f.CheckBox1, QPalette::WindowText, QPalette::Window);
        // What is drawn behind the text is that ground, not another colour of the palette.
        const QImage box = f.CheckBox1->grab().toImage();
        // The ratios above come from palette entries, which say nothing about what is painted. The
        // top right pixel of the grabbed picture shows the ground that was really drawn.
        QCOMPARE(box.pixelColor(box.width() - 1, 0),
                 f.CheckBox1->palette().color(QPalette::Window));
        for (QLabel *label : f.findChildren<QLabel *>())
            legible(label, QPalette::WindowText, QPalette::Window);
        // The colours that carry meaning are kept as they are.
        QCOMPARE(f.MaskEdit1->palette().color(QPalette::Text), QColor(0, 0, 255));
        // The text keeps the same yellow as with the light palette, so the contrast required above
        // has to come from the button's ground.
        QCOMPARE(f.SpeedButton10->palette().color(QPalette::ButtonText), QColor(255, 255, 0));
    }
    QApplication::setPalette(before);
}

// An empty list leaves the window in the language it starts in. The third row switches away and
// back, so texts that are set only on a change of language are checked in English as well.
void TestMainWindow::everyCommandHasAnAccelerator_data()
{
    // The languages chosen one after the other from the start.
    QTest::addColumn<QList<int>>("languages");
    QTest::newRow("English") << QList<int> {};
    QTest::newRow("Danish") << QList<int> {i18n::Danish};
    QTest::newRow("English after Danish") << QList<int> {i18n::Danish, i18n::English};
}

void TestMainWindow::everyCommandHasAnAccelerator()
{
    // Every menu and item has an accelerator of its own within its menu, and so do the
    // window's buttons and menus together (Alt and the letter, from anywhere in the window).
    // Every menu the window holds is walked, the ones added later too.
    QFETCH(QList<int>, languages);
    WindowFixture w;
    WindowControls &f = w.ui;
    for (int language : languages)
        (language == i18n::Danish ? f.Dansk1 : f.English1)->trigger();
    // A menu that fills itself as it opens (a list of recent files) is filled first, the recent
    // files at their longest.
    for (int i = 1; i <= RecentFiles::kMaxFiles; ++i)
        RecentFiles(w.platform.settings()).add(QStringLiteral("/runs/run%1.txt").arg(i));
    // Sends the signal a menu gives just before it opens, so its items are filled in without
    // showing it. This has to come before the walk below, which would otherwise read the lists
    // unfilled.
    for (QMenu *menu : f.findChildren<QMenu *>())
        emit menu->aboutToShow();
    // The set of used letters is passed by value: each call starts from the letters it is given
    // and leaves the caller's set as it was.
    const auto check = [](const QList<QAction *> &actions, const QString &where, QSet<QChar> used) {
        for (const QAction *a : actions) {
            if (a->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            QVERIFY2(!key.isEmpty(), qPrintable(where + QLatin1String(": ") + a->text()));
            // The mnemonic of "&Open" is Alt+O, whose last character is the letter. Lower case
            // makes "&Open" and "cl&ose" clash, as they would on the keyboard.
            const QChar letter = key.toString().back().toLower();
            QVERIFY2(!used.contains(letter), qPrintable(where + QLatin1String(": ") + a->text()));
            used.insert(letter);
        }
    };
    QSet<QChar> windowWide;
    for (QPushButton *button : {f.BitBtn1, f.BitBtn2, f.BitBtn3}) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        QVERIFY2(!key.isEmpty(), qPrintable(button->text()));
        windowWide.insert(key.toString().back().toLower());
    }
    // A set drops duplicates, so three buttons giving three letters proves that these differ, in
    // English I, U and E.
    QCOMPARE(windowWide.size(), 3);
    // The menu bar starts with the buttons' letters already used, because both answer to Alt in
    // the same window. The menus below start empty: their letters count only among the items of
    // the one menu.
    check(f.MainMenu1->actions(), QStringLiteral("menu bar"), windowWide);
    for (QMenu *menu : f.findChildren<QMenu *>())
        check(menu->actions(), menu->objectName(), {});
}

void TestMainWindow::chartMenuPressesTheToolButtons()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    // Looks below the chart menu only, so the items must be children of Graf1 and not just be
    // shown in it.
    const auto item = [&f](const char *name) {
        return f.Graf1->findChild<QAction *>(name);
    };
    ChartModel &model = f.chart()->model();

    // A toggle: the button goes down and up with the item, and its handler runs.
    QVERIFY(!item("View3D1")->isChecked());
    item("View3D1")->trigger();
    QVERIFY(f.SpeedButton7->isChecked());
    QVERIFY(item("View3D1")->isChecked());
    QVERIFY(model.view3D);
    // The other direction: a click on the button itself must take the menu item's check mark with
    // it.
    f.SpeedButton7->click();
    QVERIFY(!item("View3D1")->isChecked());
    QVERIFY(!model.view3D);

    QVERIFY(item("CurrentSplit1")->isChecked());
    // This button is down from the start, so the first trigger releases it and takes the series
    // out of the chart.
    item("CurrentSplit1")->trigger();
    QVERIFY(!f.SpeedButton6->isChecked());
    QVERIFY(!model.series(mainseries::CurrentSplit).active);

    // A command: the zoom steps, and the open dialog of a comparison slot.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    item("Zoomin1")->trigger();
    QVERIFY(model.zoom().isZoomed());
    item("Undozoom1")->trigger();
    QVERIFY(!model.zoom().isZoomed());
    item("Compare2Open1")->trigger();
    // The fake platform records the request for a file name. A count of one also shows that the
    // zoom commands before it asked for none.
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::OpenFileName).size(), 1);
}

void TestMainWindow::checkItemsDoNotToggleThemselves()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    // Meter1 and Kmt1 are checked from the start, so an item that toggled itself would lose its
    // mark on this trigger.
    f.Meter1->trigger();
    QVERIFY(f.Meter1->isChecked());
    f.Kmt1->trigger();
    QVERIFY(f.Kmt1->isChecked());
}

// The order runs through the split's fields, then the total's, and on to the buttons and the
// table.
void TestMainWindow::tabOrder()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    const QList<QWidget *> expected = {f.MaskEdit3, f.MaskEdit2, f.MaskEdit4, f.BitBtn1,
                                       f.BitBtn2,   f.RichEdit1, f.BitBtn3};
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
    for (QWidget *next : expected) {
        // The key goes to whichever widget has the focus now, so each step depends on the one
        // before. It also shows that Tab in RichEdit1 moves on to BitBtn3 rather than typing a tab
        // into the table.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestMainWindow::splashReleasedByFormCreate()
{
    FakePlatform platform;
    // QPointer turns null when its object is destroyed, which lets the test tell a splash screen
    // that is still waiting for deletion from one that is gone.
    QPointer<TSplashscreen> splash = new TSplashscreen;
    splash->showAndPaint();
    QVERIFY(splash->isVisible());
    TForm1 form(platform, RegionalSettings::withPoint(), splash);
    // Released, not destroyed on the spot: it goes when the loop next handles deletions.
    QVERIFY(splash);
    form.show();
    // No event loop is running here, so the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!splash);
}

void TestMainWindow::exitClosesWindow()
{
    WindowFixture w;
    QVERIFY(w.form->isVisible());
    w.ui.Exit1->trigger();
    QVERIFY(!w.form->isVisible());
    // An untouched table has nothing to save, so the window must close without asking; an empty
    // list of calls shows that the platform was not used at all.
    QVERIFY(w.platform.calls.isEmpty());
}

// The class is declared in this .cpp and not in a header, so the code moc generates for it has to
// be included at the end, after the declaration.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
