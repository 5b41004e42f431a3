// Insert and Update in the real main window with a long table: the table box is the slow part,
// so these run the window's own handlers on the offscreen platform.

#include "benchtables.h"
#include "linestore.h"
#include "maskedit.h"
#include "qtplatform.h"
#include "regionalsettings.h"
#include "tform1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

struct Window
{
    Window()
    {
        form = std::make_unique<TForm1>(platform, rs);
        form->show();
        QApplication::processEvents();
    }
    RegionalSettings rs = RegionalSettings::withPoint();
    QtPlatform platform;
    std::unique_ptr<TForm1> form;
};

void BM_InsertInto10000Rows(benchmark::State &state)
{
    Window w;
    const QStringList &table = benchtables::table(kRows);
    w.form->splitTable().setLines(table);
    w.form->BitBtn2Click(); // recount the running state from the table
    w.form->MaskEdit1->setText(QStringLiteral("00:00:01"));
    w.form->MaskEdit3->setText(QStringLiteral("5"));
    int inserted = 0;
    for (auto _ : state) {
        w.form->BitBtn1Click();
        // The table box's relayout and repaint belong to what the user waits for.
        QApplication::processEvents();
        if (++inserted == 500) {
            // Keep the table near 10,000 rows.
            state.PauseTiming();
            w.form->splitTable().setLines(table);
            w.form->BitBtn2Click();
            QApplication::processEvents();
            inserted = 0;
            state.ResumeTiming();
        }
    }
    // Past 24 hours the total time cells wrap, and a row whose wrapped total reads 00:00:00 is
    // rightly not counted; any more than a few missing would mean the rows were not read.
    if (w.form->runningState().SplitCount < kRows - kRows / 100)
        state.SkipWithError("Insert did not add rows");
}
BENCHMARK(BM_InsertInto10000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Update10000Rows(benchmark::State &state)
{
    Window w;
    const QStringList &table = benchtables::table(kRows);
    for (auto _ : state) {
        state.PauseTiming();
        w.form->splitTable().setLines(table);
        QApplication::processEvents();
        state.ResumeTiming();
        w.form->BitBtn2Click();
        QApplication::processEvents();
    }
    if (w.form->runningState().SplitCount < kRows - kRows / 100)
        state.SkipWithError("Update did not count the rows");
}
BENCHMARK(BM_Update10000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
