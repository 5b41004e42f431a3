/*
 * Drives a real chart widget and checks what it draws from its model. The path is the same
 * throughout: change the model, through chartbuilder, chartview or directly, call refresh() to
 * carry it over to the graphs, legend and axes, then replot where tick labels are read. Zooming
 * goes through the widget, which animates the shown ranges towards the model's, so
 * finishZoomAnimation() comes before ranges are compared with the zoom target. Image checks render
 * into a QImage and count or locate pixels. Every test gets a new widget from init(), and
 * cleanup() deletes it.
 */
#include "chart/chartbuilder.h"
#include "chart/chartgraph.h"
#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "split/usererror.h"
#include "testtables.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace testtables;

// The chart widget drawing the model: series looks, legend, axis labels, animated zoom, 3-D,
// the bitmap and the printed page.
class TestChartWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void seriesCarryNamesAndTitles();
    void graphsShowTheModel();
    void aCopiedModelIsDrawnAsCopied();
    void legendListsShownSeriesInOrder();
    void axesAsDesigned();
    void axisLabelsFollowTheModel_data();
    void axisLabelsFollowTheModel();

    void distanceLabelsDoNotRunIntoEachOther_data();
    void distanceLabelsDoNotRunIntoEachOther();

    void zoomInTwiceThenUndoRestoresTheView();
    void zoomInThenOutLeavesNinetySixPercent();
    void zoomKeepsTheViewWhenSplitsArrive();
    void zoomAnimatesToTheExactRanges();

    void threeDDrawsSilverWalls();
    void denseSeriesThinTheirMarkers();
    void aChartResizedWhileHiddenIsDrawnAtItsNewSize();

    void renderFillsTheTargetAtAnyResolution_data();
    void renderFillsTheTargetAtAnyResolution();
    void bitmapIsAWindowsBitmapOfTheChartSize();
    void bitmapToAnUnwritablePathFails();
    void printAreaLeavesFifteenPercent_data();
    void printAreaLeavesFifteenPercent();
    void printingToPdfMakesAPage();

private:
    void fill(DisplayMode mode, const RegionalSettings &rs);
    ChartWidget *m_chart = nullptr;
};

// Qt Test calls this before every test function and every table row, so no zoom or points carry
// over. The widget is shown and waited for because layout and tick labels depend on its real size.
void TestChartWidget::init()
{
    m_chart = new ChartWidget(RegionalSettings::withPoint());
    m_chart->resize(415, 326);
    m_chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_chart));
}

// Runs after a failed test as well, so the widget is released even when a check returned early.
void TestChartWidget::cleanup()
{
    delete m_chart;
    m_chart = nullptr;
}

// Puts three splits into the model and brings the screen up to date. The settings go in first so
// that the refresh and the labels use the same separators as the table text. The 3 goes with the
// three rows; a test that appends a row passes 4.
void TestChartWidget::fill(DisplayMode mode, const RegionalSettings &rs)
{
    m_chart->setRegionalSettings(rs);
    chartbuilder::rebuildChart(m_chart->model(), threeSplits(rs), mode, 3, rs);
    m_chart->refresh();
    // Tick positions and labels are worked out during a replot, so tests that read them need it
    // done now rather than queued.
    m_chart->replot(QCustomPlot::rpImmediateRefresh);
}

void TestChartWidget::seriesCarryNamesAndTitles()
{
    QCOMPARE(m_chart->objectName(), QStringLiteral("Chart1"));
    // The loop turns 1 to 7 straight into SeriesId, so the enum values have to match the numbers
    // in the object names.
    for (int i = 1; i <= 7; ++i) {
        const QString name = QStringLiteral("Series%1").arg(i);
        auto *g = m_chart->findChild<ChartGraph *>(name);
        QVERIFY2(g, qPrintable(name));
        QCOMPARE(g, m_chart->graph(SeriesId(i)));
    }
    // The translations set the title by property; the legend and the model follow.
    QObject *s3 = m_chart->findChild<QObject *>(QStringLiteral("Series3"));
    // setProperty returns true just for a property the class declares. An undeclared name would
    // become a dynamic property and return false, and the title would go nowhere.
    QVERIFY(s3->setProperty("Title", QStringLiteral("Splithast")));
    QCOMPARE(m_chart->model().series(mainseries::CurrentSplit).title, QStringLiteral("Splithast"));
    QCOMPARE(m_chart->graph(mainseries::CurrentSplit)->name(), QStringLiteral("Splithast"));
}

void TestChartWidget::graphsShowTheModel()
{
    // Three splits in Pace mode: the x values are distances up to 3000 and the heights are times
    // per distance.
    fill(DisplayMode::Pace, RegionalSettings::withPoint());
    ChartGraph *split = m_chart->graph(mainseries::CurrentSplit);
    QCOMPARE(split->dataCount(), 3);
    QCOMPARE(split->dataMainKey(2), 3000.0);
    QCOMPARE(split->dataMainValue(1), 330 * kSecond);
    QCOMPARE(split->pen().color(), QColor(0, 0, 255));
    QCOMPARE(split->scatterStyle().shape(), QCPScatterStyle::ssTriangle);
    QCOMPARE(split->scatterStyle().size(), 5.0); // half size 2 around the centre pixel
    // The current run belongs to the right axis, which QCustomPlot calls yAxis2.
    QCOMPARE(split->valueAxis(), m_chart->yAxis2);

    ChartGraph *average = m_chart->graph(mainseries::Average);
    QCOMPARE(average->dataCount(), 2);
    QCOMPARE(average->pen().color(), QColor(128, 0, 0));
    // The line and its legend entry differ in colour: the legend keeps the design colour (128, 64,
    // 0), while the pen uses (128, 0, 0).
    QCOMPARE(average->legendColor(), QColor(128, 64, 0));
    QCOMPARE(average->pen().style(), Qt::DotLine);
    QVERIFY(average->scatterStyle().isNone());

    // Points with equal distance keep their table order in the drawing.
    ChartSeries &s = m_chart->model().series(mainseries::CurrentTotal);
    // A fourth point at 2000, where the total line already has one. Its height of 1.0 is far from
    // 315 seconds, so the two can be told apart after the refresh.
    s.addRowPoint(2000, 1.0, 9, chartcolors::Red);
    m_chart->refresh();
    ChartGraph *total = m_chart->graph(mainseries::CurrentTotal);
    QCOMPARE(total->dataCount(), 4);
    QCOMPARE(total->dataMainKey(1), 2000.0);
    QCOMPARE(total->dataMainKey(2), 2000.0);
    // QCustomPlot also keeps its data sorted by key, so the order among equal keys has to survive
    // the hand-over from the model.
    QCOMPARE(total->dataMainValue(1), 315 * kSecond);
    QCOMPARE(total->dataMainValue(2), 1.0);

    // Comparison markers: rectangles for slot 1, circles for slot 2; left axis.
    QCOMPARE(m_chart->graph(mainseries::Compare1Split)->scatterStyle().shape(),
             QCPScatterStyle::ssSquare);
    QCOMPARE(m_chart->graph(mainseries::Compare2Split)->scatterStyle().shape(),
             QCPScatterStyle::ssDisc);
    QCOMPARE(m_chart->graph(mainseries::Compare2Total)->pen().color(), QColor(255, 255, 0));
    QCOMPARE(m_chart->graph(mainseries::Compare1Split)->valueAxis(), m_chart->yAxis);
}

// Both models hold three points made by the same calls, so a refresh that went by the number of
// points or of changes would take the second model for the one already drawn.
void TestChartWidget::aCopiedModelIsDrawnAsCopied()
{
    // The report draws a copy of the main chart's model in a chart of its own.
    ChartModel first, second;
    for (int i = 1; i <= 3; ++i) {
        first.series(mainseries::CurrentSplit).addPoint(i, 10 + i, QString(), chartcolors::Blue);
        second.series(mainseries::CurrentSplit).addPoint(i, 20 + i, QString(), chartcolors::Blue);
    }
    m_chart->model() = first;
    m_chart->refresh();
    // The third point: 10 + 3 from the first model, and 20 + 3 after the second copy.
    QCOMPARE(m_chart->graph(mainseries::CurrentSplit)->dataMainValue(2), 13.0);
    m_chart->model() = second; // as many points, made the same way
    m_chart->refresh();
    QCOMPARE(m_chart->graph(mainseries::CurrentSplit)->dataMainValue(2), 23.0);
}

void TestChartWidget::legendListsShownSeriesInOrder()
{
    // Reads the legend back as object names, since the visible texts are titles that depend on the
    // translation.
    auto names = [this] {
        QStringList out;
        for (int i = 0; i < m_chart->legend->itemCount(); ++i)
            out << qobject_cast<QCPPlottableLegendItem *>(m_chart->legend->item(i))
                            ->plottable()
                            ->objectName();
        return out;
    };
    // The inner parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(names(), (QStringList {"Series3", "Series4", "Series7"}));
    chartview::applySeriesToggles(m_chart->model(), {false, true, true, false, true, true});
    // The average line is not among the six toggles, so its flag has to be cleared separately.
    m_chart->model().series(mainseries::Average).active = false;
    m_chart->refresh();
    // The legend follows the chart's own list, in which Series4 comes before Series1, not the
    // series numbers.
    QCOMPARE(names(), (QStringList {"Series4", "Series1", "Series5", "Series6"}));
    QVERIFY(!m_chart->graph(mainseries::Average)->visible());
    QVERIFY(!m_chart->graph(mainseries::CurrentSplit)->visible());
}

void TestChartWidget::axesAsDesigned()
{
    fill(DisplayMode::Speed, RegionalSettings::withPoint());
    // Set on the model by hand; it reaches the axis label through the refresh.
    m_chart->model().rightAxisTitle = QStringLiteral("Km/h");
    m_chart->refresh();
    QCOMPARE(m_chart->xAxis->label(), QStringLiteral("Total dist."));
    QCOMPARE(m_chart->xAxis->range().lower, 0.0);
    QVERIFY(m_chart->xAxis->range().upper >= 3000);
    QVERIFY(!m_chart->xAxis->grid()->visible());
    QCOMPARE(m_chart->yAxis2->label(), QStringLiteral("Km/h"));
    QCOMPARE(m_chart->yAxis2->labelFont().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(m_chart->yAxis2->labelFont().pointSize(), 8);
    QCOMPARE(m_chart->yAxis2->labelColor(), QColor(Qt::black));
    QVERIFY(m_chart->yAxis2->visible());

    // With no points at all the distance axis still starts at 0.
    ChartWidget empty(RegionalSettings::withComma());
    // This widget is never shown, refreshed or given points, so its constructor alone has to set a
    // usable range.
    QCOMPARE(empty.xAxis->range().lower, 0.0);
    QVERIFY(empty.xAxis->range().upper > 0);
}

// Three cases for each of the two separators, six rows in all. The patterns are anchored at both
// ends, so a label with a stray separator or unit fails.
void TestChartWidget::axisLabelsFollowTheModel_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hideCurrent");
    QTest::addColumn<QString>("pattern"); // every right-axis label must match

    for (bool comma : {false, true}) {
        const char *sep = comma ? "comma" : "point";
        // Speeds between 10.91 and 12.63: numbers with the decimal separator in use.
        QTest::addRow("speed numbers, %s", sep) << comma << int(DisplayMode::Speed) << false
                                                << (comma ? QStringLiteral("^\\d+(,\\d{1,2})?$")
                                                          : QStringLiteral("^\\d+(\\.\\d{1,2})?$"));
        QTest::addRow("pace times, %s", sep) << comma << int(DisplayMode::Pace) << false
                                             << QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$");
        // The split and total lines hidden: the average line decides, and it holds times. Its
        // speeds of about 12 taken as days are hours past a day, counted on.
        QTest::addRow("speed with current run hidden, %s", sep)
                << comma << int(DisplayMode::Speed) << true
                << QStringLiteral("^\\d{2,}:\\d\\d:\\d\\d$");
    }
}

void TestChartWidget::axisLabelsFollowTheModel()
{
    QFETCH(bool, comma);
    QFETCH(int, mode);
    QFETCH(bool, hideCurrent);
    QFETCH(QString, pattern);

    // The settings and the table text are both made for the chosen separator inside fill().
    fill(DisplayMode(mode), comma ? RegionalSettings::withComma() : RegionalSettings::withPoint());
    if (hideCurrent) {
        // Clears the six toggled series; the average line stays, as it has no toggle here.
        chartview::applySeriesToggles(m_chart->model(), {false, false, false, false, false, false});
        m_chart->refresh();
    }
    m_chart->replot(QCustomPlot::rpImmediateRefresh);
    const QVector<QString> labels = m_chart->yAxis2->tickVectorLabels();
    // Without this an axis that produced no labels would pass the loop below unchecked.
    QVERIFY(labels.size() >= 2);
    const QRegularExpression re(pattern);
    for (const QString &l : labels)
        QVERIFY2(l.isEmpty() || re.match(l).hasMatch(), qPrintable(l));
    // Thousands are grouped on the distance axis with the separator in use.
    const QVector<QString> bottom = m_chart->xAxis->tickVectorLabels();
    // The splits reach to 3000, and a tick is expected at exactly 1000, the smallest round value
    // that needs grouping.
    QVERIFY(bottom.contains(comma ? QStringLiteral("1.000") : QStringLiteral("1,000")));
}

// Long numbers on a narrow chart are the hard case: 100000 needs six digits and a separator on 250
// pixels.
void TestChartWidget::distanceLabelsDoNotRunIntoEachOther_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("distance");
    QTest::newRow("design size, 6 km") << 415 << 6000.0;
    QTest::newRow("design size, marathon in metres") << 415 << 42195.0;
    QTest::newRow("narrow, 100 km in metres") << 250 << 100000.0;
    QTest::newRow("wide, 6 km") << 900 << 6000.0;
}

void TestChartWidget::distanceLabelsDoNotRunIntoEachOther()
{
    QFETCH(int, width);
    QFETCH(double, distance);
    // Resized before the points go in, so that the refresh and both replots work with the width of
    // the row.
    m_chart->resize(width, 326);
    ChartSeries &s = m_chart->model().series(mainseries::CurrentSplit);
    // Ten points at equal steps up to the full distance, with heights of 12 to 14. Only the
    // distance matters for this check.
    for (int i = 1; i <= 10; ++i)
        s.addRowPoint(distance * i / 10, 12 + i % 3, i, chartcolors::Blue);
    m_chart->refresh();
    m_chart->replot(QCustomPlot::rpImmediateRefresh);
    m_chart->replot(QCustomPlot::rpImmediateRefresh); // ticks follow the settled layout

    const QFontMetrics fm(m_chart->xAxis->tickLabelFont());
    const QVector<double> ticks = m_chart->xAxis->tickVector();
    const QVector<QString> labels = m_chart->xAxis->tickVectorLabels();
    QVERIFY(ticks.size() >= 2);
    for (int i = 0; i + 1 < ticks.size(); ++i) {
        const double gap =
                m_chart->xAxis->coordToPixel(ticks[i + 1]) - m_chart->xAxis->coordToPixel(ticks[i]);
        // Labels are centred on their ticks, so half of each reaches towards its neighbour, and 4
        // pixels have to stay free. Labels 40 and 50 pixels wide need a gap of 45 + 4 = 49.
        const double needed =
                (fm.horizontalAdvance(labels[i]) + fm.horizontalAdvance(labels[i + 1])) / 2.0 + 4;
        QVERIFY2(gap >= needed, qPrintable(labels[i] + QLatin1Char(' ') + labels[i + 1]));
    }
}

// Follows the model's zoom test on screen. The ranges are read through shownRange(), which can lag
// behind the model while an animation runs.
void TestChartWidget::zoomInTwiceThenUndoRestoresTheView()
{
    fill(DisplayMode::Pace, RegionalSettings::withPoint());
    std::array<AxisRange, kAxisCount> before;
    for (AxisId a : kAllAxes)
        before[std::size_t(a)] = m_chart->shownRange(a);

    m_chart->zoomByPercent(110);
    m_chart->zoomByPercent(110); // finishes the first animation itself
    m_chart->finishZoomAnimation();
    // Two steps leave 0.8 * 0.8 = 0.64 of the span. The tolerance grows with spans above 1, as on
    // the distance axis, and stays at 1e-12 for the small fractions of a day on the pace axis.
    for (AxisId a : kAllAxes)
        QVERIFY(qAbs(m_chart->shownRange(a).span() - 0.64 * before[std::size_t(a)].span())
                < 1e-12 * qMax(1.0, before[std::size_t(a)].span()));

    // No finishZoomAnimation() follows, so the undo has to reach the screen at once.
    m_chart->undoZoom();
    for (AxisId a : kAllAxes)
        QCOMPARE(m_chart->shownRange(a), before[std::size_t(a)]);
    // A second undo finds nothing saved and must leave the view alone.
    m_chart->undoZoom();
    for (AxisId a : kAllAxes)
        QCOMPARE(m_chart->shownRange(a), before[std::size_t(a)]);
}

void TestChartWidget::zoomInThenOutLeavesNinetySixPercent()
{
    fill(DisplayMode::Speed, RegionalSettings::withComma());
    const AxisRange before = m_chart->shownRange(AxisId::Bottom);
    m_chart->zoomByPercent(110);
    // Called while the first step may still be moving. The second step has to start from the
    // target of the first, not from a half-way view, or the span would not come to 0.8 * 1.2 =
    // 0.96.
    m_chart->zoomByPercent(90);
    m_chart->finishZoomAnimation();
    const AxisRange after = m_chart->shownRange(AxisId::Bottom);
    // The distances run into the thousands, so the tolerance is wider than in the model's test.
    QVERIFY(qAbs(after.span() - 0.96 * before.span()) < 1e-9);
    QVERIFY(qAbs((after.minimum + after.maximum) - (before.minimum + before.maximum)) < 1e-9);
}

void TestChartWidget::zoomKeepsTheViewWhenSplitsArrive()
{
    fill(DisplayMode::Speed, RegionalSettings::withPoint());
    m_chart->zoomByPercent(110);
    m_chart->finishZoomAnimation();
    const AxisRange bottom = m_chart->shownRange(AxisId::Bottom);
    const AxisRange right = m_chart->shownRange(AxisId::Right);

    const RegionalSettings rs = RegionalSettings::withPoint();
    QStringList table = threeSplits(rs);
    // A fourth split ending at 4000. Its 200 seconds make 3600 / 200 = 18 km/h, above the earlier
    // speeds, so both the distance and the right axis would grow if they were still automatic.
    table << row({4, 200, 200, 18.0, 1115, 4000, 279, 12.9}, rs);
    // Rebuilds the points in the same model; the zoom state has to outlive it.
    chartbuilder::rebuildChart(m_chart->model(), table, DisplayMode::Speed, 4, rs);
    m_chart->refresh();
    QCOMPARE(m_chart->shownRange(AxisId::Bottom), bottom);
    QCOMPARE(m_chart->shownRange(AxisId::Right), right);

    m_chart->undoZoom();
    // The undo returns to automatic ranges, which now take in the new split.
    QVERIFY(m_chart->shownRange(AxisId::Bottom).maximum >= 4000);
    QVERIFY(m_chart->shownRange(AxisId::Right).maximum >= 18.0);
}

void TestChartWidget::zoomAnimatesToTheExactRanges()
{
    fill(DisplayMode::Pace, RegionalSettings::withPoint());
    const AxisRange before = m_chart->shownRange(AxisId::Right);
    m_chart->zoomByPercent(110);
    // Asked right after the call, before the event loop has had a chance to move the view.
    QVERIFY(m_chart->isZoomAnimating());
    // The model knows the end at once; the screen gets there in steps.
    const AxisRange target = m_chart->model().currentRange(AxisId::Right);
    QVERIFY(qAbs(target.span() - 0.8 * before.span()) < 1e-12);
    QVERIFY(!(m_chart->shownRange(AxisId::Right) == target));
    // Run to its end without waiting on the clock.
    m_chart->finishZoomAnimation();
    QVERIFY(!m_chart->isZoomAnimating());
    // The last step must land on the model's own values, so that nothing is left over from
    // interpolation.
    QCOMPARE(m_chart->shownRange(AxisId::Right), target);
}

namespace {

// The row of an image holding the most dark pixels: the distance axis line in a chart.
int darkestRow(const QImage &image, const QRect &area)
{
    // Starting at -1 makes the first row count even when it has no dark pixel. An empty area
    // returns -1.
    int best = -1, bestCount = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int n = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 80;
        // A strict comparison, so the topmost of equally dark rows wins.
        if (n > bestCount) {
            best = y;
            bestCount = n;
        }
    }
    return best;
}

// Counts exact matches. An RGB32 image reports full alpha, as qRgb() does, so the two values
// compare directly.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Draws the chart at its widget size onto white, without going through the screen. The painter is
// ended before the image is handed back.
QImage rendered(ChartWidget &chart)
{
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    chart.render(p, image.rect());
    p.end();
    return image;
}

} // namespace

void TestChartWidget::aChartResizedWhileHiddenIsDrawnAtItsNewSize()
{
    ChartWidget hidden(RegionalSettings::withPoint());
    hidden.resize(415, 326);
    // Qt holds back the resize event of a hidden widget until it is about to be shown or grabbed,
    // so the layout may still belong to 415 by 326 at this point.
    hidden.resize(300, 200);
    const QImage shot = hidden.grab().toImage();
    QCOMPARE(shot.size(), QSize(300, 200));
    // A layout left at the old width would reach beyond 300. The check on the width below rules
    // out one that collapsed instead.
    QVERIFY(hidden.axisRect()->outerRect().right() < 300);
    QVERIFY(hidden.axisRect()->outerRect().width() > 150);
    // A correct layout is not enough: at least one pixel must differ from the white background.
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
        for (int x = 0; x < shot.width() && !drawn; ++x)
            drawn = shot.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(drawn);
}

void TestChartWidget::threeDDrawsSilverWalls()
{
    fill(DisplayMode::Pace, RegionalSettings::withPoint());
    // Smoothed edges of grey lines may hit the colour here and there; walls cover whole areas.
    const QRgb silver = qRgb(192, 192, 192);
    // The flat chart sets the baseline, which makes the count of more than 2000 in 3-D meaningful.
    QVERIFY(countColour(rendered(*m_chart), silver) < 100);

    chartview::apply3DButton(m_chart->model(), true);
    m_chart->refresh();
    QVERIFY(!m_chart->graph(mainseries::CurrentSplit)->visible()); // the ribbons take its place
    QVERIFY(countColour(rendered(*m_chart), silver) > 2000);
    // The legend still names every shown series.
    QCOMPARE(m_chart->legend->itemCount(), 3);

    chartview::apply3DButton(m_chart->model(), false);
    m_chart->refresh();
    QVERIFY(m_chart->graph(mainseries::CurrentSplit)->visible());
    QCOMPARE(m_chart->graph(mainseries::CurrentSplit)->scatterStyle().shape(),
             QCPScatterStyle::ssTriangle);
    // Leaving 3-D has to take the walls away again as well as bring the markers back.
    QVERIFY(countColour(rendered(*m_chart), silver) < 100);
}

void TestChartWidget::denseSeriesThinTheirMarkers()
{
    fill(DisplayMode::Speed, RegionalSettings::withPoint());
    // With three points every marker is drawn.
    QCOMPARE(m_chart->graph(mainseries::CurrentSplit)->scatterSkip(), 0);
    ChartSeries &s = m_chart->model().series(mainseries::CurrentSplit);
    // The first new point shares x 3000 with the last split; both are kept, which gives 3 + 10000
    // points below.
    for (int i = 0; i < 10000; ++i)
        s.addRowPoint(3000 + i, 12, i, chartcolors::Blue);
    m_chart->refresh();
    // Some 10000 points on a chart 415 pixels wide are more than 20 per pixel. Only the markers
    // are skipped; the line keeps all its data.
    QVERIFY(m_chart->graph(mainseries::CurrentSplit)->scatterSkip() > 10);
    QCOMPARE(m_chart->graph(mainseries::CurrentSplit)->dataCount(), 10003);
}

void TestChartWidget::renderFillsTheTargetAtAnyResolution_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("screen") << 96;
    QTest::newRow("twice the screen") << 192;
    QTest::newRow("printer") << 600;
}

void TestChartWidget::renderFillsTheTargetAtAnyResolution()
{
    QFETCH(int, dpi);
    fill(DisplayMode::Pace, RegionalSettings::withPoint());
    // The ratio to 96 dpi. At 600 dpi it is 6.25, so the image is 3750 by 3125 and the target 1875
    // by 1500 at (625, 500): the same physical size in every row.
    const double f = dpi / 96.0;
    QImage image(int(600 * f), int(500 * f), QImage::Format_RGB32);
    // QImage stores its resolution in dots per metre: 96 / 0.0254 rounds to 3780. The painter
    // passes it on to whatever lays out the chart.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    // Set in from the edges of the image, so that drawing outside the target shows up as non-white
    // pixels around it.
    const QRect target(int(100 * f), int(80 * f), int(300 * f), int(240 * f));
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&image);
        m_chart->render(p, target);
    }
    QRect drawn;
    int bluish = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::white))
                continue;
            // Grows to the bounding box of everything drawn; it starts as a null rectangle.
            drawn |= QRect(x, y, 1, 1);
            // Tolerant limits, because smoothing mixes the blue of the line with the white behind
            // it.
            bluish += c.blue() > 200 && c.red() < 120 && c.green() < 120;
        }
    // Also fails when nothing was drawn, since a rectangle never contains a null one.
    QVERIFY2(target.contains(drawn),
             qPrintable(QStringLiteral("drawn %1,%2 %3x%4")
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(drawn.width())
                                .arg(drawn.height())));
    // The chart is laid out for the target, not drawn at another scale: it reaches across.
    QVERIFY(drawn.width() > target.width() * 0.85);
    QVERIFY(drawn.height() > target.height() * 0.85);
    // The limit grows with the resolution, as the length of the line does: 20 pixels at 96 dpi,
    // 125 at 600.
    QVERIFY(bluish > 20 * f); // the blue split line is part of it
    // The same layout at every resolution: the distance axis sits where it sits on screen.
    const double axisAt = double(darkestRow(image, target) - target.top()) / target.height();
    // The target's size at 96 dpi, filled from edge to edge, serves as the reference.
    QImage screen(300, 240, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        m_chart->render(p, screen.rect());
    }
    const double screenAxisAt = double(darkestRow(screen, screen.rect())) / screen.height();
    // A difference of 0.02 allows just under 5 rows out of 240, or 30 out of 1500.
    QVERIFY2(qAbs(axisAt - screenAxisAt) < 0.02,
             qPrintable(QStringLiteral("%1 against %2").arg(axisAt).arg(screenAxisAt)));
}

void TestChartWidget::bitmapIsAWindowsBitmapOfTheChartSize()
{
    fill(DisplayMode::Speed, RegionalSettings::withPoint());
    QTemporaryDir dir;
    // No extension is added; an existing file is replaced.
    const QString path = dir.filePath(QStringLiteral("chart"));
    {
        // The block closes the file, so its old content is on disk before the chart is saved over
        // it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    m_chart->saveBitmap(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Every Windows bitmap file starts with these two letters.
    QCOMPARE(f.read(2), QByteArray("BM"));
    f.close();
    QVERIFY(!QFile::exists(path + QStringLiteral(".bmp")));
    // The format is named because the path has no extension to tell it by.
    const QImage back(path, "BMP");
    QCOMPARE(back.size(), m_chart->size());
    // The corner lies outside the plot, so it shows the background.
    QCOMPARE(back.pixelColor(0, 0), QColor(Qt::white));
}

void TestChartWidget::bitmapToAnUnwritablePathFails()
{
    // The folder does not exist, so the file cannot be created.
    const QString path = QStringLiteral("/nonexistent-folder/chart.bmp");
    try {
        m_chart->saveBitmap(path);
        // Reached when saveBitmap() returns normally, which would hide the failure from the user.
        QFAIL("no error");
    } catch (const UserError &e) {
        // The message has to name the file the user asked for.
        QVERIFY(e.text().contains(path));
    }
}

void TestChartWidget::printAreaLeavesFifteenPercent_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("area");
    // The margin is 15 % of each side, rounded, and taken off twice: 4760 * 0.15 = 714 leaves
    // 3332, and 6779 * 0.15 = 1016.85 rounds to 1017 and leaves 4745.
    QTest::newRow("A4 at 600 dpi") << QSize(4760, 6779) << QRect(714, 1017, 3332, 4745);
    // The margins of 15.15 and 15.45 both round to 15. The size comes from the rounded margins:
    // 101 - 30 = 71 and 103 - 30 = 73.
    QTest::newRow("rounding") << QSize(101, 103) << QRect(15, 15, 71, 73);
    // The 4.5 tells the rounding rules apart: rounding halves to even would give 4 and a height of
    // 22.
    QTest::newRow("halves away from zero") << QSize(10, 30) << QRect(2, 5, 6, 20); // 1.5, 4.5
}

void TestChartWidget::printAreaLeavesFifteenPercent()
{
    QFETCH(QSize, page);
    QFETCH(QRect, area);
    QCOMPARE(ChartWidget::printArea(page), area);
}

void TestChartWidget::printingToPdfMakesAPage()
{
    fill(DisplayMode::Pace, RegionalSettings::withPoint());
    // The folder and the file in it are removed when this goes out of scope, so it has to outlive
    // all reading.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    m_chart->print(printer);
    // The print job takes its name from the chart's object name.
    QCOMPARE(printer.docName(), QStringLiteral("Chart1"));
    QFile f(path);
    // The file is read while the printer object still exists, so print() itself has to finish the
    // document.
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The character after "Page" matters: a PDF also holds a "/Type /Pages" node for the page
    // tree, which must not be counted.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
             1);
    QVERIFY(pdf.size() > 2000);
}

// Widgets need a full QApplication, so this uses QTEST_MAIN where the model and view tests manage
// with the guiless one.
QTEST_MAIN(TestChartWidget)
#include "tst_chartwidget.moc"
