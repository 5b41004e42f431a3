/*
 * Builds chart models and series in memory, adds points by hand and checks what they report back,
 * with no widget or drawing involved. Each test starts from its own ChartSeries or ChartModel, so
 * no state carries over between tests or data rows. The series tests read points back by position,
 * while the model tests go through currentRange(), which brings together the shown series, their
 * axes and the zoom state. The zoom tests note the ranges first, take their steps and then
 * compare, since undoZoom() is expected to return to the state before the first step.
 */
#include "chart/chartmodel.h"

#include <QTest>

// The series' point order, the design of the seven series, the axis label rule and the ranges the
// axes show, with the zoom history on top.
class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once
    // for each row that slot adds. A slot renamed without its partner loses its rows.
    void pointsKeepAscendingXWithStableTies_data();
    void pointsKeepAscendingXWithStableTies();
    void rowLabelsAreMadeFromTheLineIndex();
    void clearEmptiesAndRaisesTheRevision();
    void designOfTheSevenSeries();

    void axisLabelsFollowTheFirstShownSeries_data();
    void axisLabelsFollowTheFirstShownSeries();

    void distanceAxisStartsAtZeroWithoutPoints();
    void rangesFollowOnlyShownSeriesOfTheirAxis();
    void comparisonSharesTheCurrentRunsScale_data();
    void comparisonSharesTheCurrentRunsScale();

    void zoomInTwiceThenUndoRestoresExactly();
    void zoomInThenOutGivesNinetySixPercent();
    void zoomFixesTheViewAgainstNewPoints();
    void undoWithoutZoomChangesNothing();
};

void TestChartModel::pointsKeepAscendingXWithStableTies_data()
{
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QList<int>>("expectedOrder"); // indexes into xs, as kept

    QTest::newRow("ascending") << QList<double> {1, 2, 3} << QList<int> {0, 1, 2};
    QTest::newRow("equal x keep insertion order")
            << QList<double> {5, 5, 5} << QList<int> {0, 1, 2};
    QTest::newRow("smaller x goes before") << QList<double> {10, 20, 15} << QList<int> {0, 2, 1};
    // Trace: 10 and 20 go in order, the second 10 slips in before 20, 30 goes to the end, and the
    // last 10 lands after the two tens already there. By index into xs that is 0, 2, 4, 1, 3.
    QTest::newRow("smaller x lands after its equals")
            << QList<double> {10, 20, 10, 30, 10} << QList<int> {0, 2, 4, 1, 3};
    QTest::newRow("below everything") << QList<double> {3, 2, 1} << QList<int> {2, 1, 0};
    QTest::newRow("negative and zero") << QList<double> {0, -1, 0, -1} << QList<int> {1, 3, 0, 2};
}

void TestChartModel::pointsKeepAscendingXWithStableTies()
{
    // QFETCH finds a column by the variable's name and needs the very type given to addColumn, so
    // change both together.
    QFETCH(QList<double>, xs);
    QFETCH(QList<int>, expectedOrder);

    ChartSeries s;
    for (int i = 0; i < xs.size(); ++i)
        s.addPoint(xs[i], 100 + i, QString(), chartcolors::Blue); // y tells the points apart
    QCOMPARE(s.count(), expectedOrder.size());
    for (int i = 0; i < expectedOrder.size(); ++i) {
        QCOMPARE(s.point(i).x, xs[expectedOrder[i]]);
        // With xs of 10, 20, 10, 30, 10 the heights must read 100, 102, 104, 101, 103. The x
        // values alone could not show whether the three tens had changed places.
        QCOMPARE(s.point(i).y, 100.0 + expectedOrder[i]);
    }
}

void TestChartModel::rowLabelsAreMadeFromTheLineIndex()
{
    ChartSeries s;
    s.addRowPoint(1, 1, 7, chartcolors::Red);
    s.addPoint(2, 2, QStringLiteral("00:05:00"), chartcolors::Maroon);
    // Added last but with the smallest x, so it takes position 0 and pushes the other two up by
    // one. Its label must follow the line index 123 it was given, not its place in the series.
    s.addRowPoint(0.5, 3, 123, chartcolors::Red);
    QCOMPARE(s.label(0), QStringLiteral("#123"));
    QCOMPARE(s.label(1), QStringLiteral("#7"));
    QCOMPARE(s.label(2), QStringLiteral("00:05:00"));
    // The colour has to move with its point when a later one is inserted before it.
    QCOMPARE(s.point(2).color, chartcolors::Maroon);
}

void TestChartModel::clearEmptiesAndRaisesTheRevision()
{
    ChartSeries s;
    // Only the difference between revisions is checked, not the size of the step, so the numbering
    // may change as long as every edit here gives a new value.
    const auto r0 = s.revision();
    s.addPoint(1, 1, QString(), 0);
    const auto r1 = s.revision();
    QVERIFY(r1 != r0);
    s.clear();
    QVERIFY(s.isEmpty());
    QVERIFY(s.revision() != r1);
}

void TestChartModel::designOfTheSevenSeries()
{
    const ChartModel m;
    struct Expect
    {
        SeriesId id;
        const char *name;
        ChartColor color;
        AxisId axis;
        ChartSeries::Marker marker;
        bool active;
        bool dateTime;
    };
    using Mk = ChartSeries::Marker;
    // These six have a solid line and a visible pointer in common. The two comparison slots use
    // the same colours and differ by marker, rectangles for the first and circles for the second,
    // and all four of their series start hidden.
    const Expect expect[] = {
            {mainseries::CurrentSplit, "Series3", chartRgb(0, 0, 255), AxisId::Right, Mk::Triangle,
             true, true},
            {mainseries::CurrentTotal, "Series4", chartRgb(255, 0, 0), AxisId::Right, Mk::Triangle,
             true, true},
            {mainseries::Compare1Split, "Series1", chartRgb(0, 128, 0), AxisId::Left, Mk::Rectangle,
             false, false},
            {mainseries::Compare1Total, "Series2", chartRgb(255, 255, 0), AxisId::Left,
             Mk::Rectangle, false, false},
            {mainseries::Compare2Split, "Series5", chartRgb(0, 128, 0), AxisId::Left, Mk::Circle,
             false, false},
            {mainseries::Compare2Total, "Series6", chartRgb(255, 255, 0), AxisId::Left, Mk::Circle,
             false, false},
    };
    for (const Expect &e : expect) {
        const ChartSeries &s = m.series(e.id);
        QCOMPARE(s.objectName, QString::fromLatin1(e.name));
        // Titles are the window's design texts, put in from the translation tables.
        QVERIFY(s.title.isEmpty());
        QCOMPARE(s.color, e.color);
        QCOMPARE(s.verticalAxis, e.axis);
        QCOMPARE(s.marker, e.marker);
        QCOMPARE(s.markerHalfSize, 2);
        QCOMPARE(s.line, ChartSeries::Line::Solid);
        QCOMPARE(s.active, e.active);
        QCOMPARE(s.yDateTime, e.dateTime);
        QVERIFY(s.pointerVisible);
        QVERIFY(s.isEmpty());
    }
    // Checked apart from the table because it breaks the common pattern: a dotted line and no
    // pointer.
    const ChartSeries &avg = m.series(mainseries::Average);
    QCOMPARE(avg.objectName, QStringLiteral("Series7"));
    QCOMPARE(avg.color, ChartColor(0xFF000000u | 0x804000u)); // 16512 in BGR is (128, 64, 0)
    QCOMPARE(avg.line, ChartSeries::Line::Dotted);
    QVERIFY(!avg.pointerVisible);
    QVERIFY(avg.active);
    QVERIFY(avg.yDateTime);
    QCOMPARE(m.title, QStringLiteral("Split"));
    QVERIFY(!m.titleVisible);
    QCOMPARE(m.bottomAxisTitle, QStringLiteral("Total dist."));
    QVERIFY(!m.view3D);
    QVERIFY(!m.zoom().isZoomed());
}

void TestChartModel::axisLabelsFollowTheFirstShownSeries_data()
{
    // Speed mode: Series3 and Series4 hold numbers, Series7 keeps its time flag.
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("total");
    QTest::addColumn<bool>("average");
    QTest::addColumn<bool>("rightTimes");

    QTest::newRow("all shown: numbers") << true << true << true << false;
    QTest::newRow("split hidden: total decides") << false << true << true << false;
    QTest::newRow("both hidden: average decides") << false << false << true << true;
    QTest::newRow("nothing shown: numbers") << false << false << false << false;
}

void TestChartModel::axisLabelsFollowTheFirstShownSeries()
{
    QFETCH(bool, split);
    QFETCH(bool, total);
    QFETCH(bool, average);
    QFETCH(bool, rightTimes);

    ChartModel m;
    // A new model has both flags set, so they are cleared here to stand for Speed mode. Series7
    // keeps its own, which means that times on the right axis can only come from the average.
    m.series(mainseries::CurrentSplit).yDateTime = false;
    m.series(mainseries::CurrentTotal).yDateTime = false;
    m.series(mainseries::CurrentSplit).active = split;
    m.series(mainseries::CurrentTotal).active = total;
    m.series(mainseries::Average).active = average;
    QCOMPARE(m.labelsAsTimes(AxisId::Right), rightTimes);
    // The right axis' series never decide for the left one.
    QCOMPARE(m.labelsAsTimes(AxisId::Left), false);
    // Both slots start hidden and holding numbers, so showing slot 2 with times is what turns the
    // left axis to times.
    m.series(mainseries::Compare2Split).active = true;
    m.series(mainseries::Compare2Split).yDateTime = true;
    QCOMPARE(m.labelsAsTimes(AxisId::Left), true);
    // Series1 comes before Series5 in the chart's list.
    m.series(mainseries::Compare1Split).active = true;
    // Slot 2 is still shown and still holds times, but the first shown series in the list decides
    // alone; the flags are not combined.
    QCOMPARE(m.labelsAsTimes(AxisId::Left), false);
    QCOMPARE(m.labelsAsTimes(AxisId::Bottom), false);
}

void TestChartModel::distanceAxisStartsAtZeroWithoutPoints()
{
    const ChartModel m;
    const AxisRange r = m.currentRange(AxisId::Bottom);
    QCOMPARE(r.minimum, 0.0);
    // An empty chart still needs a range of some width. How far it reaches is left open here.
    QVERIFY(r.maximum > 0);
}

void TestChartModel::rangesFollowOnlyShownSeriesOfTheirAxis()
{
    ChartModel m;
    m.series(mainseries::CurrentSplit).addPoint(1000, 10, QString(), 0);
    m.series(mainseries::CurrentSplit).addPoint(3000, 14, QString(), 0);
    m.series(mainseries::Compare1Split).addPoint(8000, 500, QString(), 0); // hidden comparison

    const AxisRange right = m.currentRange(AxisId::Right);
    // The points lie at 10 and 14, and each end must leave a margin of less than 1, so neither
    // point sits on the edge.
    QVERIFY(right.minimum < 10 && right.minimum > 9);
    QVERIFY(right.maximum > 14 && right.maximum < 15);
    const AxisRange bottom = m.currentRange(AxisId::Bottom);
    QCOMPARE(bottom.minimum, 0.0);
    // An end below 8000 shows that the hidden comparison's point was left out.
    QVERIFY(bottom.maximum >= 3000 && bottom.maximum < 8000);

    m.series(mainseries::Compare1Split).active = true;
    // The distance axis serves the series of both vertical axes, so showing one on the left
    // stretches it too.
    QVERIFY(m.currentRange(AxisId::Bottom).maximum >= 8000);
    // This holds because Series3 has times by default and Series1 numbers, so the two axes scale
    // separately. Were both of one kind, they would share a scale and the right axis would have to
    // reach 500.
    QCOMPARE(m.currentRange(AxisId::Right), right); // the left axis' series stay off the right
    const AxisRange left = m.currentRange(AxisId::Left);
    QVERIFY(left.minimum < 500 && left.maximum > 500);
}

void TestChartModel::comparisonSharesTheCurrentRunsScale_data()
{
    // The current run's total series and slot 1's: whether each holds times, its heights, and
    // whether the slot is shown; then whether the axes share one scale.
    QTest::addColumn<bool>("currentTimes");
    QTest::addColumn<QList<double>>("current");
    QTest::addColumn<bool>("compareTimes");
    QTest::addColumn<QList<double>>("compare");
    QTest::addColumn<bool>("compareShown");
    QTest::addColumn<bool>("shared");
    // Times are held as fractions of a day, 1440 minutes long, so a pace of 5 minutes is about
    // 0.0035.
    const double minute = 1.0 / 1440;
    QTest::newRow("speed, slower comparison") << false << QList<double> {12.0, 12.5} << false
                                              << QList<double> {9.5, 10.0} << true << true;
    QTest::newRow("pace, slower comparison")
            << true << QList<double> {5 * minute, 5.1 * minute} << true
            << QList<double> {6 * minute, 6.2 * minute} << true << true;
    QTest::newRow("time, longer comparison")
            << true << QList<double> {5 * minute, 10 * minute} << true
            << QList<double> {6 * minute, 12.5 * minute} << true << true;
    QTest::newRow("comparison far off")
            << false << QList<double> {12.0} << false << QList<double> {500.0} << true << true;
    // With no points of its own, the right axis must take its range from the comparison.
    QTest::newRow("no current run yet")
            << true << QList<double> {} << true << QList<double> {6 * minute} << true << true;
    // The axes still count as sharing a scale, but a hidden slot must not stretch it: the range
    // around 12 to 12.5 has to leave 9.5 outside.
    QTest::newRow("comparison hidden")
            << false << QList<double> {12.0, 12.5} << false << QList<double> {9.5} << false << true;
    // Paces loaded in Pace mode, viewed in Speed: one scale cannot serve both.
    QTest::newRow("comparison of the other kind") << false << QList<double> {12.0, 12.5} << true
                                                  << QList<double> {6 * minute} << true << false;
}

void TestChartModel::comparisonSharesTheCurrentRunsScale()
{
    QFETCH(bool, currentTimes);
    QFETCH(QList<double>, current);
    QFETCH(bool, compareTimes);
    QFETCH(QList<double>, compare);
    QFETCH(bool, compareShown);
    QFETCH(bool, shared);

    ChartModel m;
    // Both start shown and holding times. Hidden, they leave Series4 alone on the right axis, so
    // the data row decides what kind of values it has.
    for (SeriesId id : {SeriesId::Series3, SeriesId::Series7})
        m.series(id).active = false;
    ChartSeries &run = m.series(SeriesId::Series4);
    run.yDateTime = currentTimes;
    for (int i = 0; i < current.size(); ++i)
        run.addPoint(1000.0 * (i + 1), current[i], QString(), 0);
    ChartSeries &slot = m.series(SeriesId::Series2);
    slot.yDateTime = compareTimes;
    slot.active = compareShown;
    for (int i = 0; i < compare.size(); ++i)
        slot.addPoint(1000.0 * (i + 1), compare[i], QString(), 0);
    QCOMPARE(m.verticalAxesShareScale(), shared);

    // The bounds are strict, so a value lying right on an end counts as not covered. An empty list
    // counts as covered, which the row without a current run relies on.
    const auto covers = [](const AxisRange &r, const QList<double> &values) {
        for (double v : values)
            if (!(r.minimum < v && v < r.maximum))
                return false;
        return true;
    };
    const AxisRange right = m.currentRange(AxisId::Right);
    QVERIFY(covers(right, current));
    // Numbers near 12 and a pace near 0.004 cannot be read on one axis, so each must fit its own
    // values and the right one must miss the comparison's.
    if (!shared) {
        // Each axis as it scales on its own.
        QVERIFY(!covers(right, compare));
        QVERIFY(covers(m.currentRange(AxisId::Left), compare));
        return;
    }
    QCOMPARE(m.currentRange(AxisId::Left), right);
    QCOMPARE(covers(right, compare), compareShown);

    // Every zoom step keeps the two scales one, and so does the undo.
    for (double percent : {110.0, 110.0, 90.0}) {
        m.zoomByPercent(percent);
        QCOMPARE(m.currentRange(AxisId::Left), m.currentRange(AxisId::Right));
    }
    // The steps leave 0.8 × 0.8 × 1.2 = 0.768 of the span, so the view really has moved and the
    // undo below has something to restore.
    QVERIFY(m.currentRange(AxisId::Right) != right);
    m.undoZoom();
    QCOMPARE(m.currentRange(AxisId::Right), right);
    QCOMPARE(m.currentRange(AxisId::Left), right);
}

void TestChartModel::zoomInTwiceThenUndoRestoresExactly()
{
    ChartModel m;
    m.series(mainseries::CurrentSplit).addPoint(1000, 0.003, QString(), 0);
    m.series(mainseries::CurrentTotal).addPoint(5000, 0.0041, QString(), 0);
    const ZoomState::Ranges before = m.currentRanges();

    m.zoomByPercent(110);
    const ZoomState::Ranges once = m.currentRanges();
    m.zoomByPercent(110);
    QVERIFY(m.zoom().isZoomed());
    for (AxisId a : kAllAxes) {
        // Ranges holds one entry per axis, found by the number of its AxisId.
        const std::size_t i = std::size_t(a);
        QVERIFY(once[i] != before[i]);
        // Each step takes 10 % of the span it starts from off each end.
        QCOMPARE(once[i].span(), before[i].span() * 0.8);
        // The second step works from the zoomed span, not the first one, so two steps leave 0.64
        // of the original.
        QCOMPARE(m.currentRange(a).span(), once[i].span() * 0.8);
        // A zoomed axis has a fixed end; were it still automatic, it would follow the points
        // again.
        QVERIFY(!m.zoom().axis(a).automaticMaximum);
    }

    m.undoZoom();
    QVERIFY(!m.zoom().isZoomed());
    // The saved copy must go with the undo, so that the next zoom saves the view it starts from.
    QVERIFY(!m.zoom().holdsSavedCopy());
    for (AxisId a : kAllAxes)
        QCOMPARE(m.currentRange(a), before[std::size_t(a)]);
    // The distance axis' fixed start and growing end are back too.
    QVERIFY(!m.zoom().axis(AxisId::Bottom).automaticMinimum);
    QVERIFY(m.zoom().axis(AxisId::Bottom).automaticMaximum);

    // With no copy left, the undo has to leave the ranges alone.
    m.undoZoom(); // a second undo changes nothing
    for (AxisId a : kAllAxes)
        QCOMPARE(m.currentRange(a), before[std::size_t(a)]);
}

void TestChartModel::zoomInThenOutGivesNinetySixPercent()
{
    ChartModel m;
    m.series(mainseries::CurrentSplit).addPoint(200, 8, QString(), 0);
    m.series(mainseries::CurrentSplit).addPoint(1800, 16, QString(), 0);
    const AxisRange before = m.currentRange(AxisId::Right);
    m.zoomByPercent(110);
    m.zoomByPercent(90);
    const AxisRange after = m.currentRange(AxisId::Right);
    // Of a span of 10, the first step leaves 8, and the second adds 10 % of those 8 at each end,
    // giving 9.6. The tolerance allows for rounding in the two steps.
    QVERIFY(qAbs(after.span() - 0.96 * before.span()) < 1e-12);
    // The sum of the ends is twice the centre, so this checks that zooming keeps the middle of the
    // view in place.
    QVERIFY(qAbs((after.minimum + after.maximum) - (before.minimum + before.maximum)) < 1e-12);
    // Undo goes back past both steps: the copy was taken at the first.
    m.undoZoom();
    QCOMPARE(m.currentRange(AxisId::Right), before);
}

void TestChartModel::zoomFixesTheViewAgainstNewPoints()
{
    ChartModel m;
    ChartSeries &s = m.series(mainseries::CurrentSplit);
    s.addPoint(1000, 10, QString(), 0);
    s.addPoint(2000, 12, QString(), 0);
    m.zoomByPercent(110);
    const ZoomState::Ranges zoomed = m.currentRanges();
    s.addPoint(9000, 30, QString(), 0); // a split inserted afterwards
    // The new point lies beyond both the distance and the height shown, so an axis that still
    // followed the points would have changed.
    QVERIFY(m.currentRanges() == zoomed);
    m.undoZoom();
    // The undo brings back automatic scaling, not the old numbers: the ranges now take in the
    // point added while zoomed.
    QVERIFY(m.currentRange(AxisId::Bottom).maximum >= 9000);
    QVERIFY(m.currentRange(AxisId::Right).maximum >= 30);
}

void TestChartModel::undoWithoutZoomChangesNothing()
{
    ChartModel m;
    m.series(mainseries::CurrentTotal).addPoint(100, 1, QString(), 0);
    const ZoomState::Ranges before = m.currentRanges();
    m.undoZoom();
    QVERIFY(m.currentRanges() == before);
    // An undo with nothing to undo must not leave a copy behind either.
    QVERIFY(!m.zoom().holdsSavedCopy());
}

// Starts the tests with a QCoreApplication, which needs no display. A test using widgets or
// pixmaps would need QTEST_MAIN. The moc file is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
