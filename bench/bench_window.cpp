// What the user waits for in the real main window, idle to idle on the offscreen platform unless
// said: each command runs through the window's own controls (found by their object names) and
// the loop then runs until the table box and the chart have been laid out and painted. Tables of
// 1,000, 100,000 and 300,000 rows, in the window at its design size (632 x 453) and maximized
// (1920 x 1080). Beside each stands a yardstick made of the bare Qt parts the command cannot
// avoid, measured in the same run:
// - a bare QPlainTextEdit of the table box's size, font and tab stops in a window of the same
//   size, taking the same text with setPlainText, timed beside each run (Open, Update; the
//   language switch also with the 10,000 rows of a long run, held to 100 ms);
// - that bare box beside a bare QCustomPlot of the chart's size drawing as many points, the
//   floor of Open and Update (at 1,000 rows, where the chart costs as much as the box, the only
//   one);
// - a bare QPlainTextEdit of the same lines taking one more (Insert), and Insert at 1,000 rows
//   (Insert at 300,000 rows, which must cost no more than half as much again);
// - a bare QCustomPlot of the chart's size redrawing two graphs of the same number of points
//   (display mode change);
// - on an X server with a window manager (Xvfb and openbox), the window maximized: Insert at
//   100,000 and 300,000 rows, idle to idle, with the chart's own replot time beside it;
// - a minimal QMainWindow program started the same way, in turns with each run: on the X server
//   from the fork to the main window being mapped, as a user waits for it, and offscreen to the
//   first idle moment and the exit (start-up of the real program, and of that window with one
//   menu and one label: the floor of any window with text);
// - a bare QPlainTextEdit program holding the same lines in a box of the same size (peak memory,
//   at both window sizes), and maximized that box beside a bare QCustomPlot of the chart's size
//   holding the rows' two graphs, the floor of a window that charts its table.
// Beside them, the most lines of a number and a tab a file may cost by Open and its peak memory,
// each beside the bare box taking the same lines, and a file refused for its lines; a million
// empty lines (1 MB) refused by Open, its time and peak memory beside a three-row file's and the
// bare box taking the same lines.
// After the run a summary gives each figure beside its yardstick, the ratio and the goal.

#include "benchmain.h"
#include "benchtables.h"
#include "benchwindow.h"
#include "chart/chartwidget.h"
#include "fakeplatform.h"
#include "import/lapimport.h"
#include "import/watchfile.h"
#include "shell/fonts.h"
#include "shell/mallocarenas.h"
#include "split/regionalsettings.h"
#include "split/splitfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
// A long run as a user records it: what the language switch's goal is set for.
constexpr int kSwitchRows = 10000;
// Inserts timed in each process on the X server.
constexpr int kInsertsOnX = 60;

using benchwindow::settle;

// The number of laps of a long session on the track, for Import laps.
constexpr int kLaps = 10000;

// A TCX file of kLaps laps of 8 s and 30 m, written as a watch writes one.
QByteArray lapsTcx()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/"
                     "TrainingCenterDatabase/v2\">\n<Activities>\n<Activity Sport=\"Running\">\n"
                     "<Id>2024-05-12T07:30:00Z</Id>\n";
    for (int i = 0; i < kLaps; ++i)
        xml += "<Lap StartTime=\"2024-05-12T07:30:00Z\"><TotalTimeSeconds>8.0</TotalTimeSeconds>"
               "<DistanceMeters>30.0</DistanceMeters><Calories>1</Calories></Lap>\n";
    xml += "</Activity>\n</Activities>\n</TrainingCenterDatabase>\n";
    return xml;
}

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A table of `rows` rows written once as a split file (RTF, as Save writes it) and as plain
// text.
struct TableFiles
{
    QString rtf;
    QString plain;
};

const TableFiles &files(int rows = kRows)
{
    static std::map<int, TableFiles> made;
    auto it = made.find(rows);
    if (it == made.end()) {
        const QStringList &lines = benchtables::table(rows);
        TableFiles f;
        f.rtf = scratch().filePath(QStringLiteral("run-%1.txt").arg(rows));
        splitfile::save(f.rtf, lines);
        f.plain = scratch().filePath(QStringLiteral("plain-%1.txt").arg(rows));
        benchtables::writePlain(f.plain, lines);
        it = made.emplace(rows, f).first;
    }
    return it->second;
}

// The long session's laps as a TCX file.
const QString &lapsFile()
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("laps.tcx"));
        QFile out(p);
        if (out.open(QIODevice::WriteOnly))
            out.write(lapsTcx());
        return p;
    }();
    return path;
}

// The most lines a split file may cost the window, each as short as a row can be (a number and
// a tab), and one of 31 MiB of line ends: under the byte limit, the most lines a file can hold.
struct LineLimitFiles
{
    LineLimitFiles()
    {
        atLimit = dir.filePath(QStringLiteral("line-limit.txt"));
        lineEnds = dir.filePath(QStringLiteral("line-ends.txt"));
        QFile a(atLimit);
        QFile b(lineEnds);
        if (!a.open(QIODevice::WriteOnly) || !a.write(QByteArray("1\t\n").repeated(limit()))
            || !b.open(QIODevice::WriteOnly) || !b.write(QByteArray(31 << 20, '\n')))
            std::fprintf(stderr, "cannot write the line limit files\n");
    }
    // As many lines of "1\t" as the file's size lets them cost.
    static int limit()
    {
        constexpr qint64 lineCost = splitfile::kLineCost + 2 * splitfile::kCharacterCost;
        constexpr qint64 perLine = lineCost - 3 * splitfile::kCostPerByte;
        return int(splitfile::kFreeCost / perLine);
    }
    QTemporaryDir dir;
    QString atLimit;
    QString lineEnds;
};

const LineLimitFiles &lineLimitFiles()
{
    static const LineLimitFiles f;
    return f;
}

// A million empty lines, 1 MB under the line limit, which once took two seconds and 580 MB to
// open and is refused now for what its lines would cost; and a table of three rows, the least a
// file that opens costs.
struct ShortLineFiles
{
    static constexpr int kEmptyLines = 1000000;
    ShortLineFiles()
    {
        emptyLines = dir.filePath(QStringLiteral("empty-lines.txt"));
        threeRows = dir.filePath(QStringLiteral("three-rows.txt"));
        QFile a(emptyLines);
        if (!a.open(QIODevice::WriteOnly) || !a.write(QByteArray(kEmptyLines, '\n')))
            std::fprintf(stderr, "cannot write the file of empty lines\n");
        splitfile::save(threeRows, benchtables::table(3));
    }
    QTemporaryDir dir;
    QString emptyLines;
    QString threeRows;
};

const ShortLineFiles &shortLineFiles()
{
    static const ShortLineFiles f;
    return f;
}

QString tableText(int rows = kRows)
{
    return benchtables::table(rows).join(QLatin1Char('\n'));
}

using Window = benchwindow::Window;

// The table box as the window of a given size has it: its size, font and tab stops, and the
// chart's size beside it. Read off the real window once per size.
struct BoxShape
{
    QSize window;
    QSize box;
    QFont font;
    double tabStop = 0;
    QSize chart;

    QString toString() const
    {
        return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                .arg(window.width())
                .arg(window.height())
                .arg(box.width())
                .arg(box.height())
                .arg(tabStop)
                .arg(chart.width())
                .arg(chart.height())
                .arg(font.toString());
    }
    static BoxShape fromString(const QString &s)
    {
        const QStringList parts = s.split(QLatin1Char(','));
        BoxShape shape;
        if (parts.size() < 8)
            return shape;
        shape.window = QSize(parts[0].toInt(), parts[1].toInt());
        shape.box = QSize(parts[2].toInt(), parts[3].toInt());
        shape.tabStop = parts[4].toDouble();
        shape.chart = QSize(parts[5].toInt(), parts[6].toInt());
        shape.font.fromString(parts.mid(7).join(QLatin1Char(',')));
        return shape;
    }
};

const BoxShape &boxShape(const QSize &size)
{
    static std::map<std::pair<int, int>, BoxShape> shapes;
    const auto key = std::make_pair(size.width(), size.height());
    auto it = shapes.find(key);
    if (it == shapes.end()) {
        Window w(size);
        BoxShape shape;
        shape.window = w.form.size();
        shape.box = w.box().size();
        shape.font = w.box().font();
        shape.tabStop = w.box().tabStopDistance();
        shape.chart = w.chart().size();
        it = shapes.emplace(key, shape).first;
    }
    return it->second;
}

// The table box alone in a window of the same size, as the window has it.
struct BareBox
{
    explicit BareBox(const BoxShape &shape)
    {
        window.resize(shape.window);
        box = new QPlainTextEdit(&window);
        box->setGeometry(8, 208, shape.box.width(), shape.box.height());
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFont(shape.font);
        box->setTabStopDistance(shape.tabStop);
        window.show();
        settle();
    }
    explicit BareBox(const QSize &size = benchwindow::designSize()) : BareBox(boxShape(size)) { }
    QMainWindow window;
    QPlainTextEdit *box = nullptr;
};

void bareSetPlainText(benchmark::State &state, const QString &text, int lines)
{
    BareBox bare;
    for (auto _ : state) {
        state.PauseTiming();
        bare.box->clear();
        settle();
        state.ResumeTiming();
        bare.box->setPlainText(text);
        settle();
    }
    if (bare.box->document()->blockCount() != lines)
        state.SkipWithError("the text was not taken");
}

void BM_BareSetPlainText(benchmark::State &state)
{
    const int rows = int(state.range(0));
    bareSetPlainText(state, tableText(rows), rows + 1);
}

void BM_BareAppendLine(benchmark::State &state)
{
    const int rows = int(state.range(0));
    BareBox bare(benchwindow::sizeOf(state.range(1)));
    bare.box->setPlainText(tableText(rows));
    settle();
    const QString line = benchtables::table(rows).constLast();
    for (auto _ : state) {
        bare.box->appendPlainText(line);
        settle();
    }
}

// Markers thinned where they crowd, as the chart thins them: three to a pixel of the plot.
int bareScatterSkip(int rows, int chartWidth)
{
    return rows * 3 / std::max(1, int(chartWidth * 0.8));
}

// Two graphs of `rows` points redrawn in a plot of the chart's size, their points replaced.
void BM_BareReplot(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QCustomPlot plot;
    const QSize chart = boxShape(benchwindow::sizeOf(state.range(1))).chart;
    plot.resize(chart);
    QCPGraph *graphs[2] = {plot.addGraph(), plot.addGraph()};
    for (QCPGraph *g : graphs) {
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 5));
        g->setScatterSkip(bareScatterSkip(rows, chart.width()));
    }
    plot.show();
    QVector<QCPGraphData> data(rows);
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (int i = 0; i < rows; ++i)
            data[i] = QCPGraphData(i, (i % 7) + flip);
        for (QCPGraph *g : graphs)
            g->data()->set(data, true);
        plot.rescaleAxes();
        plot.replot(QCustomPlot::rpQueuedReplot);
        settle();
    }
}

// A window that charts its table can be no faster than the bare box taking the text and a bare
// QCustomPlot of the chart's size drawing the two graphs of as many points (their markers thinned
// where they crowd, as the chart thins them), beside it in the same window: the floor of Open and
// Update. At a thousand rows the chart costs as much as the box, so the box alone is no floor.
void BM_BareBoxAndChart(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const BoxShape &shape = boxShape(benchwindow::sizeOf(state.range(1)));
    BareBox bare(shape);
    auto *plot = new QCustomPlot(&bare.window);
    plot->setGeometry(217, 108, shape.chart.width(), shape.chart.height());
    QCPGraph *graphs[2] = {plot->addGraph(), plot->addGraph()};
    for (QCPGraph *g : graphs) {
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangle, 5));
        g->setScatterSkip(bareScatterSkip(rows, shape.chart.width()));
    }
    plot->show();
    const QString text = tableText(rows);
    QVector<QCPGraphData> data(rows);
    for (int i = 0; i < rows; ++i)
        data[i] = QCPGraphData(i, 280 + (i * 37) % 60);
    for (auto _ : state) {
        state.PauseTiming();
        bare.box->clear();
        for (QCPGraph *g : graphs)
            g->data()->clear();
        plot->replot();
        settle();
        state.ResumeTiming();
        bare.box->setPlainText(text);
        for (QCPGraph *g : graphs)
            g->data()->set(data, true);
        plot->rescaleAxes();
        plot->replot(QCustomPlot::rpQueuedReplot);
        settle();
    }
}

// The bare setPlainText of the same text, timed beside each run of the case itself (on a shared
// machine a yardstick measured minutes apart can see another load), into a box that holds what
// the case's box holds before: nothing for Open, the same table for Update, which replaces it.
struct PairedBare
{
    PairedBare(int rows, const QSize &size) : bare(size), text(tableText(rows)) { }
    double measureMs(bool replacing)
    {
        bare.box->setPlainText(replacing ? text : QString());
        settle();
        QElapsedTimer t;
        t.start();
        bare.box->setPlainText(text);
        settle();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        bare.box->clear();
        settle();
        return ms;
    }
    void report(benchmark::State &state) const
    {
        state.counters["bare_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    }
    BareBox bare;
    const QString text;
    double totalMs = 0;
};

// Arguments of the window cases: rows, and 0 for the design size or 1 maximized.
void BM_Open(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QSize size = benchwindow::sizeOf(state.range(1));
    Window w(size);
    PairedBare paired(rows, size);
    const QString path = files(rows).rtf;
    for (auto _ : state) {
        state.PauseTiming();
        paired.totalMs += paired.measureMs(false);
        w.emptyTable();
        state.ResumeTiming();
        w.open(path);
    }
    paired.report(state);
    if (w.lines() != rows + 1)
        state.SkipWithError("the file was not opened");
}

// Open of the most short lines a file may cost, beside the bare box taking the same lines: what
// a file of short lines that is not refused can cost.
void BM_OpenLineLimit(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        w.emptyTable();
        state.ResumeTiming();
        w.open(lineLimitFiles().atLimit);
    }
    if (w.lines() != LineLimitFiles::limit())
        state.SkipWithError("the file was not opened");
}

void BM_BareSetPlainTextLineLimit(benchmark::State &state)
{
    bareSetPlainText(state,
                     QStringLiteral("1\t\n").repeated(LineLimitFiles::limit() - 1)
                             + QStringLiteral("1\t"),
                     LineLimitFiles::limit());
}

// Open of 31 MiB of line ends, refused for its lines: the table stays as it was.
void BM_OpenRefusedLineEnds(benchmark::State &state)
{
    Window w;
    QStringList errors;
    for (auto _ : state) {
        w.platform.fileNames.enqueue(lineLimitFiles().lineEnds);
        w.trigger("Open");
        settle();
        errors = w.platform.errors();
        w.platform.calls.clear();
    }
    if (errors.size() != 1 || w.lines() != 1)
        state.SkipWithError("the file was not refused");
}

// The window holding the table of `rows` rows, its running state recounted by Update, and the
// split fields holding a split of 1 s and 5 m, ready for Insert.
void readyToInsert(Window &w, int rows)
{
    w.open(files(rows).rtf);
    w.click("BitBtn2");
    settle();
    w.type("MaskEdit1", QStringLiteral("00:00:01"));
    w.type("MaskEdit3", QStringLiteral("5"));
}

// Past 24 hours the total time cells wrap, and a row whose wrapped total reads 00:00:00 is
// rightly not charted; any more than a few missing would mean the rows were not read.
bool chartHoldsRows(const Window &w, int rows)
{
    return w.chart().model().series(mainseries::CurrentSplit).count() >= rows - rows / 100;
}

// Opens a file through the window's own Open action, found by its name as the menu finds it,
// with the file dialog scripted; idle to idle.
void openByAction(benchwindow::Window &w, const QString &path)
{
    w.platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
    w.platform.fileNames.enqueue(path);
    if (QAction *open = w.form.findChild<QAction *>(QStringLiteral("Open")))
        open->trigger();
    settle();
    w.platform.saveAnswers.clear();
}

int tableBlocks(benchwindow::Window &w)
{
    const auto *box = w.form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));
    return box ? box->blockCount() : -1;
}

// A million empty lines through Open: refused with a message, the table as it was.
void BM_OpenMillionEmptyLines(benchmark::State &state)
{
    benchwindow::Window w;
    const int before = tableBlocks(w);
    for (auto _ : state) {
        openByAction(w, shortLineFiles().emptyLines);
        state.PauseTiming();
        const bool refused = w.platform.errors().size() == 1 && tableBlocks(w) == before;
        w.platform.calls.clear();
        state.ResumeTiming();
        if (!refused) {
            state.SkipWithError("the file was not refused");
            break;
        }
    }
}

// A three-row file through Open, the same way.
void BM_OpenThreeRows(benchmark::State &state)
{
    benchwindow::Window w;
    for (auto _ : state)
        openByAction(w, shortLineFiles().threeRows);
    if (!w.platform.errors().isEmpty() || tableBlocks(w) != 4)
        state.SkipWithError("the file was not opened");
}

// The bare box taking the million empty lines: what opening the file would cost at the least.
void BM_BareSetPlainTextMillionEmptyLines(benchmark::State &state)
{
    bareSetPlainText(state, QString(ShortLineFiles::kEmptyLines - 1, QLatin1Char('\n')),
                     ShortLineFiles::kEmptyLines);
}

void BM_Insert(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Window w(benchwindow::sizeOf(state.range(1)));
    readyToInsert(w, rows);
    int inserted = 0;
    double replotMs = 0;
    for (auto _ : state) {
        w.click("BitBtn1");
        settle();
        replotMs += w.chart().replotTime(false);
        if (++inserted == 200) {
            // Keep the table near its size.
            state.PauseTiming();
            readyToInsert(w, rows);
            inserted = 0;
            state.ResumeTiming();
        }
    }
    state.counters["replot_ms"] = benchmark::Counter(replotMs, benchmark::Counter::kAvgIterations);
    if (!chartHoldsRows(w, rows) || w.lines() < rows + 1 + inserted)
        state.SkipWithError("Insert did not add rows");
}

void BM_Update(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QSize size = benchwindow::sizeOf(state.range(1));
    Window w(size);
    PairedBare paired(rows, size);
    for (auto _ : state) {
        state.PauseTiming();
        paired.totalMs += paired.measureMs(true);
        w.open(files(rows).rtf); // every row numbered one too high: Update rewrites them all
        state.ResumeTiming();
        w.click("BitBtn2");
        settle();
    }
    paired.report(state);
    if (!chartHoldsRows(w, rows)
        || !w.box().document()->findBlockByNumber(1).text().startsWith(QStringLiteral("1\t")))
        state.SkipWithError("Update did not rewrite the rows");
}

void BM_ModeChange(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Window w(benchwindow::sizeOf(state.range(1)));
    w.open(files(rows).rtf);
    int mode = w.mode();
    for (auto _ : state) {
        mode = mode == 0 ? 1 : 0; // Speed and Pace in turn
        w.chooseMode(mode);
        settle();
    }
    if (!chartHoldsRows(w, rows))
        state.SkipWithError("the chart lost rows");
}

// Danish and English in turn; each switch runs Update over the whole table.
void languageSwitch(benchmark::State &state, Window &w, int rows)
{
    bool danish = false;
    for (auto _ : state) {
        danish = !danish;
        w.trigger(danish ? "Dansk1" : "English1");
        settle();
    }
    if (!chartHoldsRows(w, rows) || w.statusText(0).isEmpty())
        state.SkipWithError("the switch lost the rows");
}

void BM_LanguageSwitch(benchmark::State &state)
{
    Window w;
    w.open(files(kRows).rtf);
    languageSwitch(state, w, kRows);
}

void BM_LanguageSwitch10k(benchmark::State &state)
{
    Window w;
    w.open(files(kSwitchRows).rtf);
    languageSwitch(state, w, kSwitchRows);
}

void BM_Save(benchmark::State &state)
{
    Window w;
    w.open(files(kRows).rtf);
    const QString path = scratch().filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        w.platform.fileNames.enqueue(path);
        w.trigger("Save");
        settle();
    }
    if (!w.platform.errors().isEmpty())
        state.SkipWithError("the save failed");
}

// The least a save can do: the same lines written to a file as plain text.
void BM_BareWrite(benchmark::State &state)
{
    const QStringList &lines = benchtables::table(kRows);
    const QString path = scratch().filePath(QStringLiteral("bare.txt"));
    for (auto _ : state) {
        if (!benchtables::writePlain(path, lines)) {
            state.SkipWithError("cannot write");
            break;
        }
    }
}

// Import laps of the long session through the window's command, idle to idle.
void BM_ImportLaps(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.importLaps(lapsFile());
    if (!w.platform.errors().isEmpty() || w.lines() != kLaps + 1)
        state.SkipWithError("the laps were not imported");
}

// What the import cannot avoid: reading the same file into its lap ends.
void BM_ReadLaps(benchmark::State &state)
{
    const double metres = lapimport::splitMetres(1000);
    for (auto _ : state) {
        const auto ends = watchfile::read(lapsFile(), metres, i18n::lookupIn(i18n::English));
        if (ends.size() != std::size_t(kLaps)) {
            state.SkipWithError("the laps were not read");
            break;
        }
    }
}

// A helper program of this folder, started and waited for; its wall time, or -1.
double runHelper(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (output)
        *output = p.readAllStandardOutput();
    return ms;
}

QString helper(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// Start-up to the first idle moment with the window shown, and quit, as a process. The real
// program's case also starts the minimal window beside each of its runs: a shared machine's
// load comes and goes within the minute between two separate cases.
void startup(benchmark::State &state, const char *program, bool paired)
{
    double bareMs = 0;
    for (auto _ : state) {
        const double ms = runHelper(helper(program), {});
        const double bare = paired ? runHelper(helper("startup_minimal"), {}) : 0;
        if (ms < 0 || bare < 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        bareMs += bare;
        state.SetIterationTime(ms / 1000);
    }
    if (paired)
        state.counters["bare_ms"] = benchmark::Counter(bareMs, benchmark::Counter::kAvgIterations);
}

// An X server with a window manager, as on a user's desktop: Xvfb and openbox, started once for
// the mapped start-up cases and ended with the benchmark. display is empty when either is missing.
struct XSession
{
    XSession()
    {
        // The server picks a free display and writes its number once it takes connections.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(5000) || !server.waitForReadyRead(10000))
            return;
        const QString number = QString::fromLatin1(server.readLine()).trimmed();
        if (number.isEmpty())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        // openbox runs its start-up command once it manages the screen: that line says it is.
        wm.setProcessEnvironment(env);
        wm.start(QStringLiteral("openbox"),
                 {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                  QStringLiteral("echo managing")});
        if (!wm.waitForStarted(5000))
            return;
        QByteArray said;
        while (!said.contains("managing") && wm.waitForReadyRead(10000))
            said += wm.readAllStandardOutput();
        if (said.contains("managing"))
            display = QLatin1Char(':') + number;
    }
    ~XSession()
    {
        for (QProcess *p : {&wm, &server}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(3000);
        }
    }
    QProcess server;
    QProcess wm;
    QString display;
};

const XSession &xSession()
{
    static const XSession session;
    return session;
}

// From just before the fork to the program's main window being mapped on the X server, in ms;
// -1 when it failed.
double runUntilMapped(const QString &program, const QString &display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    timespec start {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    p.start(program, {QStringLiteral("--until-mapped")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const qint64 mapped = p.readAllStandardOutput().trimmed().toLongLong(&ok);
    const qint64 forked = qint64(start.tv_sec) * 1000000000LL + start.tv_nsec;
    return ok && mapped > forked ? double(mapped - forked) / 1e6 : -1;
}

// A program and the minimal window started in turns on the same X server: the program's time to
// its main window, and the minimal window's beside it (counter bare_ms).
void mapped(benchmark::State &state, const char *program)
{
    const QString display = xSession().display;
    if (display.isEmpty()) {
        state.SkipWithError("no X server with a window manager (Xvfb and openbox)");
        return;
    }
    double bareMs = 0;
    for (auto _ : state) {
        const double ms = runUntilMapped(helper(program), display);
        const double bare = runUntilMapped(helper("startup_minimal"), display);
        if (ms < 0 || bare < 0) {
            state.SkipWithError("the program's window was not mapped");
            break;
        }
        bareMs += bare;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["bare_ms"] = benchmark::Counter(bareMs, benchmark::Counter::kAvgIterations);
}

void BM_MappedStridemark(benchmark::State &state)
{
    mapped(state, "startup_stridemark");
}

void BM_MappedTextWindow(benchmark::State &state)
{
    mapped(state, "startup_textwindow");
}

void BM_StartupMinimalWindow(benchmark::State &state)
{
    startup(state, "startup_minimal", false);
}

void BM_StartupStridemark(benchmark::State &state)
{
    startup(state, "startup_stridemark", true);
}

void BM_StartupTextWindow(benchmark::State &state)
{
    startup(state, "startup_textwindow", true);
}

// Insert on the X server in the maximized window, idle to idle: one process of this program
// per repetition opens the table and times kInsertsOnX Inserts, each with the chart's own
// replot time (counter replot_ms).
void BM_InsertOnX(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QString display = xSession().display;
    if (display.isEmpty()) {
        state.SkipWithError("no X server with a window manager (Xvfb and openbox)");
        return;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--insert-on-x"), files(rows).rtf, QString::number(kInsertsOnX)});
    std::vector<std::pair<double, double>> times;
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> cells = line.trimmed().split(' ');
            if (cells.size() == 2)
                times.emplace_back(cells[0].toDouble(), cells[1].toDouble());
        }
    }
    if (times.size() != std::size_t(kInsertsOnX)) {
        state.SkipWithError("the window on the X server did not insert");
        return;
    }
    std::size_t i = 0;
    double replotMs = 0;
    for (auto _ : state) {
        state.SetIterationTime(times[i].first / 1000);
        replotMs += times[i].second;
        i = std::min(i + 1, times.size() - 1);
    }
    state.counters["replot_ms"] = benchmark::Counter(replotMs, benchmark::Counter::kAvgIterations);
}

// Peak resident memory of a process holding the table: the window after Open, Insert, a mode
// change and Update, or a bare QPlainTextEdit of the same box's size after setPlainText of the
// same file.
void peakRss(benchmark::State &state, const char *what, const QString &rtf, const QString &plain,
             const QSize &size = benchwindow::designSize())
{
    double mib = 0;
    for (auto _ : state) {
        QByteArray out;
        const QString self = QCoreApplication::applicationFilePath();
        if (runHelper(self,
                      {QStringLiteral("--peak-rss=") + QLatin1String(what), rtf, plain,
                       boxShape(size).toString()},
                      &out)
            < 0) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        mib = out.trimmed().toDouble() / 1024;
    }
    state.counters["MiB"] = mib;
}

void BM_PeakRssBareBox(benchmark::State &state)
{
    const int rows = int(state.range(0));
    peakRss(state, "bare", files(rows).rtf, files(rows).plain, benchwindow::sizeOf(state.range(1)));
}

void BM_PeakRssBareBoxAndChart(benchmark::State &state)
{
    const int rows = int(state.range(0));
    peakRss(state, "barechart", files(rows).rtf, files(rows).plain,
            benchwindow::sizeOf(state.range(1)));
}

void BM_PeakRssStridemark(benchmark::State &state)
{
    const int rows = int(state.range(0));
    peakRss(state, "window", files(rows).rtf, files(rows).plain,
            benchwindow::sizeOf(state.range(1)));
}

// The window after Open of the file at the line limit, and the bare box holding its lines.
void BM_PeakRssLineLimit(benchmark::State &state)
{
    peakRss(state, "open", lineLimitFiles().atLimit, lineLimitFiles().atLimit);
}

void BM_PeakRssBareBoxLineLimit(benchmark::State &state)
{
    peakRss(state, "bare", lineLimitFiles().atLimit, lineLimitFiles().atLimit);
}

// The window after Open of the million empty lines (refused) and of the three-row file, and the
// bare box holding the million lines.
void BM_PeakRssMillionEmptyLines(benchmark::State &state)
{
    peakRss(state, "open", shortLineFiles().emptyLines, shortLineFiles().emptyLines);
}

void BM_PeakRssThreeRows(benchmark::State &state)
{
    peakRss(state, "open", shortLineFiles().threeRows, shortLineFiles().threeRows);
}

void BM_PeakRssBareBoxMillionEmptyLines(benchmark::State &state)
{
    peakRss(state, "bare", shortLineFiles().emptyLines, shortLineFiles().emptyLines);
}

#define WINDOW_CASE(name, reps) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(reps)
// Rows, then 0 for the window at its design size or 1 maximized.
#define AT_SIZES ->Args({1000, 0})->Args({kRows, 0})->Args({300000, 0})->Args({kRows, 1})
WINDOW_CASE(BM_BareSetPlainText, 3)->Arg(kRows);
WINDOW_CASE(BM_Open, 3) AT_SIZES;
WINDOW_CASE(BM_BareBoxAndChart, 3) AT_SIZES;
WINDOW_CASE(BM_Update, 3) AT_SIZES;
WINDOW_CASE(BM_LanguageSwitch, 3);
WINDOW_CASE(BM_BareSetPlainText, 5)->Arg(kSwitchRows);
WINDOW_CASE(BM_LanguageSwitch10k, 5);
WINDOW_CASE(BM_BareAppendLine, 3)->Args({kRows, 0});
WINDOW_CASE(BM_Insert, 3) AT_SIZES;
WINDOW_CASE(BM_InsertOnX, 3)->Arg(kRows)->Arg(300000)->UseManualTime()->Iterations(kInsertsOnX);
WINDOW_CASE(BM_BareReplot, 3)->Args({kRows, 0})->Args({kRows, 1});
WINDOW_CASE(BM_ModeChange, 3)->Args({kRows, 0})->Args({kRows, 1});
WINDOW_CASE(BM_BareWrite, 3);
WINDOW_CASE(BM_ReadLaps, 3);
WINDOW_CASE(BM_ImportLaps, 3);
WINDOW_CASE(BM_Save, 3);
WINDOW_CASE(BM_StartupMinimalWindow, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_StartupStridemark, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_StartupTextWindow, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_MappedStridemark, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_MappedTextWindow, 3)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PeakRssBareBox)
        ->Args({kRows, 0})
        ->Args({kRows, 1})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssBareBoxAndChart)
        ->Args({kRows, 1})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssStridemark)
        ->Args({kRows, 0})
        ->Args({kRows, 1})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
WINDOW_CASE(BM_BareSetPlainTextLineLimit, 3);
WINDOW_CASE(BM_OpenLineLimit, 3);
WINDOW_CASE(BM_OpenRefusedLineEnds, 3);
BENCHMARK(BM_PeakRssBareBoxLineLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssLineLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
WINDOW_CASE(BM_OpenThreeRows, 3);
WINDOW_CASE(BM_OpenMillionEmptyLines, 3);
WINDOW_CASE(BM_BareSetPlainTextMillionEmptyLines, 3);
BENCHMARK(BM_PeakRssThreeRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssMillionEmptyLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssBareBoxMillionEmptyLines)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Goal
{
    const char *name;
    const char *yardstick;
    const char *goal;
    // The goal as a bound: on the ratio, or on the figure itself; 0 when there is none.
    double maxRatio = 0;
    double maxFigure = 0;
};
// Each case beside its yardstick, with the goal it is held to. Names carry the case's
// arguments: rows, then 0 for the design size or 1 maximized.
const Goal kGoals[] = {
        {"BM_Open/1000/0", "BM_Open/1000/0/paired", "<= 1.25x", 1.25},
        {"BM_Open/100000/0", "BM_Open/100000/0/paired", "<= 1.25x", 1.25},
        {"BM_Open/300000/0", "BM_Open/300000/0/paired", "<= 1.25x", 1.25},
        {"BM_Open/100000/1", "BM_Open/100000/1/paired", "<= 1.25x", 1.25},
        {"BM_Open/1000/0", "BM_BareBoxAndChart/1000/0", "floor"},
        {"BM_Open/100000/0", "BM_BareBoxAndChart/100000/0", "floor"},
        {"BM_Open/300000/0", "BM_BareBoxAndChart/300000/0", "floor"},
        {"BM_Open/100000/1", "BM_BareBoxAndChart/100000/1", "floor"},
        {"BM_Update/1000/0", "BM_Update/1000/0/paired", "<= 1.25x", 1.25},
        {"BM_Update/1000/0", "BM_BareBoxAndChart/1000/0", "floor"},
        {"BM_Update/100000/0", "BM_Update/100000/0/paired", "<= 1.2x", 1.2},
        {"BM_Update/100000/0", "BM_BareBoxAndChart/100000/0", "floor"},
        {"BM_Update/300000/0", "BM_Update/300000/0/paired", "<= 1.25x", 1.25},
        {"BM_Update/300000/0", "BM_BareBoxAndChart/300000/0", "floor"},
        {"BM_Update/100000/1", "BM_Update/100000/1/paired", "<= 1.2x", 1.2},
        {"BM_Update/100000/1", "BM_BareBoxAndChart/100000/1", "floor"},
        {"BM_LanguageSwitch", "BM_BareSetPlainText/100000", ""},
        {"BM_LanguageSwitch10k", "BM_BareSetPlainText/10000", "<= 100 ms", 0, 100},
        {"BM_Insert/100000/0", "BM_BareAppendLine/100000/0", "<= 16 ms", 0, 16},
        {"BM_Insert/300000/0", "BM_Insert/1000/0", "<= 1.5x", 1.5},
        {"BM_Insert/100000/1", "BM_Insert/1000/0", "<= 16 ms", 0, 16},
        {"BM_InsertOnX/100000", "BM_Insert/1000/0", "<= 4 ms", 0, 4},
        {"BM_InsertOnX/300000", "BM_Insert/1000/0", ""},
        {"BM_ModeChange/100000/0", "BM_BareReplot/100000/0", "<= 16 ms", 0, 16},
        {"BM_ModeChange/100000/1", "BM_BareReplot/100000/1", "<= 16 ms", 0, 16},
        {"BM_Save", "BM_BareWrite", ""},
        {"BM_ImportLaps", "BM_ReadLaps", "<= 10 us a lap beyond reading"},
        {"BM_MappedStridemark", "BM_MappedStridemark/paired", "<= 2x", 2},
        {"BM_MappedTextWindow", "BM_MappedTextWindow/paired", ""},
        {"BM_StartupStridemark", "BM_StartupStridemark/paired", ""},
        {"BM_StartupTextWindow", "BM_StartupTextWindow/paired", ""},
        {"BM_PeakRssStridemark/100000/0", "BM_PeakRssBareBox/100000/0", "<= 120 MiB", 0, 120},
        {"BM_PeakRssStridemark/100000/1", "BM_PeakRssBareBox/100000/1", "<= 1.25x", 1.25},
        {"BM_PeakRssStridemark/100000/1", "BM_PeakRssBareBoxAndChart/100000/1", "floor"},
        {"BM_OpenLineLimit", "BM_BareSetPlainTextLineLimit", ""},
        {"BM_PeakRssLineLimit", "BM_PeakRssBareBoxLineLimit", ""},
        {"BM_OpenMillionEmptyLines", "BM_OpenThreeRows", "<= 500 ms"},
        {"BM_OpenMillionEmptyLines", "BM_BareSetPlainTextMillionEmptyLines", ""},
        {"BM_PeakRssMillionEmptyLines", "BM_PeakRssThreeRows", "<= 100 MiB"},
        {"BM_PeakRssMillionEmptyLines", "BM_PeakRssBareBoxMillionEmptyLines", ""},
};

// The usual table, then each figure (the median of the repetitions; MiB for memory) beside its
// yardstick's, and the ratio: for a case timed beside its yardstick the median of the runs'
// own ratios, else the ratio of the medians, with the range over the runs in both cases; and
// whether the goal holds. The chart's replot times after an Insert follow.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate)
                continue;
            const std::string name = run.run_name.function_name
                    + (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
            const auto mib = run.counters.find("MiB");
            if (mib != run.counters.end()) {
                m_runs[name].push_back(mib->second.value);
                continue;
            }
            m_runs[name].push_back(run.GetAdjustedRealTime());
            const auto paired = run.counters.find("bare_ms");
            if (paired != run.counters.end())
                m_runs[name + "/paired"].push_back(paired->second.value);
            const auto replot = run.counters.find("replot_ms");
            if (replot != run.counters.end())
                m_replots[name].push_back(replot->second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-30s %10s  %-28s %10s %7s %-17s %s\n", "case (rows/maximized)", "figure",
                    "yardstick", "figure", "ratio", "(range, runs)", "goal");
        for (const Goal &g : kGoals) {
            const auto a = m_runs.find(g.name);
            const auto b = m_runs.find(g.yardstick);
            if (a == m_runs.end() || b == m_runs.end() || a->second.empty() || b->second.empty())
                continue;
            const char *unit = std::string(g.name).rfind("BM_PeakRss", 0) == 0 ? "MiB" : "ms";
            // A yardstick timed beside each run of its case: the bare setPlainText, or for
            // start-up the minimal window.
            const bool paired = std::string(g.yardstick).find("/paired") != std::string::npos;
            const bool start = std::string(g.name).rfind("BM_Startup", 0) == 0
                    || std::string(g.name).rfind("BM_Mapped", 0) == 0;
            const std::string stick = !paired ? std::string(g.yardstick + 3)
                    : start                   ? std::string("StartupMinimal, paired")
                                              : std::string("BareSetPlainText, paired");
            // Runs are paired by their order: the n-th run of the case with the n-th of its
            // yardstick (for a paired yardstick, the one timed beside it).
            std::vector<double> ratios;
            for (std::size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
                ratios.push_back(a->second[i] / b->second[i]);
            const double ratio = paired ? median(ratios) : median(a->second) / median(b->second);
            const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
            char range[32];
            std::snprintf(range, sizeof range, "(%.2f-%.2f, %zu)", *lo, *hi, ratios.size());
            const double figure = median(a->second);
            const char *verdict = "";
            if (g.maxRatio > 0)
                verdict = ratio <= g.maxRatio ? ": holds" : ": MISSED";
            else if (g.maxFigure > 0)
                verdict = figure <= g.maxFigure ? ": holds" : ": MISSED";
            std::printf("%-30s %7.1f %-3s %-28s %7.1f %-3s %6.2fx %-17s %s%s\n", g.name + 3, figure,
                        unit, stick.c_str(), median(b->second), unit, ratio, range, g.goal,
                        verdict);
        }
        // Import laps is held to its cost a lap beyond reading the file.
        const auto imported = m_runs.find("BM_ImportLaps");
        const auto read = m_runs.find("BM_ReadLaps");
        if (imported != m_runs.end() && read != m_runs.end()) {
            std::vector<double> perLap;
            for (std::size_t i = 0; i < std::min(imported->second.size(), read->second.size()); ++i)
                perLap.push_back((imported->second[i] - read->second[i]) * 1000 / kLaps);
            if (!perLap.empty()) {
                const auto [lo, hi] = std::minmax_element(perLap.begin(), perLap.end());
                std::printf("\nImport laps, %d laps: %.2f us a lap beyond reading the file "
                            "(%.2f-%.2f, %zu runs); goal <= 10 us\n",
                            kLaps, median(perLap), *lo, *hi, perLap.size());
            }
        }
        // The chart's own replot after an Insert, the mean over each run's Inserts.
        std::printf("\nThe chart's replot after an Insert (QCustomPlot's replotTime), goal "
                    "within a frame (16 ms):\n");
        for (const auto &[name, values] : m_replots) {
            const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            std::printf("%-30s %7.2f ms (%.2f-%.2f, %zu)%s\n", name.c_str() + 3, median(values),
                        *lo, *hi, values.size(), median(values) <= 16 ? ": holds" : ": MISSED");
        }
    }

private:
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> m_runs;
    std::map<std::string, std::vector<double>> m_replots;
};

// The high-water mark of this process's own memory (getrusage would report the parent's when it
// was larger: its figure survives the exec).
long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The measuring process of the peak memory cases: prints its peak resident KiB. "open" and
// "compare" take the file into the window by Open or as comparison run 1 and do nothing more;
// with /usr/bin/time they time any file (the errors shown go to stderr).
int measurePeakRss(const QString &what, const QString &rtf, const QString &plain,
                   const BoxShape &shape)
{
    fonts::registerSubstitutes();
    if (what == QLatin1String("open") || what == QLatin1String("compare")) {
        Window w(shape.window);
        w.platform.fileNames.enqueue(rtf);
        w.click(what == QLatin1String("open") ? "SpeedButton1" : "SpeedButton2");
        settle();
        w.waitForLibrary();
        for (const QString &error : w.platform.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        std::fprintf(stderr, "%d lines in the table\n", w.lines());
    } else if (what == QLatin1String("bare") || what == QLatin1String("barechart")) {
        BareBox bare(shape);
        QFile f(plain);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QString text = QString::fromUtf8(f.readAll());
        bare.box->setPlainText(text);
        settle();
        if (what == QLatin1String("barechart")) {
            // What the chart must hold and draw at the least: the rows' two graphs in a plot of
            // its size, with its drawing buffer.
            auto *plot = new QCustomPlot(&bare.window);
            plot->setGeometry(300, 60, shape.chart.width(), shape.chart.height());
            const qsizetype rows = text.count(QLatin1Char('\n'));
            QVector<QCPGraphData> data(rows);
            for (qsizetype i = 0; i < rows; ++i)
                data[i] = QCPGraphData(double(i), double(280 + (i * 37) % 60));
            for (int g = 0; g < 2; ++g)
                plot->addGraph()->data()->set(data, true);
            plot->rescaleAxes();
            plot->show();
            plot->replot();
            settle();
        }
    } else {
        Window w(shape.window);
        w.open(rtf);
        w.type("MaskEdit1", QStringLiteral("00:00:01"));
        w.type("MaskEdit3", QStringLiteral("5"));
        w.click("BitBtn1");
        settle();
        w.chooseMode(0);
        settle();
        w.click("BitBtn2");
        settle();
        w.waitForLibrary();
    }
    std::printf("%ld\n", peakKib());
    return 0;
}

// The process BM_InsertOnX starts on the X server: the window maximized by the window manager,
// the table opened and recounted, then `count` Inserts, each printed as its milliseconds idle
// to idle and the chart's replot time.
int insertOnX(const QString &rtf, int count)
{
    fonts::registerSubstitutes();
    FakePlatform platform;
    const RegionalSettings rs = RegionalSettings::withPoint();
    TForm1 form(platform, rs);
    form.showMaximized();
    QApplication::setActiveWindow(&form);
    // Until the window manager has mapped the window at its full size and it has been painted.
    QElapsedTimer waited;
    waited.start();
    QSize last;
    int stable = 0;
    while (waited.elapsed() < 10000 && stable < 20) {
        settle();
        QThread::msleep(10);
        const bool exposed = form.windowHandle() && form.windowHandle()->isExposed();
        stable = exposed && form.size() == last && form.width() > 1280 ? stable + 1 : 0;
        last = form.size();
    }
    if (stable < 20) {
        std::fprintf(stderr, "the window was not maximized: %dx%d\n", last.width(), last.height());
        return 1;
    }
    auto &chart = benchwindow::find<ChartWidget>(form, "Chart1");
    std::fprintf(stderr, "maximized on X: the window %dx%d, the chart %dx%d\n", last.width(),
                 last.height(), chart.width(), chart.height());
    platform.fileNames.enqueue(rtf);
    benchwindow::find<QAction>(form, "Open").trigger();
    settle();
    benchwindow::find<QAbstractButton>(form, "BitBtn2").click();
    settle();
    benchwindow::find<QLineEdit>(form, "MaskEdit1").setText(QStringLiteral("00:00:01"));
    benchwindow::find<QLineEdit>(form, "MaskEdit3").setText(QStringLiteral("5"));
    auto &insert = benchwindow::find<QAbstractButton>(form, "BitBtn1");
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        insert.click();
        settle();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        std::printf("%.4f %.4f\n", ms, chart.replotTime(false));
    }
    std::fflush(stdout);
    return platform.errors().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const benchmain::TemporaryHome home;
    const bool onX = argc == 4 && std::strcmp(argv[1], "--insert-on-x") == 0;
    // A process that stands for the program sets up its heap as main() does; the bare ones and
    // the bench itself keep the C library's default.
    const bool program = onX
            || (argc == 5
                && (std::strcmp(argv[1], "--peak-rss=window") == 0
                    || std::strcmp(argv[1], "--peak-rss=open") == 0
                    || std::strcmp(argv[1], "--peak-rss=compare") == 0));
    if (program)
        mallocarenas::shareOne();
    if (!onX)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (onX)
        return insertOnX(args.at(2), args.at(3).toInt());
    if (args.size() == 5 && args.at(1).startsWith(QLatin1String("--peak-rss=")))
        return measurePeakRss(args.at(1).mid(11), args.at(2), args.at(3),
                              BoxShape::fromString(args.at(4)));

    fonts::registerSubstitutes();
    return benchmain::run<GoalReporter>(argc, argv);
}
