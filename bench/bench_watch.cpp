// Import from watch: a watch of 500 activities, each a FIT file of an hour's run (a record a
// second with distance, position and heart rate, a lap a kilometre, the session), listed by the
// real dialog offscreen, from its making to its last row shown (idle to idle), beside the
// yardstick of reading the same 500 files' bytes bare, in the same run; and the summaries read
// on one thread without the dialog, to show where the time goes.
// The summary gives each median and its ratio to the yardstick's.
#include "i18n/lookup.h"
#include "import/activitysummary.h"
#include "import/importfixtures.h"
#include "import/watchfinder.h"
#include "shell/watchactivities.h"
#include "split/regionalsettings.h"
#include "widgetsmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFiles = 500;

// An hour's run starting `start` (FIT seconds): 3,600 records, a lap a kilometre, the session.
QByteArray hourRun(std::uint32_t start)
{
    using namespace importfixtures;
    FitWriter w;
    w.define(
            0, 20,
            {{253, 4, kUint32}, {0, 4, kSint32}, {1, 4, kSint32}, {5, 4, kUint32}, {3, 1, kUint8}});
    w.define(1, 19,
             {{253, 4, kUint32},
              {2, 4, kUint32},
              {7, 4, kUint32},
              {8, 4, kUint32},
              {9, 4, kUint32}});
    w.define(2, 18,
             {{253, 4, kUint32},
              {2, 4, kUint32},
              {5, 1, kEnum},
              {7, 4, kUint32},
              {8, 4, kUint32},
              {9, 4, kUint32}});
    double metres = 0;
    double lapStart = 0;
    double lapMetres = 0;
    for (int t = 0; t <= 3600; ++t) {
        metres += t == 0 ? 0 : 3.0 + 0.3 * std::sin(t / 47.0);
        const double latitude = 55.6761 + metres / 1.11e5;
        w.data(0,
               {std::uint64_t(start + std::uint32_t(t)),
                std::uint32_t(std::int32_t(std::lround(latitude * 2147483648.0 / 180))),
                std::uint32_t(std::int32_t(std::lround(12.5683 * 2147483648.0 / 180))),
                std::uint64_t(std::llround(metres * 100)), std::uint64_t(140 + t % 20)});
        if (std::floor(metres / 1000) > std::floor(lapMetres / 1000) || t == 3600) {
            const auto ms = std::uint64_t(std::llround((t - lapStart) * 1000));
            w.data(1,
                   {std::uint64_t(start + std::uint32_t(t)),
                    std::uint64_t(start + std::uint32_t(lapStart)), ms, ms,
                    std::uint64_t(std::llround((metres - lapMetres) * 100))});
            lapStart = t;
            lapMetres = metres;
        }
    }
    w.data(2,
           {std::uint64_t(start + 3600), start, 1, 3600000, 3600000,
            std::uint64_t(std::llround(metres * 100))});
    return w.file();
}

// The watch: a folder GARMIN/Activity of 500 runs, a day apart, made once.
struct Watch
{
    Watch()
    {
        folder = dir.filePath(QStringLiteral("FR955/GARMIN/Activity"));
        QDir().mkpath(folder);
        for (int i = 0; i < kFiles; ++i) {
            const std::uint32_t start = 1084433400u + std::uint32_t(i) * 86400u;
            QFile file(folder + QStringLiteral("/run%1.fit").arg(i, 4, 10, QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly))
                bytes += file.write(hourRun(start));
        }
        files = watchfinder::activityFiles({folder});
    }
    QTemporaryDir dir;
    QString folder;
    QStringList files;
    qint64 bytes = 0;
};

const Watch &watch()
{
    static const Watch w;
    return w;
}

void BM_ListWatch500(benchmark::State &state)
{
    const Watch &w = watch();
    const RegionalSettings rs = RegionalSettings::withPoint();
    const i18n::StringLookup lookup = i18n::lookupIn(i18n::English);
    int rows = 0;
    for (auto _ : state) {
        auto dialog = std::make_unique<WatchActivities>(QStringList {w.folder}, rs, lookup, 1000);
        dialog->show();
        while (!dialog->isListed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The last rows painted.
        QApplication::processEvents(QEventLoop::AllEvents);
        // From its making to its last row: its closing is no part of the wait.
        state.PauseTiming();
        rows = dialog->WatchActivityList->model()->rowCount();
        dialog.reset();
        state.ResumeTiming();
    }
    if (rows != kFiles)
        state.SkipWithError("not every file was listed");
    state.counters["files"] = rows;
}

void BM_ListWatch500Yardstick(benchmark::State &state)
{
    const Watch &w = watch();
    qint64 read = 0;
    for (auto _ : state) {
        read = 0;
        for (const QString &path : w.files) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                read += file.readAll().size();
        }
        benchmark::DoNotOptimize(read);
    }
    if (read != w.bytes)
        state.SkipWithError("not every byte was read");
    state.counters["MB"] = double(read) / (1 << 20);
}

void BM_Summaries500(benchmark::State &state)
{
    const Watch &w = watch();
    const i18n::StringLookup lookup = i18n::lookupIn(i18n::English);
    int readable = 0;
    for (auto _ : state) {
        readable = 0;
        for (const QString &path : w.files)
            readable += activitysummary::read(path, lookup).readable();
    }
    if (readable != kFiles)
        state.SkipWithError("not every file was read");
}

BENCHMARK(BM_ListWatch500Yardstick)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Summaries500)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ListWatch500)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The usual table, then each median beside the yardstick's.
class RatioReporter final : public benchmain::MedianReporter
{
public:
    using MedianReporter::MedianReporter;

protected:
    void summary() override
    {
        const double yardstick = median("BM_ListWatch500Yardstick");
        const auto line = [&](const char *what, const std::string &name) {
            const double figure = median(name);
            std::printf("%-52s median %8.1f ms, yardstick %7.1f ms, ratio %.2fx\n", what, figure,
                        yardstick, yardstick > 0 ? figure / yardstick : 0.0);
        };
        std::printf(
                "\n500 FIT files of an hour's run (%.1f MB), beside reading their bytes bare:\n",
                double(watch().bytes) / (1 << 20));
        line("Summaries read on one thread", "BM_Summaries500");
        line("The dialog, made to its last row listed", "BM_ListWatch500");
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform says with every dialog shown that it keeps no size hints; the
    // table is easier to read without a line of that each time.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (!message.contains(QLatin1String("propagateSizeHints")))
                    previous(type, context, message);
            });
    return benchmain::runWidgets<RatioReporter>(argc, argv);
}
