/*
 * Calls the chartview functions on plain models, without a widget, and checks what they change and
 * what they leave alone. The axis title is a pure function from display mode and unit caption to
 * an optional text. The other commands alter the flags or points of the series in the model they
 * are given, and the checks then read those series back.
 */
#include "chart/chartmodel.h"
#include "chart/chartview.h"

#include <QTest>

// The rules of the view commands: the right axis title, the 3-D button, the series toggles and
// the comparison slots shown and cleared.
class TestChartView : public QObject
{
    Q_OBJECT

private slots:
    void rightAxisTitleFromTheSpeedUnit_data();
    void rightAxisTitleFromTheSpeedUnit();
    void nothingCheckedLeavesTheTitle();
    void threeDButtonDropsMarkersOfFourSeries();
    void togglesSetAllSixSeries();
    void clearingASlotLeavesItAsAtStart_data();
    void clearingASlotLeavesItAsAtStart();
};

// Lets the type be a column of a test table; it has to stand before the first addColumn or QFETCH
// that names it.
Q_DECLARE_METATYPE(ComparisonSlot)

void TestChartView::rightAxisTitleFromTheSpeedUnit_data()
{
    // The mode travels through the table as an int and is cast back to DisplayMode in the test.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");

    const int speed = int(DisplayMode::Speed), pace = int(DisplayMode::Pace),
              time = int(DisplayMode::Time);
    QTest::newRow("km/h speed") << "Km/h, min/km" << speed << "Km/h";
    // The pace title is everything behind the comma, with the blank that follows it.
    QTest::newRow("km/h pace keeps the blank") << "Km/h, min/km" << pace << " min/km";
    QTest::newRow("mph pace") << "Mph, min/mile" << pace << " min/mile";
    QTest::newRow("per 100 m pace") << "Mph, min/100m" << pace << " min/100m";
    QTest::newRow("danish speed") << "Km/t, min/100m" << speed << "Km/t";
    // Time mode takes nothing from the caption.
    QTest::newRow("time is minutes") << "Km/t, min/km" << time << "min";
    // The limit of 10 includes the leading blank, so nine digits remain.
    QTest::newRow("pace cut at 10 characters") << "A, 123456789012" << pace << " 123456789";
    QTest::newRow("first comma counts") << "A,b,c" << speed << "A";
    QTest::newRow("no comma, speed") << "Knots" << speed << "Knots";
    // Without a comma the pace title comes from the start of the caption, cut to 10 characters
    // including the last blank.
    QTest::newRow("no comma, pace") << "Knots per hour" << pace << "Knots per ";
}

void TestChartView::rightAxisTitleFromTheSpeedUnit()
{
    QFETCH(QString, caption);
    QFETCH(int, mode);
    QFETCH(QString, title);
    const std::optional<QString> got = chartview::rightAxisTitle(DisplayMode(mode), caption);
    // Checked first, because reading an empty optional on the next line would be undefined.
    QVERIFY(got.has_value());
    QCOMPARE(*got, title);
}

// No caption means no new title, even in Time mode, whose title does not depend on the caption.
void TestChartView::nothingCheckedLeavesTheTitle()
{
    for (DisplayMode m : {DisplayMode::Speed, DisplayMode::Pace, DisplayMode::Time})
        QVERIFY(!chartview::rightAxisTitle(m, std::nullopt).has_value());
}

void TestChartView::threeDButtonDropsMarkersOfFourSeries()
{
    ChartModel m;
    // Slot 2 now has one series with markers off and one with markers on, so a command that set
    // either value for this slot would be noticed.
    m.series(mainseries::Compare2Split).pointerVisible =
            false; // slot 2 is left as it is either way
    chartview::apply3DButton(m, true);
    QVERIFY(m.view3D);
    for (SeriesId id : {mainseries::CurrentSplit, mainseries::CurrentTotal,
                        mainseries::Compare1Split, mainseries::Compare1Total})
        QVERIFY(!m.series(id).pointerVisible);
    QVERIFY(!m.series(mainseries::Compare2Split).pointerVisible);
    QVERIFY(m.series(mainseries::Compare2Total).pointerVisible);

    chartview::apply3DButton(m, false);
    QVERIFY(!m.view3D);
    for (SeriesId id : {mainseries::CurrentSplit, mainseries::CurrentTotal,
                        mainseries::Compare1Split, mainseries::Compare1Total})
        QVERIFY(m.series(id).pointerVisible);
    QVERIFY(!m.series(mainseries::Compare2Split).pointerVisible);
    // The average line has no markers by design; switching markers back on for every series would
    // give it some.
    QVERIFY(!m.series(mainseries::Average).pointerVisible);
}

void TestChartView::togglesSetAllSixSeries()
{
    ChartModel m;
    // Flags that drifted from the buttons are brought back by any click.
    m.series(mainseries::Compare2Total).active = true;
    m.series(mainseries::CurrentSplit).active = false;
    // The values follow the button order, not the series numbers: Series3, Series4, Series1,
    // Series2, Series5, Series6.
    chartview::applySeriesToggles(m, {true, false, true, false, false, true});
    QVERIFY(m.series(mainseries::CurrentSplit).active);
    QVERIFY(!m.series(mainseries::CurrentTotal).active);
    QVERIFY(m.series(mainseries::Compare1Split).active);
    QVERIFY(!m.series(mainseries::Compare1Total).active);
    QVERIFY(!m.series(mainseries::Compare2Split).active);
    QVERIFY(m.series(mainseries::Compare2Total).active);
    QVERIFY(m.series(mainseries::Average).active); // the average line has its own check box
}

void TestChartView::clearingASlotLeavesItAsAtStart_data()
{
    QTest::addColumn<ComparisonSlot>("slot");
    QTest::newRow("#1") << ComparisonSlot::One;
    QTest::newRow("#2") << ComparisonSlot::Two;
}

void TestChartView::clearingASlotLeavesItAsAtStart()
{
    QFETCH(ComparisonSlot, slot);
    const ChartModel atStart;
    ChartModel m;
    // Both slots are shown and filled, so the one not cleared can prove that it was left alone.
    for (ComparisonSlot s : {ComparisonSlot::One, ComparisonSlot::Two}) {
        chartview::showComparison(m, s);
        for (SeriesId id : {comparisonSeries(s).split, comparisonSeries(s).total}) {
            m.series(id).addPoint(1000, 12, QStringLiteral("#1"), chartcolors::Green);
            m.series(id).addPoint(2000, 11, QStringLiteral("#2"), chartcolors::Green);
        }
    }
    // Read after the points went in, so that the later difference can come from the clearing
    // alone.
    const std::uint64_t revision = m.series(comparisonSeries(slot).split).revision();

    chartview::clearComparison(m, slot);
    for (SeriesId id : {comparisonSeries(slot).split, comparisonSeries(slot).total}) {
        QVERIFY(m.series(id).isEmpty());
        QCOMPARE(m.series(id).active, atStart.series(id).active);
        // Stated outright as well: the comparison with a new model would still pass if the start
        // value itself became true.
        QVERIFY(!m.series(id).active);
    }
    // The view sees the change.
    QVERIFY(m.series(comparisonSeries(slot).split).revision() != revision);
    const ComparisonSlot other =
            slot == ComparisonSlot::One ? ComparisonSlot::Two : ComparisonSlot::One;
    for (SeriesId id : {comparisonSeries(other).split, comparisonSeries(other).total}) {
        QCOMPARE(m.series(id).count(), 2);
        QVERIFY(m.series(id).active);
    }
    // Clearing a comparison must not hide the current run.
    QVERIFY(m.series(mainseries::CurrentSplit).active);
}

QTEST_GUILESS_MAIN(TestChartView)
#include "tst_chartview.moc"
