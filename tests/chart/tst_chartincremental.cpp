#include "chart/chartbuilder.h"
#include "chart/chartgraph.h"
#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "split/splittable.h"
#include "testtables.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace testtables;

// The chart kept up to date step by step, as the window keeps it (rows added at the end go on
// the graphs' ends, the axes follow each series' kept extremes), against the same table charted
// afresh in a chart of its own; and a long line drawn by the columns it covers against
// QCustomPlot's own drawing of it.
class TestChartIncremental : public QObject
{
    Q_OBJECT

private slots:
    void stepsGiveWhatAFreshChartGives_data();
    void stepsGiveWhatAFreshChartGives();
    void keptExtremesAreThoseOfThePoints_data();
    void keptExtremesAreThoseOfThePoints();
    void denseLineCoversWhatQCustomPlotDraws_data();
    void denseLineCoversWhatQCustomPlotDraws();
    void stampedMarkersStandWhereQCustomPlotDrawsThem();
};

namespace {

const RegionalSettings kRs = RegionalSettings::withPoint();

// Row n of a run of kilometre splits between 4:40 and 5:39, its totals summed up to it.
QString runRow(int n, double totalDistance, int totalSeconds)
{
    const int split = 280 + (n * 37) % 60;
    const int pace = int(std::lround(totalSeconds / (totalDistance / 1000)));
    return row({n, split, split, 3600.0 / split, totalSeconds, totalDistance, pace,
                totalDistance / 1000 / (totalSeconds / 3600.0)},
               kRs);
}

// A table and its chart, kept up to date the way the window keeps them.
struct Run
{
    Run() : chart(kRs)
    {
        chart.resize(415, 326);
        lines << kHeader;
        for (int n = 1; n <= 40; ++n)
            append(1000);
        update();
    }

    int rows() const { return int(lines.size()) - 1; }
    double lastDistance() const
    {
        const auto last = splittable::readRow(lines.constLast(), splittable::kChartCells, kRs);
        return last ? last->totalDistance : 0;
    }
    // A row `metres` past the last (a negative number: before it).
    void append(double metres)
    {
        totalSeconds += 280 + (rows() * 37) % 60;
        lines << runRow(rows() + 1, lastDistance() + metres, totalSeconds);
        firstChanged = std::min(firstChanged, rows());
    }
    void update()
    {
        const QStringList &table = lines;
        chartbuilder::RowAt rowAt = [&table](int i) {
            return splittable::readRow(table.at(i), splittable::kChartCells, kRs);
        };
        current.rebuild(chart.model(), int(lines.size()), firstChanged, rowAt, mode, rows(), kRs);
        firstChanged = int(lines.size());
        chart.refresh();
        chart.finishZoomAnimation();
    }

    QStringList lines;
    int totalSeconds = 0;
    int firstChanged = 0;
    DisplayMode mode = DisplayMode::Pace;
    bool threeD = false;
    QStringList comparison;
    DisplayMode comparisonMode = DisplayMode::Pace;
    ChartWidget chart;
    chartbuilder::CurrentRun current;
};

void step(Run &run, const QString &what)
{
    if (what == QLatin1String("append")) {
        run.append(1000);
    } else if (what == QLatin1String("appendTie")) {
        run.append(0); // as far as the row before: the tie keeps the table's order
    } else if (what == QLatin1String("appendBack")) {
        run.append(-2500); // a shorter total: its points go in between
    } else if (what == QLatin1String("editMiddle")) {
        const int middle = run.rows() / 2;
        run.lines[middle] = runRow(middle, 500.5 * middle, 290 * middle);
        run.firstChanged = std::min(run.firstChanged, middle);
    } else if (what == QLatin1String("deleteLast")) {
        run.lines.removeLast();
        run.firstChanged = std::min(run.firstChanged, int(run.lines.size()));
    } else if (what == QLatin1String("reread")) {
        run.firstChanged = 0;
    } else if (what == QLatin1String("mode")) {
        run.mode = run.mode == DisplayMode::Pace ? DisplayMode::Speed
                : run.mode == DisplayMode::Speed ? DisplayMode::Time
                                                 : DisplayMode::Pace;
    } else if (what == QLatin1String("3d")) {
        run.threeD = !run.threeD;
        chartview::apply3DButton(run.chart.model(), run.threeD);
    } else if (what == QLatin1String("zoom")) {
        run.chart.zoomByPercent(110);
    } else if (what == QLatin1String("unzoom")) {
        run.chart.undoZoom();
    } else if (what == QLatin1String("comparison")) {
        run.comparison = threeSplits(kRs);
        run.comparisonMode = run.mode;
        chartview::showComparison(run.chart.model(), ComparisonSlot::One);
        chartbuilder::loadComparison(run.chart.model(), ComparisonSlot::One, run.comparison,
                                     run.mode, kRs);
    } else {
        QFAIL(qPrintable(QStringLiteral("no step ") + what));
    }
    run.update();
}

// The run's table charted afresh: a new model with the run's view state, every row read again.
ChartModel freshModel(const Run &run)
{
    ChartModel fresh;
    chartview::apply3DButton(fresh, run.threeD);
    fresh.zoom() = run.chart.model().zoom();
    if (!run.comparison.isEmpty()) {
        chartview::showComparison(fresh, ComparisonSlot::One);
        chartbuilder::loadComparison(fresh, ComparisonSlot::One, run.comparison, run.comparisonMode,
                                     kRs);
    }
    chartbuilder::rebuildChart(fresh, run.lines, run.mode, run.rows(), kRs);
    return fresh;
}

// Pixels of a drawing in the plot that are blue by more than `strength` (0..255) over their red
// and green: the split series' line and markers, however faintly where smoothed.
bool blueAt(const QImage &image, const QRect &plot, int x, int y, int strength)
{
    if (!plot.contains(x, y))
        return false;
    const QRgb c = image.pixel(x, y);
    return qBlue(c) - std::max(qRed(c), qGreen(c)) > strength;
}

// How many of a's blue pixels (by `strength`) have no faintly blue pixel of b within `reach`
// pixels, and how many blue pixels a has.
std::pair<int, int> strays(const QImage &a, int strength, const QImage &b, int reach,
                           const QRect &plot)
{
    int count = 0, drawn = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            if (!blueAt(a, plot, x, y, strength))
                continue;
            ++drawn;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx)
                    near = blueAt(b, plot, x + dx, y + dy, 40);
            count += near ? 0 : 1;
        }
    }
    return {count, drawn};
}

QImage drawn(ChartWidget &chart)
{
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.render(painter, image.rect());
    return image;
}

} // namespace

void TestChartIncremental::stepsGiveWhatAFreshChartGives_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("appended rows") << "append,append,append";
    QTest::newRow("a middle row edited") << "append,editMiddle,append";
    QTest::newRow("the last row deleted") << "append,deleteLast,append,deleteLast";
    QTest::newRow("the table read again") << "append,reread,append";
    QTest::newRow("display modes") << "append,mode,append,mode,append,mode,append";
    QTest::newRow("3-D on and off") << "3d,append,append,3d,append";
    QTest::newRow("zoomed") << "zoom,append,zoom,append,unzoom,append";
    QTest::newRow("a tie at the end") << "appendTie,append,appendTie";
    QTest::newRow("a shorter total") << "append,appendBack,append";
    QTest::newRow("a comparison run") << "comparison,append,mode,append";
}

void TestChartIncremental::stepsGiveWhatAFreshChartGives()
{
    QFETCH(QString, steps);
    Run run;
    ChartWidget fresh(kRs);
    fresh.resize(run.chart.size());
    for (const QString &what : steps.split(QLatin1Char(','))) {
        step(run, what);
        fresh.model() = freshModel(run);
        fresh.refresh();
        const ChartModel &a = run.chart.model();
        const ChartModel &b = fresh.model();
        for (SeriesId id : a.seriesOrder()) {
            const ChartSeries &s = a.series(id);
            const ChartSeries &t = b.series(id);
            QCOMPARE(s.count(), t.count());
            for (int i = 0; i < s.count(); ++i) {
                QCOMPARE(s.point(i).x, t.point(i).x);
                QCOMPARE(s.point(i).y, t.point(i).y);
                QCOMPARE(s.label(i), t.label(i));
                QCOMPARE(s.point(i).color, t.point(i).color);
            }
            QCOMPARE(s.active, t.active);
            QCOMPARE(s.yDateTime, t.yDateTime);
            QCOMPARE(s.pointerVisible, t.pointerVisible);
            // What the graph was handed, added to or replaced, is the series.
            const ChartGraph *g = run.chart.graph(id);
            const ChartGraph *h = fresh.graph(id);
            QCOMPARE(g->dataCount(), t.count());
            for (int i = 0; i < g->dataCount(); ++i) {
                QCOMPARE(g->dataMainKey(i), h->dataMainKey(i));
                QCOMPARE(g->dataMainValue(i), h->dataMainValue(i));
            }
            QCOMPARE(g->visible(), h->visible());
            QCOMPARE(g->scatterSkip(), h->scatterSkip());
        }
        QCOMPARE(a.view3D, b.view3D);
        for (AxisId axis : kAllAxes) {
            QCOMPARE(a.currentRange(axis), b.currentRange(axis));
            QCOMPARE(run.chart.shownRange(axis), fresh.shownRange(axis));
        }
        // And so the two charts look the same, pixel for pixel.
        QCOMPARE(drawn(run.chart), drawn(fresh));
    }
}

void TestChartIncremental::keptExtremesAreThoseOfThePoints_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<int>("clearAfter"); // -1: never

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("ascending") << QVector<double> {1, 2, 3, 4} << QVector<double> {5, -1, 7, 2}
                               << -1;
    QTest::newRow("points in between")
            << QVector<double> {10, 20, 5, 15, 1} << QVector<double> {3, 4, 9, -2, 0} << -1;
    QTest::newRow("no numbers") << QVector<double> {1, nan, 3, inf, 2}
                                << QVector<double> {nan, 4, -inf, 6, 1} << -1;
    QTest::newRow("after a number that is none")
            << QVector<double> {5, nan, 3, 4} << QVector<double> {1, 2, 3, 4} << -1;
    QTest::newRow("cleared halfway")
            << QVector<double> {1, 2, 3, 0.5} << QVector<double> {100, -100, 2, 3} << 1;
}

void TestChartIncremental::keptExtremesAreThoseOfThePoints()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(int, clearAfter);
    ChartSeries s;
    for (int i = 0; i < xs.size(); ++i) {
        s.addPoint(xs[i], ys[i], QString(), chartcolors::Blue);
        if (i == clearAfter)
            s.clear();
        // A copy keeps the extremes of the points it copies.
        const ChartSeries copy = s;
        for (const ChartSeries *series : {static_cast<const ChartSeries *>(&s), &copy}) {
            // What the axes read from all points, as they did before the series kept it.
            ChartSeries::Extent y;
            for (const ChartPoint &p : series->points())
                y.take(p.y);
            QCOMPARE(series->yExtent().isEmpty(), y.isEmpty());
            if (!y.isEmpty()) {
                QCOMPARE(series->yExtent().low, y.low);
                QCOMPARE(series->yExtent().high, y.high);
            }
            const auto &pts = series->points();
            const auto first = std::find_if(pts.begin(), pts.end(),
                                            [](const ChartPoint &p) { return std::isfinite(p.x); });
            const auto last = std::find_if(pts.rbegin(), pts.rend(),
                                           [](const ChartPoint &p) { return std::isfinite(p.x); });
            QCOMPARE(series->xEnds().any, first != pts.end());
            if (first != pts.end()) {
                QCOMPARE(series->xEnds().first, first->x);
                QCOMPARE(series->xEnds().last, last->x);
            }
        }
    }
}

void TestChartIncremental::denseLineCoversWhatQCustomPlotDraws_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("shape");
    QTest::newRow("5,000 noisy points, design size") << 5000 << QSize(415, 326) << "noisy";
    QTest::newRow("100,000 noisy points, maximized") << 100000 << QSize(1667, 1001) << "noisy";
    QTest::newRow("100,000 smooth points, design size") << 100000 << QSize(415, 326) << "smooth";
    // Hundreds of points a column, the highest and lowest of each far from its ends.
    QTest::newRow("300,000 points, lone spikes") << 300000 << QSize(415, 326) << "spikes";
    QTest::newRow("1,000 points on a wide chart") << 1000 << QSize(1667, 1001) << "noisy";
}

void TestChartIncremental::denseLineCoversWhatQCustomPlotDraws()
{
    QFETCH(int, points);
    QFETCH(QSize, size);
    QFETCH(QString, shape);
    ChartWidget chart(kRs);
    chart.resize(size);
    ChartSeries &s = chart.model().series(mainseries::CurrentSplit);
    s.pointerVisible = false;
    chart.model().series(mainseries::CurrentTotal).active = false;
    chart.model().series(mainseries::Average).active = false;
    const auto valueAt = [&shape](int i) {
        if (shape == QLatin1String("noisy"))
            return 300 + (i * 37) % 60 + 20 * std::sin(i / 500.0);
        if (shape == QLatin1String("smooth"))
            return 300 + 40 * std::sin(i / 5000.0);
        return 300.0 + (i % 997 == 500 ? 50 : i % 991 == 300 ? -50 : 0);
    };
    const auto add = [&s](int i, double y) {
        s.addRowPoint(10.0 * i, y, i + 1, chartcolors::Blue);
    };
    for (int i = 0; i < points; ++i)
        add(i, valueAt(i));
    chart.refresh();
    // The same points in a plain graph of QCustomPlot on the same axes, drawn in its stead
    // through every point: what the line is, without the thinning that sampling does.
    ChartGraph *graph = chart.graph(mainseries::CurrentSplit);
    QCPGraph *plain = chart.addGraph(chart.xAxis, chart.yAxis2);
    plain->setData(graph->data());
    plain->setPen(graph->pen());
    plain->setAdaptiveSampling(false);

    // The pixels the line colours: each of ours has one of QCustomPlot's next to it, however
    // faint, and each that QCustomPlot colours by half or more has one of ours within two
    // pixels (smoothing spreads its strokes by up to a pixel, and a steep line half a pixel
    // sideways is many pixels up or down; fainter still, its smoothing trails past the sharp
    // turns of a dense line).
    const QRect plot = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
    // As drawn first; with a tenth more points added at the end, as Insert adds them; and
    // with as many points made afresh, the high ones low.
    for (int round = 0; round < 3; ++round) {
        if (round == 1) {
            for (int i = points; i < points + points / 10; ++i)
                add(i, valueAt(i));
        } else if (round == 2) {
            const int count = s.count();
            s.clear();
            for (int i = 0; i < count; ++i)
                add(i, 600 - valueAt(i));
        }
        chart.refresh();
        graph->setVisible(true);
        plain->setVisible(false);
        const QImage ours = drawn(chart);
        graph->setVisible(false);
        plain->setVisible(true);
        const QImage theirs = drawn(chart);
        const auto [oursAlone, oursDrawn] = strays(ours, 40, theirs, 1, plot);
        const auto [theirsAlone, theirsDrawn] = strays(theirs, 128, ours, 2, plot);
        QVERIFY(oursDrawn > plot.width());
        QCOMPARE(oursAlone, 0);
        QCOMPARE(theirsAlone, 0);
    }
}

void TestChartIncremental::stampedMarkersStandWhereQCustomPlotDrawsThem()
{
    // Two hundred triangles, as the current run's split series draws them, with no line.
    ChartWidget chart(kRs);
    chart.resize(415, 326);
    ChartSeries &s = chart.model().series(mainseries::CurrentSplit);
    chart.model().series(mainseries::CurrentTotal).active = false;
    chart.model().series(mainseries::Average).active = false;
    for (int i = 0; i < 200; ++i)
        s.addRowPoint(10.0 * i, 300 + (i * 37) % 60, i + 1, chartcolors::Blue);
    chart.refresh();
    ChartGraph *graph = chart.graph(mainseries::CurrentSplit);
    graph->setLineStyle(QCPGraph::lsNone);
    QVERIFY(!graph->scatterStyle().isNone());
    QCPGraph *plain = chart.addGraph(chart.xAxis, chart.yAxis2);
    plain->setData(graph->data());
    plain->setPen(graph->pen());
    plain->setLineStyle(QCPGraph::lsNone);
    plain->setScatterStyle(graph->scatterStyle());
    plain->setScatterSkip(graph->scatterSkip());
    plain->setVisible(false);
    const QImage ours = drawn(chart);
    graph->setVisible(false);
    plain->setVisible(true);
    const QImage theirs = drawn(chart);
    // A copy lands on the nearest whole pixel, half a pixel from where the outline was worked
    // out at most.
    const QRect plot = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
    const auto [oursAlone, oursDrawn] = strays(ours, 40, theirs, 1, plot);
    const auto [theirsAlone, theirsDrawn] = strays(theirs, 128, ours, 1, plot);
    QVERIFY(oursDrawn > 200 * 9);
    QCOMPARE(oursAlone, 0);
    QCOMPARE(theirsAlone, 0);
}

QTEST_MAIN(TestChartIncremental)
#include "tst_chartincremental.moc"
