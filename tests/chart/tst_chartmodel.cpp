#include "chart/chartmodel.h"

#include <QTest>

// The series' point order, the design of the seven series, the axis label rule and the ranges the
// axes show, with the zoom history on top.
class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    void pointsKeepAscendingXWithStableTies_data();
    void pointsKeepAscendingXWithStableTies();
    void rowLabelsAreMadeFromTheLineIndex();
    void clearEmptiesAndRaisesTheRevision();
    void designOfTheSevenSeries();

    void axisLabelsFollowTheFirstShownSeries_data();
    void axisLabelsFollowTheFirstShownSeries();

    void distanceAxisStartsAtZeroWithoutPoints();
    void rangesFollowOnlyShownSeriesOfTheirAxis();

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
    QTest::newRow("smaller x lands after its equals")
            << QList<double> {10, 20, 10, 30, 10} << QList<int> {0, 2, 4, 1, 3};
    QTest::newRow("below everything") << QList<double> {3, 2, 1} << QList<int> {2, 1, 0};
    QTest::newRow("negative and zero") << QList<double> {0, -1, 0, -1} << QList<int> {1, 3, 0, 2};
}

void TestChartModel::pointsKeepAscendingXWithStableTies()
{
    QFETCH(QList<double>, xs);
    QFETCH(QList<int>, expectedOrder);

    ChartSeries s;
    for (int i = 0; i < xs.size(); ++i)
        s.addPoint(xs[i], 100 + i, QString(), chartcolors::Blue); // y tells the points apart
    QCOMPARE(s.count(), expectedOrder.size());
    for (int i = 0; i < expectedOrder.size(); ++i) {
        QCOMPARE(s.point(i).x, xs[expectedOrder[i]]);
        QCOMPARE(s.point(i).y, 100.0 + expectedOrder[i]);
    }
}

void TestChartModel::rowLabelsAreMadeFromTheLineIndex()
{
    ChartSeries s;
    s.addRowPoint(1, 1, 7, chartcolors::Red);
    s.addPoint(2, 2, QStringLiteral("00:05:00"), chartcolors::Maroon);
    s.addRowPoint(0.5, 3, 123, chartcolors::Red);
    QCOMPARE(s.point(0).label(), QStringLiteral("#123"));
    QCOMPARE(s.point(1).label(), QStringLiteral("#7"));
    QCOMPARE(s.point(2).label(), QStringLiteral("00:05:00"));
    QCOMPARE(s.point(2).color, chartcolors::Maroon);
}

void TestChartModel::clearEmptiesAndRaisesTheRevision()
{
    ChartSeries s;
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
    m.series(mainseries::CurrentSplit).yDateTime = false;
    m.series(mainseries::CurrentTotal).yDateTime = false;
    m.series(mainseries::CurrentSplit).active = split;
    m.series(mainseries::CurrentTotal).active = total;
    m.series(mainseries::Average).active = average;
    QCOMPARE(m.labelsAsTimes(AxisId::Right), rightTimes);
    // The right axis' series never decide for the left one.
    QCOMPARE(m.labelsAsTimes(AxisId::Left), false);
    m.series(mainseries::Compare2Split).active = true;
    m.series(mainseries::Compare2Split).yDateTime = true;
    QCOMPARE(m.labelsAsTimes(AxisId::Left), true);
    // Series1 comes before Series5 in the chart's list.
    m.series(mainseries::Compare1Split).active = true;
    QCOMPARE(m.labelsAsTimes(AxisId::Left), false);
    QCOMPARE(m.labelsAsTimes(AxisId::Bottom), false);
}

void TestChartModel::distanceAxisStartsAtZeroWithoutPoints()
{
    const ChartModel m;
    const AxisRange r = m.currentRange(AxisId::Bottom);
    QCOMPARE(r.minimum, 0.0);
    QVERIFY(r.maximum > 0);
}

void TestChartModel::rangesFollowOnlyShownSeriesOfTheirAxis()
{
    ChartModel m;
    m.series(mainseries::CurrentSplit).addPoint(1000, 10, QString(), 0);
    m.series(mainseries::CurrentSplit).addPoint(3000, 14, QString(), 0);
    m.series(mainseries::Compare1Split).addPoint(8000, 500, QString(), 0); // hidden comparison

    const AxisRange right = m.currentRange(AxisId::Right);
    QVERIFY(right.minimum < 10 && right.minimum > 9);
    QVERIFY(right.maximum > 14 && right.maximum < 15);
    const AxisRange bottom = m.currentRange(AxisId::Bottom);
    QCOMPARE(bottom.minimum, 0.0);
    QVERIFY(bottom.maximum >= 3000 && bottom.maximum < 8000);

    m.series(mainseries::Compare1Split).active = true;
    QVERIFY(m.currentRange(AxisId::Bottom).maximum >= 8000);
    QCOMPARE(m.currentRange(AxisId::Right), right); // the left axis' series stay off the right
    const AxisRange left = m.currentRange(AxisId::Left);
    QVERIFY(left.minimum < 500 && left.maximum > 500);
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
        const std::size_t i = std::size_t(a);
        QVERIFY(once[i] != before[i]);
        // Each step takes 10 % of the span it starts from off each end.
        QCOMPARE(once[i].span(), before[i].span() * 0.8);
        QCOMPARE(m.currentRange(a).span(), once[i].span() * 0.8);
        QVERIFY(!m.zoom().axis(a).automaticMaximum);
    }

    m.undoZoom();
    QVERIFY(!m.zoom().isZoomed());
    QVERIFY(!m.zoom().holdsSavedCopy());
    for (AxisId a : kAllAxes)
        QCOMPARE(m.currentRange(a), before[std::size_t(a)]);
    // The distance axis' fixed start and growing end are back too.
    QVERIFY(!m.zoom().axis(AxisId::Bottom).automaticMinimum);
    QVERIFY(m.zoom().axis(AxisId::Bottom).automaticMaximum);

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
    QVERIFY(qAbs(after.span() - 0.96 * before.span()) < 1e-12);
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
    QVERIFY(m.currentRanges() == zoomed);
    m.undoZoom();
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
    QVERIFY(!m.zoom().holdsSavedCopy());
}

QTEST_GUILESS_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
