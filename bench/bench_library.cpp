// The runs library over 10,000 split files, each case what the user waits for beside a
// yardstick measured in the same run:
// - the first scan (start to idle: every file read, indexed and watched, in the background),
//   beside reading the same files bare with the split-file reader, one after another, and their
//   rows as every reader reads them;
// - the re-check at a later start, nothing changed (start to idle: every file looked at and
//   watched), beside the floor of that work: the same rows fetched by a bare SQL query and
//   every file's size and time looked at with stat(2);
// - listing the 10,000 runs in the runs window (reload to idle: the query, the model, the sort,
//   the bests, the chart and the paint), beside a bare SQL query of the same rows;
// - the bests board with its predictions, beside the bare SQL queries of the same top three
//   rows of every distance.
// The summary gives each median, its yardstick's, their ratio and the goal.
#include "benchtables.h"
#include "benchwindow.h"
#include "fakeplatform.h"
#include "library/bests.h"
#include "library/librarydatabase.h"
#include "library/runlibrary.h"
#include "runfiles.h"
#include "shell/runswindow.h"
#include "split/formats.h"
#include "split/splitfile.h"
#include "split/splittable.h"
#include "widgetsmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr int kFiles = 10000;

using benchtables::settings;
using benchwindow::settle;

// A runner's years of runs: 3 to 24 splits of about a kilometre each, in a folder a month.
struct RunsFolder
{
    RunsFolder()
    {
        for (int i = 0; i < kFiles; ++i) {
            runfiles::Splits splits;
            for (int s = 0; s < 3 + i % 22; ++s)
                splits.emplace_back(240 + (i * 7 + s * 13) % 90, s % 7 == 6 ? 400 : 1000);
            const QString month = QStringLiteral("%1-%2").arg(2015 + i / 1000).arg(i / 84 % 12 + 1);
            files << runfiles::write(
                    dir.filePath(QStringLiteral("%1/run %2.txt").arg(month).arg(i)), splits,
                    settings());
        }
    }
    QString path() const { return dir.path(); }
    // Where the databases go: beside the runs, not among them.
    QString database(const char *name) const { return data.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    QTemporaryDir data;
    QStringList files;
};

const RunsFolder &runsFolder()
{
    static const RunsFolder folder;
    return folder;
}

// The database every case but the first scan reads: made once, by a first scan.
struct Built
{
    Built()
    {
        RunLibrary lib({file(), settings(), units::DistanceUnit::Meter, {}});
        lib.start(runsFolder().path());
        waitIdle(lib);
    }
    static QString file() { return runsFolder().database("runs.sqlite"); }
    static void waitIdle(RunLibrary &lib)
    {
        while (!lib.isIdle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

const Built &built()
{
    static const Built b;
    return b;
}

void removeDatabase(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

void BM_FirstScan(benchmark::State &state)
{
    const RunsFolder &folder = runsFolder();
    const QString file = folder.database("first.sqlite");
    size_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabase(file);
        state.ResumeTiming();
        auto lib = std::make_unique<RunLibrary>(
                RunLibrary::Options {file, settings(), units::DistanceUnit::Meter, {}});
        lib->start(folder.path());
        Built::waitIdle(*lib);
        // Start to idle: the library's end, at the program's close, is no part of it.
        state.PauseTiming();
        runs = lib->runs().size();
        lib.reset();
        state.ResumeTiming();
    }
    removeDatabase(file);
    if (runs != size_t(kFiles))
        state.SkipWithError("not every file was indexed");
}

void BM_FirstScanYardstick(benchmark::State &state)
{
    using namespace splittable;
    const QStringList &files = runsFolder().files;
    const i18n::StringLookup lookup = i18n::lookupIn(i18n::English);
    constexpr CellSet cells = cellBit(Number) | cellBit(SplitTime) | cellBit(SplitDistance);
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QString &path : files) {
            const QStringList lines = splitfile::load(path, lookup);
            for (qsizetype i = 1; i < lines.size(); ++i)
                rows += readRow(lines[i], cells, settings()).has_value();
        }
        benchmark::DoNotOptimize(rows);
    }
}

void BM_Recheck(benchmark::State &state)
{
    built();
    size_t runs = 0;
    for (auto _ : state) {
        auto lib = std::make_unique<RunLibrary>(
                RunLibrary::Options {Built::file(), settings(), units::DistanceUnit::Meter, {}});
        lib->start(runsFolder().path());
        Built::waitIdle(*lib);
        state.PauseTiming();
        runs = lib->runs().size();
        lib.reset();
        state.ResumeTiming();
    }
    if (runs != size_t(kFiles))
        state.SkipWithError("runs lost");
}

void BM_RecheckYardstick(benchmark::State &state)
{
    built();
    for (auto _ : state) {
        LibraryDatabase db(Built::file());
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT path, size, mtime FROM runs"));
        qint64 same = 0;
        while (q.next()) {
            struct stat st;
            if (::stat(QFile::encodeName(q.value(0).toString()).constData(), &st) == 0)
                same += st.st_size == q.value(1).toLongLong();
        }
        benchmark::DoNotOptimize(same);
    }
}

// The runs window over the built library, shown and idle.
struct Window
{
    Window() : lib({Built::file(), settings(), units::DistanceUnit::Meter, {}})
    {
        lib.start(runsFolder().path());
        Built::waitIdle(lib);
        window = std::make_unique<RunsWindow>(lib, platform, settings(),
                                              i18n::lookupIn(i18n::English));
        window->show();
        settle();
    }
    // Built before the library opens it, also when this case runs alone.
    const Built &made = built();
    FakePlatform platform;
    RunLibrary lib;
    std::unique_ptr<RunsWindow> window;
};

void BM_ListInWindow(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.window->reload();
        settle();
    }
    if (w.window->RunsTable->model()->rowCount() != kFiles)
        state.SkipWithError("not every run listed");
}

void BM_ListInWindowYardstick(benchmark::State &state)
{
    built();
    LibraryDatabase db(Built::file());
    for (auto _ : state) {
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT id, path, name, folder, date, date_edited, unit, "
                              "unit_known, unit_edited, splits, metres, seconds, best_pace, gone "
                              "FROM runs WHERE is_run = 1 ORDER BY date, id"));
        double sum = 0;
        qint64 rows = 0;
        while (q.next()) {
            for (int c = 0; c < 14; ++c)
                benchmark::DoNotOptimize(q.value(c));
            sum += q.value(10).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        if (rows != kFiles)
            state.SkipWithError("rows missing");
    }
}

void BM_Bests(benchmark::State &state)
{
    built();
    RunLibrary lib({Built::file(), settings(), units::DistanceUnit::Meter, {}});
    lib.start(QString());
    Built::waitIdle(lib);
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const bests::Board board = lib.board(now);
        benchmark::DoNotOptimize(board.predicted[4]);
    }
    if (lib.board(now).top[3].size() != 3)
        state.SkipWithError("no 5 km bests");
}

void BM_BestsYardstick(benchmark::State &state)
{
    built();
    LibraryDatabase db(Built::file());
    QSqlQuery q(db.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT e.seconds, r.id, r.name, r.path, r.date FROM efforts e "
                             "JOIN runs r ON r.id = e.run_id WHERE e.distance = ? AND r.gone = 0 "
                             "ORDER BY e.seconds, r.date, r.id LIMIT 3"));
    for (auto _ : state) {
        double sum = 0;
        // Keyed in whole decimetres, as the library keys them.
        for (const double metres : bests::kDistances) {
            q.addBindValue(int(std::lround(metres * 10)));
            q.exec();
            while (q.next())
                sum += q.value(0).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_FirstScanYardstick)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RecheckYardstick)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_Recheck)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_ListInWindowYardstick)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ListInWindow)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BestsYardstick)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_Bests)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// The usual table, then each median beside its yardstick's and the goal.
class RatioReporter final : public benchmain::MedianReporter
{
public:
    using MedianReporter::MedianReporter;

protected:
    void summary() override
    {
        const auto line = [this](const char *what, const char *name, const char *unit,
                                 const char *goal) {
            const std::string yardstickName = std::string(name) + "Yardstick";
            const double figure = median(name);
            const double yardstick = median(yardstickName);
            std::printf("%-48s %10.2f %s, yardstick %10.2f %s, ratio %5.2fx  %s\n", what, figure,
                        unit, yardstick, unit, yardstick > 0 ? figure / yardstick : 0.0, goal);
        };
        std::printf("\n%d split files\n", kFiles);
        line("First scan, start to idle", "BM_FirstScan", "ms", "(goal <= 10000 ms)");
        line("Re-check at a later start, start to idle", "BM_Recheck", "ms", "(goal <= 300 ms)");
        line("Listing every run in the window", "BM_ListInWindow", "ms", "(goal <= 100 ms)");
        line("Bests and predictions", "BM_Bests", "us", "");
    }
};

} // namespace

int main(int argc, char **argv)
{
    return benchmain::runWidgets<RatioReporter>(argc, argv);
}
