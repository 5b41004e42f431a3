/*
 * Works the main window's chart buttons and menu actions and checks that the ChartModel, the drawn
 * ChartWidget and the status panels follow. WindowFixture builds the window over a fake platform
 * whose dialogs answer from queues, so a test enqueues file names and confirmations before the
 * click that asks for them and reads reported errors back afterwards. Runs get in either through
 * insertSplit or from a file written beforehand. Zooming is animated, so the tests call
 * finishZoomAnimation() before they read a final range. Each test builds its own window, and none
 * depends on another having run.
 */
#include "chart/chartgraph.h"
#include "chart/chartwidget.h"
#include "shell/filedialog.h"
#include "split/linestore.h"
#include "split/splitfile.h"
#include "testtables.h"
#include "tmpfsmount.h"
#include "windowfixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace testtables;

// The chart commands of the real main window over the scripted platform: the rebuild after
// table changes, the display mode and its axis title, comparison runs, zoom, 3-D, the toggles,
// the bitmap and printing.
class TestChartCommands : public QObject
{
    Q_OBJECT

private slots:
    void chartTakesChart1sPlace();
    void insertRebuildsChartAndSummary_data();
    void insertRebuildsChartAndSummary();
    void displayModeTitlesTheRightAxis_data();
    void displayModeTitlesTheRightAxis();
    void eraseAllLeavesTheChart();
    void openRebuildsTheChart();

    void comparisonOpensIntoTheButtonsSlot_data();
    void comparisonOpensIntoTheButtonsSlot();
    void comparisonThatCannotBeReadKeepsTheSlotOn();
    void cancelledComparisonChangesNothing();
    void comparisonIsDrawnOnTheCurrentRunsScale_data();
    void comparisonIsDrawnOnTheCurrentRunsScale();

    void zoomButtonsAndUndo();
    void zoomedViewStaysWhenASplitIsInserted();
    void threeDButtonSetsViewAndMarkers();
    void anyToggleSetsAllSixSeries();
    void averageCheckBoxHidesTheAverageLine();

    void bitmapGoesToTheChosenName();
    void bitmapErrorReachesTheErrorBox();
    void bitmapToFullDiskKeepsOldFile();
    void printingDrawsOnTheDefaultPrinter();
    void printingWithoutPrinterShowsTheError();

private:
    // Dereferences the pointer unchecked, so the window must already have its chart;
    // chartTakesChart1sPlace tests that it does.
    static ChartWidget &chartOf(WindowFixture &w) { return *w.ui.chart(); }
    // Clicks the real radio button, so the window reacts as it does to the user. The ids are the
    // DisplayMode values: 0 for Speed, 1 for Pace, 2 for Time.
    static void pickMode(WindowFixture &w, int mode)
    {
        QTest::mouseClick(w.ui.RadioGroup1Items->button(mode), Qt::LeftButton);
    }
    // Saves a header and three rows. The settings must be those of the window that will open the
    // file, or its decimal separators would make the rows unreadable. The file goes when the
    // caller's QTemporaryDir does, so the folder must outlive the use of the path.
    static QString writeRun(const QTemporaryDir &dir, const QString &name,
                            const RegionalSettings &rs)
    {
        const QString path = dir.filePath(name);
        splitfile::save(path, threeSplits(rs));
        return path;
    }
};

void TestChartCommands::chartTakesChart1sPlace()
{
    WindowFixture w;
    QVERIFY(w.ui.chart());
    // The chart must be the very widget that Chart1 points to, and the name may occur only once in
    // the form: a placeholder left beside the chart would be found as a second.
    QCOMPARE(static_cast<QWidget *>(w.ui.chart()), w.ui.Chart1);
    QCOMPARE(w.form->findChildren<QWidget *>(QStringLiteral("Chart1")).size(), 1);
    // The layout may settle only once pending events are handled. QTRY_COMPARE runs the event loop
    // and compares again until the geometry fits or the time is up.
    QTRY_COMPARE(w.ui.Chart1->geometry(), QRect(0, 89, 415, 326));
    // The first activation built the (empty) chart and titled its axis for Pace.
    QCOMPARE(chartOf(w).model().rightAxisTitle, QStringLiteral(" min/km"));
    QCOMPARE(chartOf(w).yAxis2->label(), QStringLiteral(" min/km"));
}

void TestChartCommands::insertRebuildsChartAndSummary_data()
{
    addDecimalRows();
}

void TestChartCommands::insertRebuildsChartAndSummary()
{
    QFETCH(QChar, decimal);
    WindowFixture w(regionalWith(decimal));
    // The time is typed as six digits for hours, minutes and seconds, so 000500 is 300 s and
    // 000530 is 330 s.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000530"), QStringLiteral("1000"));

    const ChartModel &m = chartOf(w).model();
    QCOMPARE(m.series(mainseries::CurrentSplit).count(), 2);
    QCOMPARE(m.series(mainseries::CurrentTotal).point(1).x, 2000.0);
    QCOMPARE(m.series(mainseries::CurrentSplit).point(1).y, 330 * kSecond); // Pace at start
    // Asks the drawn graph as well as the model, since an insert that updated only the model would
    // leave the old picture on screen.
    QCOMPARE(chartOf(w).graph(mainseries::CurrentSplit)->dataCount(), 2);
    // 630 s over 2000 m: the speed is 3.6 * 2000 / 630 = 11.43 km/h, and both the pace and the
    // average split are 630 / 2 = 315 s, shown as 0:05:15.
    QCOMPARE(w.ui.statusPanel(0)->text(),
             QStringLiteral("Ave. speed:  11") + decimal + QStringLiteral("43"));
    QCOMPARE(w.ui.statusPanel(1)->text(), QStringLiteral("Ave. pace:  0:05:15"));
    QCOMPARE(w.ui.statusPanel(2)->text(), QStringLiteral("Ave. split: 0:05:15"));
    QCOMPARE(w.ui.statusPanel(3)->text(), QStringLiteral("Total: 0:10:30"));
}

// The title depends on mode and unit together: Speed shows the speed unit, Pace the distance its
// time is counted for. The space at the start of the pace titles is part of the expected text.
void TestChartCommands::displayModeTitlesTheRightAxis_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("speedItem"); // the checked speed unit menu item
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("times");

    QTest::newRow("speed km/h") << 0 << "Kmt1"
                                << "Km/h" << false;
    QTest::newRow("speed mph") << 0 << "Mph1"
                               << "Mph" << false;
    QTest::newRow("pace per mile") << 1 << "Mph1"
                                   << " min/mile" << true;
    QTest::newRow("pace per 100 m") << 1 << "Kmtmin100m1"
                                    << " min/100m" << true;
    // Time mode does not use the unit. With a unit per 100 m checked, a title taken from it would
    // differ from the plain min.
    QTest::newRow("time") << 2 << "Mphmin100m1"
                          << "min" << true;
}

void TestChartCommands::displayModeTitlesTheRightAxis()
{
    QFETCH(int, mode);
    QFETCH(QString, speedItem);
    QFETCH(QString, title);
    QFETCH(bool, times);

    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // The unit chosen, its values not worked out again: the axis follows the mode picked next.
    QAction *item = w.ui.findChild<QAction *>(speedItem);
    // Choosing a unit that is not yet checked asks a yes/no question. The answer is queued only in
    // that case, because one that nobody asks for would stay in the queue for a later question.
    if (!item->isChecked())
        w.platform.yesNoAnswers.enqueue(false);
    item->trigger();
    // Start from another mode so the pick is a change.
    pickMode(w, mode == 2 ? 0 : 2);
    pickMode(w, mode);
    // The pick has to arrive everywhere: in the selected button, the model's title, the label
    // drawn on the axis, the format of the axis numbers and the flag of the series.
    QCOMPARE(w.ui.displayMode(), mode);
    QCOMPARE(chartOf(w).model().rightAxisTitle, title);
    QCOMPARE(chartOf(w).yAxis2->label(), title);
    QCOMPARE(chartOf(w).model().labelsAsTimes(AxisId::Right), times);
    QCOMPARE(chartOf(w).model().series(mainseries::CurrentSplit).yDateTime, times);
}

// Emptying the table must not rebuild the chart. A pass over a table with only its header would
// clear the current series, so the one point still there shows that no pass was made.
void TestChartCommands::eraseAllLeavesTheChart()
{
    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QString total = w.ui.statusPanel(3)->text();
    // Erasing asks for confirmation first, and true lets it go on.
    w.platform.confirmations.enqueue(true);
    w.ui.BitBtn3Click();
    // The line that is left is the header.
    QCOMPARE(w.ui.splitTable().count(), 1);
    QCOMPARE(chartOf(w).model().series(mainseries::CurrentSplit).count(), 1);
    QCOMPARE(w.ui.statusPanel(3)->text(), total);
}

void TestChartCommands::openRebuildsTheChart()
{
    WindowFixture w(RegionalSettings::withComma());
    QTemporaryDir dir;
    w.platform.fileNames.enqueue(writeRun(dir, QStringLiteral("run.txt"), w.regional));
    w.ui.OpenExecute();
    // Checked before the counts, so a file that could not be read fails here with its own message
    // and not as a wrong number of points.
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(chartOf(w).model().series(mainseries::CurrentTotal).count(), 3);
    // Opened before any split was inserted: no average split yet.
    QVERIFY(w.ui.statusPanel(2)->text().isEmpty());
    // 300 + 330 + 285 = 915 s, the total of the three splits in the file.
    QCOMPARE(w.ui.statusPanel(3)->text(), QStringLiteral("Total: 0:15:15"));
}

void TestChartCommands::comparisonOpensIntoTheButtonsSlot_data()
{
    QTest::addColumn<bool>("slotTwo");
    QTest::addColumn<QChar>("decimal");
    for (QChar d : {QChar('.'), QChar(',')}) {
        QTest::addRow("slot 1 %c", d.toLatin1()) << false << d;
        QTest::addRow("slot 2 %c", d.toLatin1()) << true << d;
    }
}

void TestChartCommands::comparisonOpensIntoTheButtonsSlot()
{
    QFETCH(bool, slotTwo);
    QFETCH(QChar, decimal);
    WindowFixture w(regionalWith(decimal));
    QTemporaryDir dir;
    const QString path = writeRun(dir, QStringLiteral("earlier.txt"), w.regional);
    // A comparison is loaded in the mode shown at that moment, so Speed has to be picked before
    // the file is opened.
    pickMode(w, 0);
    w.platform.fileNames.enqueue(path);
    // SpeedButton2 opens into slot one, shown by toggles 9 and 10. SpeedButton11 opens into slot
    // two, shown by toggles 12 and 13.
    QTest::mouseClick(slotTwo ? w.ui.SpeedButton11 : w.ui.SpeedButton2, Qt::LeftButton);
    QVERIFY(w.platform.errors().isEmpty());

    // The shared open dialog, remembering the name.
    QCOMPARE(w.platform.lastFileRequest.defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(w.ui.OpenDialog1->fileName(), path);

    QToolButton *split = slotTwo ? w.ui.SpeedButton12 : w.ui.SpeedButton9;
    QToolButton *total = slotTwo ? w.ui.SpeedButton13 : w.ui.SpeedButton10;
    QToolButton *otherSplit = slotTwo ? w.ui.SpeedButton9 : w.ui.SpeedButton12;
    // Opening a comparison also switches on both toggles of its slot, so the user sees the run
    // without a further click. The other slot stays off.
    QVERIFY(split->isChecked());
    QVERIFY(total->isChecked());
    QVERIFY(!otherSplit->isChecked());

    const ChartModel &m = chartOf(w).model();
    const SeriesId mine = slotTwo ? mainseries::Compare2Split : mainseries::Compare1Split;
    const SeriesId mineTotal = slotTwo ? mainseries::Compare2Total : mainseries::Compare1Total;
    const SeriesId other = slotTwo ? mainseries::Compare1Split : mainseries::Compare2Split;
    QVERIFY(m.series(mine).active);
    QVERIFY(m.series(mineTotal).active);
    QVERIFY(!m.series(other).active);
    QCOMPARE(m.series(mine).count(), 3);
    QCOMPARE(m.series(mineTotal).point(2).y, 11.80); // Speed at the load
    QVERIFY(m.series(other).isEmpty());
    // The model's active flag must also have reached the plot.
    QVERIFY(chartOf(w).graph(mine)->visible());
    // The table, the current run and the summary are not touched; the buffer holds the file.
    QCOMPARE(w.ui.splitTable().count(), 1);
    QVERIFY(m.series(mainseries::CurrentSplit).isEmpty());
    QVERIFY(w.ui.statusPanel(0)->text().isEmpty());
    // One block for the header and one for each of the three rows. A line end kept after the last
    // row would count as a fifth.
    QCOMPARE(w.ui.RichEdit2->blockCount(), 4);

    // Another mode rebuilds the current run only.
    pickMode(w, 1);
    // Still the km/h of the load. Had the slot been rebuilt for Pace, the value would be 305 *
    // kSecond and the flag would be set.
    QCOMPARE(m.series(mineTotal).point(2).y, 11.80);
    QVERIFY(!m.series(mine).yDateTime);
}

// A file that cannot be read leaves the points of the earlier comparison in place, yet the slot is
// switched on all the same.
void TestChartCommands::comparisonThatCannotBeReadKeepsTheSlotOn()
{
    WindowFixture w;
    QTemporaryDir dir;
    w.platform.fileNames.enqueue(writeRun(dir, QStringLiteral("one.txt"), w.regional));
    w.ui.SpeedButton2Click();
    // Taken after the good load, so the failed one can be seen to leave the buffered text alone.
    const QString buffer = w.ui.RichEdit2->toPlainText();
    // The user hides the slot, then asks for a file that is not there.
    QTest::mouseClick(w.ui.SpeedButton9, Qt::LeftButton);
    QTest::mouseClick(w.ui.SpeedButton10, Qt::LeftButton);
    // Makes sure the slot is really off; otherwise finding it on after the failed load would prove
    // nothing.
    QVERIFY(!chartOf(w).model().series(mainseries::Compare1Split).active);

    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    w.platform.fileNames.enqueue(missing);
    w.ui.SpeedButton2Click();
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("Cannot open file ") + missing + '.'});
    QVERIFY(w.ui.SpeedButton9->isChecked());
    QVERIFY(w.ui.SpeedButton10->isChecked());
    QVERIFY(chartOf(w).model().series(mainseries::Compare1Split).active);
    // The three points are those of one.txt, which the failed load did not clear.
    QCOMPARE(chartOf(w).model().series(mainseries::Compare1Split).count(), 3);
    QCOMPARE(w.ui.RichEdit2->toPlainText(), buffer);
}

void TestChartCommands::cancelledComparisonChangesNothing()
{
    WindowFixture w;
    const QString buffer = w.ui.RichEdit2->toPlainText();
    // An empty optional is the answer of a cancelled dialog. Unlike a missing file, it leaves the
    // toggles of the slot off.
    w.platform.fileNames.enqueue(std::nullopt);
    w.ui.SpeedButton11Click();
    // Shows that the dialog was asked, so the unchanged state comes from the cancel and not from a
    // button that does nothing.
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::OpenFileName).size(), 1);
    QVERIFY(!w.ui.SpeedButton12->isChecked());
    QVERIFY(!chartOf(w).model().series(mainseries::Compare2Split).active);
    QCOMPARE(w.ui.RichEdit2->toPlainText(), buffer);
}

void TestChartCommands::comparisonIsDrawnOnTheCurrentRunsScale_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("speed") << int(DisplayMode::Speed);
    QTest::newRow("pace") << int(DisplayMode::Pace);
    QTest::newRow("time") << int(DisplayMode::Time);
}

void TestChartCommands::comparisonIsDrawnOnTheCurrentRunsScale()
{
    // An earlier run a minute a kilometre slower than today's, opened in the mode shown.
    QFETCH(int, mode);
    WindowFixture w;
    QTemporaryDir dir;
    const QString slower = dir.filePath(QStringLiteral("slower.txt"));
    // The totals are 360, 750 and 1095 s. After two splits that is 750 / 2 = 375 s per kilometre
    // and 3.6 * 2000 / 750 = 9.6 km/h; after three, 365 s and 9.86 km/h.
    splitfile::save(slower,
                    {kHeader, row({1, 360, 360, 10.0, 360, 1000, 360, 10.0}, w.regional),
                     row({2, 390, 390, 9.23, 750, 2000, 375, 9.6}, w.regional),
                     row({3, 345, 345, 10.43, 1095, 3000, 365, 9.86}, w.regional)});
    // Today's splits take 300, 270 and 285 s, 855 s in all. That is 285 s per kilometre or 12.63
    // km/h, so the last totals of the two runs differ in each of the three modes.
    for (const char *time : {"000500", "000430", "000445"})
        w.insertSplit(QString::fromLatin1(time), QStringLiteral("1000"));
    pickMode(w, mode);
    w.platform.fileNames.enqueue(slower);
    w.ui.SpeedButton2Click();
    QVERIFY(w.platform.errors().isEmpty());

    ChartWidget &chart = chartOf(w);
    const ChartModel &m = chart.model();
    // Reads both ranges afresh at each call, so the same check can be repeated after every step
    // below.
    const auto sameScale = [&chart] {
        return chart.shownRange(AxisId::Left) == chart.shownRange(AxisId::Right);
    };
    QVERIFY(sameScale());
    // The two last totals stand where their values put them on the one scale, both in view.
    const double today = m.series(SeriesId::Series4).point(2).y;
    const double earlier = m.series(SeriesId::Series2).point(2).y;
    QVERIFY(today != earlier);
    const AxisRange shown = chart.shownRange(AxisId::Right);
    for (double y : {today, earlier})
        QVERIFY(shown.minimum < y && y < shown.maximum);
    // The conversion to pixels depends on the size of the plot area, which is laid out during a
    // replot. Drawing at once makes both conversions use the current layout.
    chart.replot(QCustomPlot::rpImmediateRefresh);
    QCOMPARE(chart.qcpAxis(AxisId::Left)->coordToPixel(earlier),
             chart.qcpAxis(AxisId::Right)->coordToPixel(earlier));

    // Zoom in, zoom out, a split inserted while zoomed, undo: the scales stay one.
    for (QToolButton *button : {w.ui.SpeedButton4, w.ui.SpeedButton4, w.ui.SpeedButton5}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(sameScale());
        chart.finishZoomAnimation();
        QVERIFY(sameScale());
    }
    // Two steps in and one out leave 0.8 * 0.8 * 1.2 = 0.768 of the span, so the equal scales were
    // not just those of an untouched view.
    QVERIFY(chart.shownRange(AxisId::Right) != shown);
    w.insertSplit(QStringLiteral("000400"), QStringLiteral("1000"));
    QVERIFY(sameScale());
    QTest::mouseClick(w.ui.SpeedButton3, Qt::LeftButton);
    QVERIFY(sameScale());
    // Another mode rebuilds the current run only: a comparison of times still shares the scale
    // with times, while speeds and times cannot share one.
    pickMode(w, mode == int(DisplayMode::Time) ? int(DisplayMode::Pace) : int(DisplayMode::Time));
    const bool shared = mode != int(DisplayMode::Speed);
    // The first check is the model's decision and the second its effect on the ranges drawn; the
    // two have to agree.
    QCOMPARE(m.verticalAxesShareScale(), shared);
    QCOMPARE(sameScale(), shared);
}

void TestChartCommands::zoomButtonsAndUndo()
{
    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000430"), QStringLiteral("1000"));
    ChartWidget &chart = chartOf(w);
    const AxisRange bottom = chart.shownRange(AxisId::Bottom);
    const AxisRange right = chart.shownRange(AxisId::Right);

    QTest::mouseClick(w.ui.SpeedButton4, Qt::LeftButton);
    QVERIFY(chart.isZoomAnimating());
    // This click lands while the first zoom is still running. It must build on the range the first
    // one is heading for, not on the one drawn at that moment, so that the two steps give 0.8 *
    // 0.8 = 0.64 of the span.
    QTest::mouseClick(w.ui.SpeedButton4, Qt::LeftButton);
    chart.finishZoomAnimation();
    QVERIFY(!chart.isZoomAnimating());
    QVERIFY(qAbs(chart.shownRange(AxisId::Right).span() - 0.64 * right.span()) < 1e-12);

    QTest::mouseClick(w.ui.SpeedButton3, Qt::LeftButton);
    // One click takes back both steps at once and without an animation, as the ranges are read
    // without finishing one.
    QCOMPARE(chart.shownRange(AxisId::Bottom), bottom);
    QCOMPARE(chart.shownRange(AxisId::Right), right);

    QTest::mouseClick(w.ui.SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(w.ui.SpeedButton5, Qt::LeftButton);
    chart.finishZoomAnimation();
    // A step in and a step out do not cancel: 0.8 * 1.2 = 0.96 of the span remains. This axis
    // counts metres in the thousands, so its rounding error is larger than on the right axis,
    // which the tolerance of 1e-9 allows for.
    QVERIFY(qAbs(chart.shownRange(AxisId::Bottom).span() - 0.96 * bottom.span()) < 1e-9);
}

void TestChartCommands::zoomedViewStaysWhenASplitIsInserted()
{
    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000430"), QStringLiteral("1000"));
    ChartWidget &chart = chartOf(w);
    w.ui.SpeedButton4Click();
    chart.finishZoomAnimation();
    const AxisRange bottom = chart.shownRange(AxisId::Bottom);
    // The new split ends at 2000 + 2000 = 4000 m, beyond the zoomed view. The point is added, but
    // the view must not jump to show it.
    w.insertSplit(QStringLiteral("000400"), QStringLiteral("2000"));
    QCOMPARE(chart.model().series(mainseries::CurrentSplit).count(), 3);
    QCOMPARE(chart.shownRange(AxisId::Bottom), bottom);
    w.ui.SpeedButton3Click();
    // Undo goes to a view that fits the data as it is now, not to the one stored before the zoom,
    // so it has to reach the split added in between.
    QVERIFY(chart.shownRange(AxisId::Bottom).maximum >= 4000);
}

void TestChartCommands::threeDButtonSetsViewAndMarkers()
{
    WindowFixture w;
    ChartModel &m = chartOf(w).model();
    // Hidden by hand before the click. If the 3-D button set this series too, turning 3-D off
    // again would make its markers visible.
    m.series(mainseries::Compare2Split).pointerVisible = false;
    QTest::mouseClick(w.ui.SpeedButton7, Qt::LeftButton);
    QVERIFY(w.ui.SpeedButton7->isChecked());
    QVERIFY(m.view3D);
    QVERIFY(!m.series(mainseries::CurrentSplit).pointerVisible);
    QVERIFY(!m.series(mainseries::Compare1Total).pointerVisible);
    // The series of the second slot keep their markers as they were, while those checked from the
    // current run and the first slot lose theirs in 3-D.
    QVERIFY(m.series(mainseries::Compare2Total).pointerVisible);
    QVERIFY(!m.series(mainseries::Compare2Split).pointerVisible); // untouched either way
    QTest::mouseClick(w.ui.SpeedButton7, Qt::LeftButton);
    QVERIFY(!m.view3D);
    QVERIFY(m.series(mainseries::Compare1Split).pointerVisible);
    QVERIFY(!m.series(mainseries::Compare2Split).pointerVisible);
    // Read from the drawn graph: back in the flat view the markers must be in the plot again, not
    // only in the model.
    QCOMPARE(chartOf(w).graph(mainseries::CurrentTotal)->scatterStyle().shape(),
             QCPScatterStyle::ssTriangle);
}

void TestChartCommands::anyToggleSetsAllSixSeries()
{
    WindowFixture w;
    ChartModel &m = chartOf(w).model();
    m.series(mainseries::Compare2Total).active = true; // drifted from its button
    // SpeedButton6 belongs to the current split series, but a click on any toggle applies the
    // state of all six. That is why Compare2Total, whose own button is off, goes dark here too.
    QTest::mouseClick(w.ui.SpeedButton6, Qt::LeftButton);
    QVERIFY(!w.ui.SpeedButton6->isChecked());
    QVERIFY(!m.series(mainseries::CurrentSplit).active);
    QVERIFY(m.series(mainseries::CurrentTotal).active);
    QVERIFY(!m.series(mainseries::Compare2Total).active);
    QTest::mouseClick(w.ui.SpeedButton12, Qt::LeftButton);
    QVERIFY(m.series(mainseries::Compare2Split).active);
    QVERIFY(!m.series(mainseries::Compare1Split).active);
    // The average line follows CheckBox1, so the toggles leave it on.
    QVERIFY(m.series(mainseries::Average).active);
}

void TestChartCommands::averageCheckBoxHidesTheAverageLine()
{
    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // Kept to show that hiding the line does not alter the summary in the panels.
    const QString pace = w.ui.statusPanel(1)->text();
    QTest::mouseClick(w.ui.CheckBox1, Qt::LeftButton);
    QVERIFY(!w.ui.CheckBox1->isChecked());
    QVERIFY(!chartOf(w).model().series(mainseries::Average).active);
    QVERIFY(!chartOf(w).graph(mainseries::Average)->visible());
    // With the average hidden and both comparison slots off, the legend is left with two entries.
    QCOMPARE(chartOf(w).legend->itemCount(), 2);
    QCOMPARE(w.ui.statusPanel(1)->text(), pace);
    QTest::mouseClick(w.ui.CheckBox1, Qt::LeftButton);
    QVERIFY(chartOf(w).model().series(mainseries::Average).active);
}

void TestChartCommands::bitmapGoesToTheChosenName()
{
    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my chart")); // typed without extension
    w.platform.fileNames.enqueue(path);
    w.ui.Savegraphicsasbitmap1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    const QList<FakePlatform::Call> asked =
            w.platform.callsOf(FakePlatform::Kind::SavePictureFileName);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].texts.contains(QStringLiteral("Bitmaps (*.bmp)")));
    // Without a default suffix the dialog adds nothing to the typed name, so the file must appear
    // under exactly that name.
    QCOMPARE(w.platform.lastFileRequest.defaultSuffix, QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A BMP file begins with the letters BM. The name has no extension, so the format cannot have
    // been taken from it.
    QCOMPARE(f.read(2), QByteArray("BM"));
    f.close();
    // The format is given because the name does not tell it. The picture must have the size of the
    // chart on screen.
    QCOMPARE(QImage(path, "BMP").size(), w.ui.Chart1->size());

    w.platform.fileNames.enqueue(std::nullopt); // cancelled: nothing written
    // Removes the picture saved above, so a file found after the cancelled save could only be a
    // new one.
    QFile::remove(path);
    w.ui.Savegraphicsasbitmap1Click();
    QVERIFY(!QFile::exists(path));
}

void TestChartCommands::bitmapErrorReachesTheErrorBox()
{
    WindowFixture w;
    // A file cannot be created in a folder that does not exist, even by a user who may write
    // everywhere.
    const QString path = QStringLiteral("/nonexistent-folder/chart.bmp");
    w.platform.fileNames.enqueue(path);
    w.ui.Savegraphicsasbitmap1Click();
    QCOMPARE(w.platform.errors(), QStringList {QStringLiteral("Cannot create file ") + path + '.'});
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::Error)[0].texts[0],
             QStringLiteral("Stridemark"));
}

void TestChartCommands::bitmapToFullDiskKeepsOldFile()
{
    // A file system of 64 KiB in memory is quickly filled. Mounting it may not be possible where
    // the test runs, and the test is then skipped with the reason.
    TmpfsMount disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why() + QStringLiteral("; the full-disk save is not tried")));
    const QString path = disk.filePath(QStringLiteral("chart.bmp"));
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(small.save(path, "BMP"));
    const QByteArray old = disk.contents(QStringLiteral("chart.bmp"));
    QVERIFY(!old.isEmpty());
    // Filled only after the old picture is in place, since nothing more could be written
    // afterwards.
    QVERIFY(disk.fill());

    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.platform.fileNames.enqueue(path);
    w.ui.Savegraphicsasbitmap1Click();
    QCOMPARE(w.platform.errors(), QStringList {QStringLiteral("Failed to Save Stream.")});
    // The old picture must survive byte for byte, which rules out emptying the target before the
    // new picture has been written in full.
    QCOMPARE(disk.contents(QStringLiteral("chart.bmp")), old);
    // Hidden files are listed too, so a temporary file left by the failed save would be found.
    // entryList() sorts by name, which puts chart.bmp before filler.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList {QStringLiteral("chart.bmp"), QStringLiteral("filler")}));
}

void TestChartCommands::printingDrawsOnTheDefaultPrinter()
{
    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    QTemporaryDir dir;
    // The printer and the file that takes its output must be set before the action runs, as
    // printing looks for the printer at that moment.
    w.platform.hasPrinter = true;
    w.platform.printerOutput = dir.filePath(QStringLiteral("chart.pdf"));
    w.ui.Print->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QFile f(w.platform.printerOutput);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // In the title below, fe ff is the byte order mark and each letter takes two bytes, the first
    // of them zero. Because of those zeros the length is given: 8 for the opening, 2 for the mark,
    // 12 for six characters and 1 for the bracket make 23. The literal is split before the 1
    // because \01 would be read as a single octal escape.
    QVERIFY(pdf.startsWith("%PDF"));
    // The job title, as the PDF's title in UTF-16.
    QVERIFY(pdf.contains(QByteArray("/Title (\xfe\xff\0C\0h\0a\0r\0t\0"
                                    "1)",
                                    23)));
}

void TestChartCommands::printingWithoutPrinterShowsTheError()
{
    WindowFixture w;
    w.ui.PrintExecute();
    // The list must hold just this message, so a missing printer is reported once and with no
    // further error after it.
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("There is no default printer currently selected.")});
}

// QTEST_MAIN creates the QApplication that the window and its widgets need. The .moc include is
// there because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestChartCommands)
#include "tst_chartcommands.moc"
