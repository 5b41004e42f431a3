// Import laps of a marathon (a FIT file with a record each second, about 15,000 records, and a
// lap each kilometre) in the real main window, idle to idle on the offscreen platform: the file
// read and decoded, its laps entered through Insert, the table box and the chart laid out and
// painted. Beside it stands a yardstick of what no import can avoid, in the same run: reading
// the file and checking its CRC, a bare QPlainTextEdit taking the same table text, and a bare
// QCustomPlot drawing two graphs of as many points. Goal: a median of at most 50 ms.

#include "benchmain.h"
#include "benchwindow.h"
#include "fakeplatform.h"
#include "import/fitdecoder.h"
#include "shell/fonts.h"
#include "shell/tform1.h"
#include "split/linestore.h"
#include "split/regionalsettings.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

const QString kMarathon = QStringLiteral(STRIDEMARK_TEST_DATA "/watch/marathon.fit");

using benchwindow::settle;
using benchwindow::Window;

void BM_ImportMarathonFit(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.form.importLaps(kMarathon);
        settle();
    }
    // 42.2 km with a lap each kilometre.
    if (w.form.splitTable().count() != 44 || w.form.runningState().SplitCount != 43)
        state.SkipWithError("the laps were not imported");
}

void BM_BareReadCrcTableAndChart(benchmark::State &state)
{
    // The table text the import shows, taken from one import beforehand.
    QString text;
    {
        Window w;
        w.form.importLaps(kMarathon);
        text = w.form.splitTable().text();
    }
    QMainWindow window;
    window.resize(640, 480);
    auto *box = new QPlainTextEdit(&window);
    box->setGeometry(8, 227, 185, 153);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *plot = new QCustomPlot(&window);
    plot->setGeometry(217, 108, 415, 326);
    QVector<double> x, y1, y2;
    for (int i = 1; i <= 43; ++i) {
        x << i;
        y1 << 300 + i % 7;
        y2 << 300 + i % 3;
    }
    plot->addGraph()->setData(x, y1);
    plot->addGraph()->setData(x, y2);
    plot->rescaleAxes();
    window.show();
    settle();
    for (auto _ : state) {
        QFile file(kMarathon);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("no marathon file");
        const QByteArray data = file.readAll();
        benchmark::DoNotOptimize(fit::crc16(data));
        box->setPlainText(text);
        plot->graph(0)->setData(x, y1);
        plot->graph(1)->setData(x, y2);
        plot->replot(QCustomPlot::rpQueuedReplot);
        settle();
    }
}

BENCHMARK(BM_BareReadCrcTableAndChart)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ImportMarathonFit)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The usual table, then the median import beside the yardstick's and the goal.
class GoalReporter final : public benchmain::MedianReporter
{
public:
    using MedianReporter::MedianReporter;

protected:
    void summary() override
    {
        const double import = median("BM_ImportMarathonFit");
        const double bare = median("BM_BareReadCrcTableAndChart");
        std::printf("\nImport laps, marathon FIT: median %.2f ms (goal <= 50 ms: %s); "
                    "yardstick %.2f ms, ratio %.1fx\n",
                    import, import > 0 && import <= 50 ? "met" : "NOT met", bare,
                    bare > 0 ? import / bare : 0.0);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts::registerSubstitutes();
    return benchmain::run<GoalReporter>(argc, argv);
}
