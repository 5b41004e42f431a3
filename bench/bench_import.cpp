// Importing laps from watch files.
//
// Import laps of a marathon (a FIT file with a record each second, about 15,000 records, and a
// lap each kilometre) in the real main window, idle to idle on the offscreen platform: the file
// read and decoded, its laps entered through Insert, the table box and the chart laid out and
// painted. Beside it stands a yardstick of what no import can avoid, in the same run: reading
// the file and checking its CRC, a bare QPlainTextEdit taking the same table text, and a bare
// QCustomPlot drawing two graphs of as many points. Goal: a median of at most 50 ms.
//
// Reading a 24-hour run (86,400 records at 1 Hz, 201 laps, 200.4 km: FIT 1.7 MB, TCX 33 MB,
// GPX 22 MB, made by scripts/make-bench-watch-files from Garmin's FIT SDK into the bench build
// folder) through watchfile::read, each run timed beside its yardsticks run for run, so a
// shared machine's load falls on both alike:
// - FIT: the same reading of the bytes in memory with the CRCs skipped (goal: at most 1.5x, and
//   at most 3 ms), and the bare decoder into a sink that keeps nothing (for the record);
// - TCX and GPX: expat scanning the same file with no handlers (goal: at most 1.5x), and
//   gpsbabel converting the same file's track to CSV (goal: at least 3x ahead).

#include "benchwindow.h"
#include "fakeplatform.h"
#include "i18n/lookup.h"
#include "import/fitdecoder.h"
#include "import/watchfile.h"
#include "split/regionalsettings.h"
#include "widgetsmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <expat.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kMarathon = QStringLiteral(STRIDEMARK_TEST_DATA "/watch/marathon.fit");

using benchwindow::settle;
using benchwindow::Window;

void BM_ImportMarathonFit(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.importLaps(kMarathon);
    // 42.2 km with a lap each kilometre.
    if (!w.platform.errors().isEmpty() || w.lines() != 44
        || w.chart().model().series(mainseries::CurrentSplit).count() != 43)
        state.SkipWithError("the laps were not imported");
}

void BM_BareReadCrcTableAndChart(benchmark::State &state)
{
    // The table text the import shows, taken from one import beforehand.
    QString text;
    {
        Window w;
        w.importLaps(kMarathon);
        text = w.box().toPlainText();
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

// ---- The 24-hour run

constexpr std::size_t kDayLaps = 201;
// One record a second for 24 hours: the points of the track.
constexpr qsizetype kDayRecords = 86400;

QString dayRun(const char *suffix)
{
    return QStringLiteral(STRIDEMARK_BENCH_WATCH "/day-run.") + QLatin1String(suffix);
}

const i18n::StringLookup &english()
{
    static const i18n::StringLookup lookup = i18n::lookupIn(i18n::English);
    return lookup;
}

// Milliseconds of each run of a case and of each yardstick beside it, by the name of the pair.
struct Pairs
{
    std::vector<double> figure;
    std::vector<double> yardstick;
};
std::map<std::string, Pairs> &pairs()
{
    static std::map<std::string, Pairs> all;
    return all;
}

template<class F> double milliseconds(F &&body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    return double(timer.nsecsElapsed()) / 1e6;
}

bool haveDayRun(benchmark::State &state, const char *suffix)
{
    if (QFile::exists(dayRun(suffix)))
        return true;
    state.SkipWithError("no 24-hour run: `make bench` makes it (scripts/make-bench-watch-files)");
    return false;
}

struct NoSink final : fit::Sink
{ };

void BM_ReadDayFit(benchmark::State &state)
{
    if (!haveDayRun(state, "fit"))
        return;
    const QString path = dayRun("fit");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state.SkipWithError("cannot open the 24-hour FIT file");
    const QByteArray data = file.readAll();
    Pairs &withoutCrc = pairs()["fit, without CRC"];
    Pairs &bare = pairs()["fit, bare decoder"];
    std::size_t laps = 0;
    for (auto _ : state) {
        const double skipped = milliseconds([&] {
            benchmark::DoNotOptimize(watchfile::readFit(data, 1000, QStringLiteral("day-run.fit"),
                                                        english(), fit::CrcCheck::Skip));
        });
        const double decoded = milliseconds([&] {
            NoSink sink;
            fit::decode(data, sink, fit::CrcCheck::Skip);
        });
        const double ms =
                milliseconds([&] { laps = watchfile::read(path, 1000, english()).size(); });
        state.SetIterationTime(ms / 1000);
        withoutCrc.figure.push_back(ms);
        withoutCrc.yardstick.push_back(skipped);
        bare.figure.push_back(ms);
        bare.yardstick.push_back(decoded);
    }
    if (laps != kDayLaps)
        state.SkipWithError("the 24-hour FIT file did not give its 201 laps");
}

// Expat over the file with no handlers: the tokenizer alone, reading as the import reads.
bool expatScan(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    bool ok = true;
    for (;;) {
        constexpr int kChunk = 1 << 16;
        void *buffer = XML_GetBuffer(parser, kChunk);
        const qint64 got = buffer ? file.read(static_cast<char *>(buffer), kChunk) : -1;
        if (got < 0 || XML_ParseBuffer(parser, int(got), got == 0) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

void readBesideExpat(benchmark::State &state, const char *suffix)
{
    if (!haveDayRun(state, suffix))
        return;
    const QString path = dayRun(suffix);
    Pairs &p = pairs()[std::string(suffix) + ", expat scan"];
    std::size_t laps = 0;
    bool scanned = true;
    for (auto _ : state) {
        const double scan = milliseconds([&] { scanned = expatScan(path) && scanned; });
        const double ms =
                milliseconds([&] { laps = watchfile::read(path, 1000, english()).size(); });
        state.SetIterationTime(ms / 1000);
        p.figure.push_back(ms);
        p.yardstick.push_back(scan);
    }
    if (!scanned)
        state.SkipWithError("expat did not scan the file");
    // The TCX file's laps; the GPX track cut at each kilometre of its great-circle distance.
    if (laps < kDayLaps - 2 || laps > kDayLaps + 2)
        state.SkipWithError("the 24-hour file did not give about 201 laps");
}

void BM_ReadDayTcx(benchmark::State &state)
{
    readBesideExpat(state, "tcx");
}

void BM_ReadDayGpx(benchmark::State &state)
{
    readBesideExpat(state, "gpx");
}

// gpsbabel reading the file's track (-t: without it gpsbabel takes only waypoints, of which
// these files hold none, and writes a header alone) and writing its points as CSV to
// /dev/null, as a user would wait for it, beside each of our reads. Once beforehand the same
// conversion into a file shows that it holds every point of the track.
void readBesideGpsbabel(benchmark::State &state, const char *suffix, const char *format)
{
    if (!haveDayRun(state, suffix))
        return;
    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (gpsbabel.isEmpty())
        return state.SkipWithError("no gpsbabel: `make bench` installs it");
    const QString path = dayRun(suffix);
    const auto arguments = [&](const QString &output) {
        return QStringList {QStringLiteral("-t"),
                            QStringLiteral("-i"),
                            QLatin1String(format),
                            QStringLiteral("-f"),
                            path,
                            QStringLiteral("-o"),
                            QStringLiteral("unicsv"),
                            QStringLiteral("-F"),
                            output};
    };
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("track.csv"));
        QProcess process;
        process.start(gpsbabel, arguments(csv));
        QFile out(csv);
        if (!process.waitForFinished(-1) || process.exitCode() != 0
            || !out.open(QIODevice::ReadOnly) || out.readAll().count('\n') < kDayRecords)
            return state.SkipWithError("gpsbabel did not convert the track's points");
    }
    Pairs &p = pairs()[std::string(suffix) + ", gpsbabel"];
    bool converted = true;
    for (auto _ : state) {
        const double other = milliseconds([&] {
            QProcess process;
            process.start(gpsbabel, arguments(QStringLiteral("/dev/null")));
            converted = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0 && converted;
        });
        const double ms = milliseconds(
                [&] { benchmark::DoNotOptimize(watchfile::read(path, 1000, english())); });
        state.SetIterationTime(ms / 1000);
        p.figure.push_back(ms);
        p.yardstick.push_back(other);
    }
    if (!converted)
        state.SkipWithError("gpsbabel did not convert the file");
}

void BM_ReadDayTcxBesideGpsbabel(benchmark::State &state)
{
    readBesideGpsbabel(state, "tcx", "gtrnctr");
}

void BM_ReadDayGpxBesideGpsbabel(benchmark::State &state)
{
    readBesideGpsbabel(state, "gpx", "gpx");
}

BENCHMARK(BM_ReadDayFit)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(100)
        ->Repetitions(3);
BENCHMARK(BM_ReadDayTcx)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(3);
BENCHMARK(BM_ReadDayGpx)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(3);
BENCHMARK(BM_ReadDayTcxBesideGpsbabel)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(3);
BENCHMARK(BM_ReadDayGpxBesideGpsbabel)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(3);

// The 24-hour run imported through the window's Import laps, idle to idle.
void importDay(benchmark::State &state, const char *suffix)
{
    if (!haveDayRun(state, suffix))
        return;
    Window w;
    for (auto _ : state) {
        w.importLaps(dayRun(suffix));
        if (!w.platform.errors().isEmpty()) {
            state.SkipWithError(qPrintable(w.platform.errors().constFirst()));
            break;
        }
    }
    state.counters["laps"] = w.lines() - 1;
}

void BM_ImportDayFit(benchmark::State &state)
{
    importDay(state, "fit");
}

void BM_ImportDayTcx(benchmark::State &state)
{
    importDay(state, "tcx");
}

void BM_ImportDayGpx(benchmark::State &state)
{
    importDay(state, "gpx");
}

BENCHMARK(BM_ImportDayFit)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ImportDayTcx)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ImportDayGpx)->Unit(benchmark::kMillisecond)->Repetitions(3);

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The usual table, then the median import beside the yardstick's and the goal, and for the
// 24-hour run each pair: the medians, and the ratio of each run to its yardstick beside it
// (median, lowest and highest) against the goal.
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

        std::printf("\nReading the 24-hour run through watchfile::read, each run beside its "
                    "yardstick:\n%-22s %10s %10s %26s  %s\n",
                    "pair", "read, ms", "yardstick", "ratio: median (range)", "goal");
        struct Goal
        {
            const char *pair;
            bool ahead; // the goal is how far ahead of the yardstick we are
            double limit; // 0: no goal
        };
        const Goal goals[] = {
                {"fit, without CRC", false, 1.5}, {"fit, bare decoder", false, 0},
                {"tcx, expat scan", false, 1.5},  {"gpx, expat scan", false, 1.5},
                {"tcx, gpsbabel", true, 3},       {"gpx, gpsbabel", true, 3},
        };
        for (const Goal &g : goals) {
            const auto it = pairs().find(g.pair);
            if (it == pairs().end() || it->second.figure.empty())
                continue;
            const Pairs &p = it->second;
            std::vector<double> ratios;
            for (std::size_t i = 0; i < p.figure.size(); ++i)
                ratios.push_back(g.ahead ? p.yardstick[i] / p.figure[i]
                                         : p.figure[i] / p.yardstick[i]);
            const double ratio = medianOf(ratios);
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            char range[64];
            std::snprintf(range, sizeof range, "%.2fx%s (%.2f-%.2f)", ratio,
                          g.ahead ? " ahead" : "", *low, *high);
            std::string goal = "-";
            if (g.limit > 0) {
                const bool met = g.ahead ? ratio >= g.limit : ratio <= g.limit;
                char text[48];
                std::snprintf(text, sizeof text, "%s %.1fx: %s", g.ahead ? ">=" : "<=", g.limit,
                              met ? "met" : "NOT met");
                goal = text;
            }
            std::printf("%-22s %10.2f %10.2f %26s  %s\n", g.pair, medianOf(p.figure),
                        medianOf(p.yardstick), range, goal.c_str());
        }
        const auto fit = pairs().find("fit, without CRC");
        if (fit != pairs().end() && !fit->second.figure.empty()) {
            const double ms = medianOf(fit->second.figure);
            std::printf("FIT read: median %.2f ms (goal <= 3 ms: %s)\n", ms,
                        ms <= 3 ? "met" : "NOT met");
        }
        std::printf("\nThe 24-hour run through the window's Import laps, idle to idle, beside "
                    "reading it:\n");
        for (const char *format : {"Fit", "Tcx", "Gpx"}) {
            const double imported = median(std::string("BM_ImportDay") + format);
            const double read = median(std::string("BM_ReadDay") + format);
            if (imported > 0 && read > 0)
                std::printf("%-4s import %8.2f ms, read %8.2f ms, %.2fx\n", format, imported, read,
                            imported / read);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    return benchmain::runWidgets<GoalReporter>(argc, argv);
}
