// The printed report, what the user waits for: Print report in the real main window with a
// 10,000-row table, from the comment box's OK to the page written as a PDF through the preview's
// "Save as PDF", idle to idle on the offscreen platform. Beside it stands a yardstick of the bare
// parts the page cannot avoid, in the same run: a bare QCustomPlot with the same three graphs
// drawn into a PDF page of the same size, with the table lines that fit the report's box.
// A second family keeps the chart and grows only the table, whose rows past the box are cut off:
// the report must cost the same however many rows it leaves out.

#include "benchtables.h"
#include "benchwindow.h"
#include "chart/chartwidget.h"
#include "fakeplatform.h"
#include "report/reportdocument.h"
#include "report/treportform.h"
#include "split/regionalsettings.h"
#include "widgetsmain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 10000;
// The table lines the report's box holds in the table box's 8-point font.
constexpr int kLinesThatFit = 21;

using benchwindow::settle;

// The real main window holding a table of `rows` rows, its chart and summary rebuilt.
struct Window : benchwindow::Window
{
    explicit Window(int rows)
    {
        // The rows as typed in, then Update: the chart and summary are made from them.
        box().setPlainText(benchtables::table(rows).join(QLatin1Char('\n')));
        click("BitBtn2");
        settle();
        pdf = dir.filePath(QStringLiteral("report.pdf"));
        // The stand-in user saves the previewed report as a PDF and closes the preview.
        platform.onModal = [](QDialog &dialog) {
            dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"))->trigger();
        };
    }
    QTemporaryDir dir;
    QString pdf;
};

// The windows outlive each benchmark but not the application: main() releases them before the
// QApplication goes, since a widget destroyed after it crashes the exit.
std::map<int, std::unique_ptr<Window>> &windows()
{
    static std::map<int, std::unique_ptr<Window>> held;
    return held;
}

Window &window(int rows)
{
    auto &w = windows()[rows];
    if (!w)
        w = std::make_unique<Window>(rows);
    return *w;
}

void BM_PrintReport(benchmark::State &state)
{
    Window &w = window(int(state.range(0)));
    for (auto _ : state) {
        w.platform.fileNames.enqueue(w.pdf);
        w.trigger("Udskrivrapport1");
        settle();
        w.platform.calls.clear();
    }
    if (QFileInfo(w.pdf).size() == 0)
        state.SkipWithError("no PDF written");
}

// Only the parts that no report can do without: the chart's points drawn, the lines that fit
// written, on one PDF page.
void BM_BarePdfPage(benchmark::State &state)
{
    Window &w = window(int(state.range(0)));
    QCustomPlot plot;
    plot.resize(641, 451);
    plot.addGraph(plot.xAxis, plot.yAxis2);
    plot.addGraph(plot.xAxis, plot.yAxis2);
    plot.addGraph(plot.xAxis, plot.yAxis2);
    plot.yAxis2->setVisible(true);
    plot.legend->setVisible(true);
    const ChartModel &m = w.chart().model();
    const SeriesId ids[3] = {mainseries::CurrentSplit, mainseries::CurrentTotal,
                             mainseries::Average};
    for (int g = 0; g < 3; ++g) {
        QVector<QCPGraphData> data;
        for (const ChartPoint &p : m.series(ids[g]).points())
            data.append(QCPGraphData(p.x, p.y));
        plot.graph(g)->data()->set(data, true);
        plot.graph(g)->setName(m.series(ids[g]).title);
    }
    plot.rescaleAxes();
    const QStringList lines = w.box().toPlainText().split(QLatin1Char('\n')).mid(0, kLinesThatFit);
    for (auto _ : state) {
        QPdfWriter writer(w.dir.filePath(QStringLiteral("bare.pdf")));
        writer.setResolution(600);
        writer.setPageLayout(ReportDocument::pageLayout());
        QPainter painter(&writer);
        QCPPainter recorder;
        QPicture picture;
        recorder.begin(&picture);
        plot.toPainter(&recorder, 641, 451);
        recorder.end();
        painter.save();
        painter.scale(600.0 / picture.logicalDpiX(), 600.0 / picture.logicalDpiY());
        painter.drawPicture(0, 0, picture);
        painter.restore();
        painter.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QPointF(200, 3500 + 75 * i), lines.at(i));
        painter.end();
    }
}

// The report of a small run's chart with a table of range(0) rows, nearly all past the box.
void BM_ReportCutOffRows(benchmark::State &state)
{
    Window &w = window(kLinesThatFit);
    // What the window hands the report, read off its controls.
    ReportSource source;
    source.chart = &w.chart();
    source.tableLines = benchtables::table(int(state.range(0)));
    source.tableFont = w.box().font();
    source.tabStopMillimetres = w.box().tabStopDistance() / w.box().logicalDpiX() * 25.4;
    for (int i = 0; i < 4; ++i)
        source.statusTexts[std::size_t(i)] = w.statusText(i);
    source.regionalSettings = w.rs;
    source.footerText = TReportForm::footerText(QStringLiteral("www.example.org"));
    const QString path = w.dir.filePath(QStringLiteral("cutoff.pdf"));
    for (auto _ : state) {
        TReportForm form(source);
        form.QuickRep1->savePdf(path);
    }
}

#define REPORT_CASE(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)
REPORT_CASE(BM_BarePdfPage)->Arg(kRows);
REPORT_CASE(BM_PrintReport)->Arg(kRows);
REPORT_CASE(BM_ReportCutOffRows)->Arg(kLinesThatFit)->Arg(kRows)->Arg(100000);

// The usual table, then the medians side by side with the goals.
class SummaryReporter final : public benchmain::MedianReporter
{
public:
    using MedianReporter::MedianReporter;

protected:
    void summary() override
    {
        const std::string rows = std::to_string(kRows);
        const double report = median("BM_PrintReport/" + rows);
        const double bare = median("BM_BarePdfPage/" + rows);
        std::printf("\nPrint report, %d rows, into a PDF: %.1f ms (bare page %.1f ms, %.2fx); "
                    "goal <= 300 ms\n",
                    kRows, report, bare, bare > 0 ? report / bare : 0.0);
        const double fit = median("BM_ReportCutOffRows/" + std::to_string(kLinesThatFit));
        for (int n : {kRows, 100000}) {
            const double cut = median("BM_ReportCutOffRows/" + std::to_string(n));
            std::printf("Table of %d rows beside one that fits the box: %.1f ms vs %.1f ms, "
                        "%.2fx; goal: no growth (about 1x)\n",
                        n, cut, fit, fit > 0 ? cut / fit : 0.0);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    return benchmain::runWidgets<SummaryReporter>(argc, argv, [] { windows().clear(); });
}
