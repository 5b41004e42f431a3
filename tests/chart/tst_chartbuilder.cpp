/*
 * Runs chartbuilder over split tables written as tab-separated text and reads the result straight
 * from a ChartModel, without a window. The tables are written and read with a RegionalSettings,
 * and the tests of refused rows spoil a line or read with the other separator. Current-run tests
 * go through rebuildWithSummary when the summary panels matter and through
 * chartbuilder::rebuildChart when the points are enough; comparison tests call loadComparison.
 * Each test has its own model, so no state passes between tests, but several make two passes over
 * one model, and the second result then depends on what the first left there.
 */
#include "chart/chartbuilder.h"
#include "chart/chartmodel.h"
#include "split/regionalsettings.h"
#include "testtables.h"

#include <QTest>

// The current run's pass over the table and the comparison runs, under a decimal point and a
// decimal comma.
using namespace testtables;

namespace {

// Turns the bool of a data row into settings, so that a test can write its table and read it back
// with the same separator.
RegionalSettings settingsFor(bool comma)
{
    return comma ? RegionalSettings::withComma() : RegionalSettings::withPoint();
}

// Keeps the order in which the series holds its points, so comparing with an expected list checks
// the order as well as the values.
QList<double> ys(const ChartSeries &s)
{
    QList<double> out;
    for (const ChartPoint &p : s.points())
        out.append(p.y);
    return out;
}

QList<double> xs(const ChartSeries &s)
{
    QList<double> out;
    for (const ChartPoint &p : s.points())
        out.append(p.x);
    return out;
}

// The sizes are compared first, so a missing or extra point fails and the loop cannot read past
// the end of b. The tolerance is absolute: it absorbs rounding in products such as 330 * kSecond,
// while 10.909 against 10.91 still fails.
bool sameValues(const QList<double> &a, const QList<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (qAbs(a[i] - b[i]) > 1e-9)
            return false;
    return true;
}

} // namespace

// A slot ending in _data supplies rows for the slot of the same name, which Qt Test then calls
// once per row. A test without such a slot runs once.
class TestChartBuilder : public QObject
{
    Q_OBJECT

private slots:
    void eachModeFillsTheCurrentRun_data();
    void eachModeFillsTheCurrentRun();
    void headerOnlyKeepsAverageAndPanels();
    void unreadableLastRowLeavesTheOneBefore_data();
    void unreadableLastRowLeavesTheOneBefore();
    void labelsCountLineIndexesNotRowNumbers();
    void timeModeWithoutCountedSplits();
    void shorterDistanceTakesItsPlaceByDistance();
    void otherDecimalSeparatorIsSkipped();
    void longTableIsChartedWhole();

    void comparisonFillsItsOwnSlot_data();
    void comparisonFillsItsOwnSlot();
    void comparisonKeepsItsModeWhenTheRunIsRebuilt();
    void comparisonWithHeaderOnlyIsEmpty();
    void comparisonInTimeModeDrawsTimes();
};

void TestChartBuilder::eachModeFillsTheCurrentRun_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("splitYs");
    QTest::addColumn<QList<double>>("totalYs");
    QTest::addColumn<bool>("dateTime");
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("averageLabel");

    for (bool comma : {false, true}) {
        const char *sep = comma ? "comma" : "point";
        // Speeds in km/h: 1000 m in 330 s give 3.6 * 1000 / 330 = 10.91, and the total after two
        // splits is 3.6 * 2000 / 630 = 11.43. The label drops the last zero of 11.80.
        QTest::addRow("speed, %s", sep)
                << comma << int(DisplayMode::Speed) << QList<double> {12.0, 10.91, 12.63}
                << QList<double> {12.0, 11.43, 11.80} << false << 11.80
                << (comma ? QStringLiteral("11,8") : QStringLiteral("11.8"));
        // The total pace is a running average per kilometre: 630 / 2 = 315 s after two splits and
        // 915 / 3 = 305 s after three.
        QTest::addRow("pace, %s", sep)
                << comma << int(DisplayMode::Pace)
                << QList<double> {300 * kSecond, 330 * kSecond, 285 * kSecond}
                << QList<double> {300 * kSecond, 315 * kSecond, 305 * kSecond} << true
                << 305 * kSecond << QStringLiteral("00:05:05");
        // The split times equal the paces because each split is 1000 m long. The totals add up
        // instead of averaging: 300, then 300 + 330 = 630, then 630 + 285 = 915.
        QTest::addRow("time, %s", sep)
                << comma << int(DisplayMode::Time)
                << QList<double> {300 * kSecond, 330 * kSecond, 285 * kSecond}
                << QList<double> {300 * kSecond, 630 * kSecond, 915 * kSecond} << true
                << 305 * kSecond << QStringLiteral("00:05:05"); // 915 s over 3 splits
    }
}

void TestChartBuilder::eachModeFillsTheCurrentRun()
{
    QFETCH(bool, comma);
    QFETCH(int, mode);
    QFETCH(QList<double>, splitYs);
    QFETCH(QList<double>, totalYs);
    QFETCH(bool, dateTime);
    QFETCH(double, average);
    QFETCH(QString, averageLabel);
    const RegionalSettings rs = settingsFor(comma);

    ChartModel m;
    // Start from the other flag so the pass must set it.
    m.series(mainseries::CurrentSplit).yDateTime = !dateTime;
    m.series(mainseries::CurrentTotal).yDateTime = !dateTime;
    runsummary::Panels panels;
    // The 3 is the split count that Time mode divides the total by to get its average, 915 / 3 =
    // 305 s.
    rebuildWithSummary(m, threeSplits(rs), DisplayMode(mode), 3, rs, english(), panels);

    const ChartSeries &split = m.series(mainseries::CurrentSplit);
    const ChartSeries &total = m.series(mainseries::CurrentTotal);
    QVERIFY(sameValues(ys(split), splitYs));
    QVERIFY(sameValues(ys(total), totalYs));
    // Both curves stand at the distance covered so far, so a split is drawn where it ended and not
    // at its own length.
    QVERIFY(sameValues(xs(split), {1000, 2000, 3000}));
    QVERIFY(sameValues(xs(total), {1000, 2000, 3000}));
    QCOMPARE(split.yDateTime, dateTime);
    QCOMPARE(total.yDateTime, dateTime);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(split.point(i).color, chartcolors::Blue);
        QCOMPARE(total.point(i).color, chartcolors::Red);
        QCOMPARE(split.label(i), QStringLiteral("#%1").arg(i + 1));
    }

    // The average is a level line of two points, from distance 0 to the total distance of the last
    // row, with the same value and label at both ends.
    const ChartSeries &avg = m.series(mainseries::Average);
    QCOMPARE(avg.count(), 2);
    QCOMPARE(avg.point(0).x, 0.0);
    QCOMPARE(avg.point(1).x, 3000.0);
    QVERIFY(qAbs(avg.point(0).y - average) < 1e-9);
    QCOMPARE(avg.point(1).y, avg.point(0).y);
    QCOMPARE(avg.label(0), averageLabel);
    QCOMPARE(avg.label(1), averageLabel);
    QCOMPARE(avg.point(0).color, chartcolors::Maroon);
    QVERIFY(avg.yDateTime); // never touched by the pass

    // The four panels read the same in each mode. Panel 0 keeps two decimals, 11.80, where the
    // label of the average line has 11.8.
    const QString dec = comma ? QStringLiteral(",") : QStringLiteral(".");
    QCOMPARE(panels[0], QStringLiteral("Ave. speed:  11") + dec + QStringLiteral("80"));
    QCOMPARE(panels[1], QStringLiteral("Ave. pace:  0:05:05"));
    QCOMPARE(panels[2], QStringLiteral("Ave. split: 0:05:05"));
    QCOMPARE(panels[3], QStringLiteral("Total: 0:15:15"));
}

// A table without data rows empties the two current series but leaves the average line and the
// panels of the pass before. The first pass is there to leave something that can be kept.
void TestChartBuilder::headerOnlyKeepsAverageAndPanels()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartModel m;
    runsummary::Panels panels;
    rebuildWithSummary(m, threeSplits(rs), DisplayMode::Speed, 3, rs, english(), panels);
    // Both are copies. The next pass works on the same panels and model, so a reference would
    // compare the new state with itself.
    const runsummary::Panels before = panels;
    const std::vector<ChartPoint> average = m.series(mainseries::Average).points();

    // Pace instead of Speed, so an average, a panel or a flag that followed the new mode would
    // show up as a difference.
    rebuildWithSummary(m, {kHeader}, DisplayMode::Pace, 3, rs, english(), panels);
    QVERIFY(m.series(mainseries::CurrentSplit).isEmpty());
    QVERIFY(m.series(mainseries::CurrentTotal).isEmpty());
    QCOMPARE(m.series(mainseries::Average).count(), int(average.size()));
    QCOMPARE(m.series(mainseries::Average).point(0).y, average[0].y);
    QCOMPARE(panels, before);
    // No row was read, so the flags stay as the Speed pass left them.
    QVERIFY(!m.series(mainseries::CurrentSplit).yDateTime);

    // An empty table box reads nothing either.
    rebuildWithSummary(m, {}, DisplayMode::Pace, 3, rs, english(), panels);
    QCOMPARE(panels, before);
}

void TestChartBuilder::unreadableLastRowLeavesTheOneBefore_data()
{
    QTest::addColumn<QString>("badRow");
    const RegionalSettings rs = RegionalSettings::withPoint();
    // A row that can be read: 915 + 300 = 1215 s over 4000 m give 303.75 s per kilometre, rounded
    // to 304, and 3.6 * 4000 / 1215 = 11.85 km/h. The variants made from it each spoil one thing.
    const QString good = row({4, 300, 300, 12.0, 1215, 4000, 304, 11.85}, rs);
    QTest::newRow("tenth cell") << good + QStringLiteral("\textra");
    // A full row has nine cells, so one more tab is enough to start a tenth, empty one.
    QTest::newRow("trailing tab") << good + QStringLiteral("\t");
    // section() counts from 0 and includes both ends, so 0 to 7 keeps eight cells and drops the
    // ninth.
    QTest::newRow("eight cells") << good.section(QLatin1Char('\t'), 0, 7);
    // replace() changes the string in place, hence the copy. Replacing one character is enough
    // because the row number, 4, has a single digit.
    QTest::newRow("letter as row number") << QString(good).replace(0, 1, QStringLiteral("a"));
    // 100000 hours are 360,000,000 s, which still fits a 32-bit int, so the product does not
    // overflow.
    QTest::newRow("total past the longest time")
            << row({4, 300, 300, 12.0, 100000 * 3600, 4000, 304, 11.85}, rs);
    QTest::newRow("decimal comma") << QString(good).replace(QLatin1Char('.'), QLatin1Char(','));
    QTest::newRow("empty line") << QString();
}

void TestChartBuilder::unreadableLastRowLeavesTheOneBefore()
{
    QFETCH(QString, badRow);
    const RegionalSettings rs = RegionalSettings::withPoint();
    QStringList table = threeSplits(rs);
    table.append(badRow);

    ChartModel m;
    runsummary::Panels panels;
    rebuildWithSummary(m, table, DisplayMode::Speed, 3, rs, english(), panels);
    // The average and the panels come from the last row that could be read, not from the last
    // line: had the fourth row counted, the line would end at 4000 and the total would be above
    // 0:15:15.
    QCOMPARE(m.series(mainseries::CurrentSplit).count(), 3);
    QCOMPARE(m.series(mainseries::Average).point(1).x, 3000.0);
    QCOMPARE(m.series(mainseries::Average).point(0).y, 11.80);
    QCOMPARE(panels[3], QStringLiteral("Total: 0:15:15"));
}

void TestChartBuilder::labelsCountLineIndexesNotRowNumbers()
{
    const RegionalSettings rs = RegionalSettings::withComma();
    // The header has index 0, the unreadable line index 3, and the last two rows 4 and 5. Their
    // row numbers, 5 and 100, must not reach the labels.
    const QStringList table = {kHeader,
                               row({1, 300, 300, 12, 300, 1000, 300, 12}, rs),
                               row({2, 300, 300, 12, 600, 2000, 300, 12}, rs),
                               QStringLiteral("not a row"),
                               row({5, 300, 300, 12, 900, 3000, 300, 12}, rs),
                               row({100, 300, 300, 12, 1200, 4000, 300, 12}, rs)};
    ChartModel m;
    chartbuilder::rebuildChart(m, table, DisplayMode::Pace, 4, rs);
    const ChartSeries &s = m.series(mainseries::CurrentTotal);
    QCOMPARE(s.count(), 4);
    QCOMPARE(s.label(0), QStringLiteral("#1"));
    QCOMPARE(s.label(1), QStringLiteral("#2"));
    QCOMPARE(s.label(2), QStringLiteral("#4")); // line 3 was skipped
    QCOMPARE(s.label(3), QStringLiteral("#5"));

    // Without its header the first row is passed over in its place.
    chartbuilder::rebuildChart(m, table.mid(1), DisplayMode::Pace, 4, rs);
    // mid(1) moves row 1 to index 0, where it is skipped unread. Rows 2, 5 and 100 remain, and the
    // first of them stands at 2000.
    QCOMPARE(m.series(mainseries::CurrentTotal).count(), 3);
    QCOMPARE(m.series(mainseries::CurrentTotal).point(0).x, 2000.0);
}

// Readable rows with a split count of 0, the state after a file is opened before any split has
// been inserted.
void TestChartBuilder::timeModeWithoutCountedSplits()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartModel m;
    // The marker texts show which panels the pass writes. p2 survives because an average split
    // cannot be worked out with a count of 0.
    runsummary::Panels panels = {QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2"),
                                 QStringLiteral("p3")};
    // A point from before the pass, so an empty series afterwards proves that it was cleared and
    // not merely left unfilled.
    m.series(mainseries::Average).addPoint(0, 1, QString(), 0);
    rebuildWithSummary(m, threeSplits(rs), DisplayMode::Time, 0, rs, english(), panels);
    QCOMPARE(m.series(mainseries::CurrentSplit).count(), 3);
    QVERIFY(m.series(mainseries::Average).isEmpty()); // cleared by the rows, not refilled
    QCOMPARE(panels[0], QStringLiteral("Ave. speed:  11.80"));
    QCOMPARE(panels[1], QStringLiteral("Ave. pace:  0:05:05"));
    QCOMPARE(panels[2], QStringLiteral("p2"));
    QCOMPARE(panels[3], QStringLiteral("Total: 0:15:15"));

    // Speed and Pace draw their average whatever the count; panel 2 still waits for a split.
    rebuildWithSummary(m, threeSplits(rs), DisplayMode::Pace, 0, rs, english(), panels);
    QCOMPARE(m.series(mainseries::Average).count(), 2);
    QCOMPARE(panels[2], QStringLiteral("p2"));
}

void TestChartBuilder::shorterDistanceTakesItsPlaceByDistance()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    // The distances arrive as 3000, 1000, 2000, 2000 with speeds 11, 12, 13, 14, so each y tells
    // which row its point came from.
    const QStringList table = {kHeader, row({1, 300, 300, 11, 300, 3000, 300, 11}, rs),
                               row({2, 300, 300, 12, 600, 1000, 300, 12}, rs),
                               row({3, 300, 300, 13, 900, 2000, 300, 13}, rs),
                               row({4, 300, 300, 14, 1200, 2000, 300, 14}, rs)};
    ChartModel m;
    chartbuilder::rebuildChart(m, table, DisplayMode::Speed, 4, rs);
    const ChartSeries &s = m.series(mainseries::CurrentSplit);
    QVERIFY(sameValues(xs(s), {1000, 2000, 2000, 3000}));
    QVERIFY(sameValues(ys(s), {12, 13, 14, 11})); // equal distances in row order
    QCOMPARE(s.label(0), QStringLiteral("#2"));
    // The average line ends at the last row's distance, not the largest.
    QCOMPARE(m.series(mainseries::Average).point(1).x, 2000.0);
}

void TestChartBuilder::otherDecimalSeparatorIsSkipped()
{
    // Written with a comma and read twice. Point settings refuse each row, and comma settings then
    // accept all three, so the text itself was readable.
    const QStringList written = threeSplits(RegionalSettings::withComma());
    ChartModel m;
    runsummary::Panels panels;
    rebuildWithSummary(m, written, DisplayMode::Speed, 3, RegionalSettings::withPoint(), english(),
                       panels);
    QVERIFY(m.series(mainseries::CurrentSplit).isEmpty());
    // Still the empty string it began as, since a pass without a readable row writes no panel.
    QVERIFY(panels[0].isEmpty());
    rebuildWithSummary(m, written, DisplayMode::Speed, 3, RegionalSettings::withComma(), english(),
                       panels);
    QCOMPARE(m.series(mainseries::CurrentSplit).count(), 3);
}

void TestChartBuilder::longTableIsChartedWhole()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    QStringList table {kHeader};
    for (int i = 1; i <= 250; ++i)
        table.append(row({i, 300, 300, 12, 300 * i % 80000, 1000.0 * i, 300, 12}, rs));
    ChartModel m;
    chartbuilder::rebuildChart(m, table, DisplayMode::Speed, 250, rs);
    // The count shows that the series does not stop at some fixed number of points, and the label
    // at index 249 shows that the last point is the last row.
    QCOMPARE(m.series(mainseries::CurrentSplit).count(), 250);
    QCOMPARE(m.series(mainseries::CurrentTotal).label(249), QStringLiteral("#250"));
}

// Two separators, two slots and two modes make eight rows. Time mode has its own test further
// down.
void TestChartBuilder::comparisonFillsItsOwnSlot_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("mode");
    for (bool comma : {false, true})
        for (int slot : {1, 2}) {
            QTest::addRow("slot %d speed %s", slot, comma ? "comma" : "point")
                    << comma << slot << int(DisplayMode::Speed);
            QTest::addRow("slot %d pace %s", slot, comma ? "comma" : "point")
                    << comma << slot << int(DisplayMode::Pace);
        }
}

void TestChartBuilder::comparisonFillsItsOwnSlot()
{
    QFETCH(bool, comma);
    QFETCH(int, slot);
    QFETCH(int, mode);
    const RegionalSettings rs = settingsFor(comma);
    const bool pace = DisplayMode(mode) == DisplayMode::Pace;

    ChartModel m;
    // Index 0 is the split series of a slot and index 1 its total series.
    const SeriesId mine[2] = {slot == 2 ? mainseries::Compare2Split : mainseries::Compare1Split,
                              slot == 2 ? mainseries::Compare2Total : mainseries::Compare1Total};
    const SeriesId other[2] = {slot == 2 ? mainseries::Compare1Split : mainseries::Compare2Split,
                               slot == 2 ? mainseries::Compare1Total : mainseries::Compare2Total};
    // One point in the other slot and one in the current run: a count of 1 after the load shows
    // that they were neither cleared nor added to.
    m.series(other[0]).addPoint(1, 2, QString(), 0);
    m.series(mine[0]).addPoint(99, 99, QString(), 0); // replaced by the load
    m.series(mine[0]).yDateTime = !pace;
    m.series(mainseries::CurrentSplit).addPoint(5, 5, QString(), 0);

    // The cast relies on ComparisonSlot numbering its slots 1 and 2, as the data rows do.
    chartbuilder::loadComparison(m, ComparisonSlot(slot), threeSplits(rs), DisplayMode(mode), rs);
    const ChartSeries &split = m.series(mine[0]);
    const ChartSeries &total = m.series(mine[1]);
    QVERIFY(sameValues(xs(split), {1000, 2000, 3000}));
    if (pace) {
        QVERIFY(sameValues(ys(split), {300 * kSecond, 330 * kSecond, 285 * kSecond}));
        QVERIFY(sameValues(ys(total), {300 * kSecond, 315 * kSecond, 305 * kSecond}));
    } else {
        QVERIFY(sameValues(ys(split), {12.0, 10.91, 12.63}));
        QVERIFY(sameValues(ys(total), {12.0, 11.43, 11.80}));
    }
    QCOMPARE(split.yDateTime, pace);
    QCOMPARE(total.yDateTime, pace);
    QCOMPARE(split.point(0).color, chartcolors::Green);
    QCOMPARE(total.point(2).color, chartcolors::Yellow);
    QCOMPARE(total.label(2), QStringLiteral("#3"));
    // Nothing else moves: the other slot, the current run, the visibility.
    QCOMPARE(m.series(other[0]).count(), 1);
    QVERIFY(m.series(other[1]).isEmpty());
    QCOMPARE(m.series(mainseries::CurrentSplit).count(), 1);
    QVERIFY(m.series(mainseries::Average).isEmpty());
    // Loading fills the series but does not show it. Switching it on is left to the window's
    // command.
    QVERIFY(!split.active);
}

// A comparison keeps the values and the flag of the mode it was loaded in. The rebuild in Speed
// changes the current run, while the slot still holds 300 s at its first point.
void TestChartBuilder::comparisonKeepsItsModeWhenTheRunIsRebuilt()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartModel m;
    chartbuilder::loadComparison(m, ComparisonSlot::One, threeSplits(rs), DisplayMode::Pace, rs);
    chartbuilder::rebuildChart(m, threeSplits(rs), DisplayMode::Speed, 3, rs);
    QVERIFY(m.series(mainseries::Compare1Split).yDateTime);
    QCOMPARE(m.series(mainseries::Compare1Split).point(0).y, 300 * kSecond);
    QVERIFY(!m.series(mainseries::CurrentSplit).yDateTime);

    // The same file in both slots gives the same points.
    chartbuilder::loadComparison(m, ComparisonSlot::Two, threeSplits(rs), DisplayMode::Pace, rs);
    QVERIFY(sameValues(ys(m.series(mainseries::Compare2Split)),
                       ys(m.series(mainseries::Compare1Split))));
    QVERIFY(sameValues(ys(m.series(mainseries::Compare2Total)),
                       ys(m.series(mainseries::Compare1Total))));
}

void TestChartBuilder::comparisonWithHeaderOnlyIsEmpty()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartModel m;
    // Gives the slot three points first, so its being empty afterwards is the work of the
    // header-only load.
    chartbuilder::loadComparison(m, ComparisonSlot::Two, threeSplits(rs), DisplayMode::Speed, rs);
    chartbuilder::loadComparison(m, ComparisonSlot::Two, {kHeader}, DisplayMode::Pace, rs);
    QVERIFY(m.series(mainseries::Compare2Split).isEmpty());
    QVERIFY(m.series(mainseries::Compare2Total).isEmpty());
    // A data row in the first line is passed over like a header.
    chartbuilder::loadComparison(m, ComparisonSlot::Two, threeSplits(rs).mid(1), DisplayMode::Pace,
                                 rs);
    QCOMPARE(m.series(mainseries::Compare2Split).count(), 2);
}

void TestChartBuilder::comparisonInTimeModeDrawsTimes()
{
    const RegionalSettings rs = RegionalSettings::withComma();
    ChartModel m;
    // No split count is passed, as a comparison has no average line to work out. The totals add up
    // to 915 s as they do for the current run.
    chartbuilder::loadComparison(m, ComparisonSlot::One, threeSplits(rs), DisplayMode::Time, rs);
    QVERIFY(sameValues(ys(m.series(mainseries::Compare1Split)),
                       {300 * kSecond, 330 * kSecond, 285 * kSecond}));
    QVERIFY(sameValues(ys(m.series(mainseries::Compare1Total)),
                       {300 * kSecond, 630 * kSecond, 915 * kSecond}));
    QVERIFY(m.series(mainseries::Compare1Split).yDateTime);
    QVERIFY(m.series(mainseries::Compare1Total).yDateTime);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough because no test opens a widget.
// The .moc include is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChartBuilder)
#include "tst_chartbuilder.moc"
