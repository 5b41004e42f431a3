// What the user waits for in the real main window with a 100,000-row table, idle to idle on the
// offscreen platform: each command runs through TForm1's own handler and the loop then runs until
// the table box and the chart have been laid out and painted. Beside each stands a yardstick made
// of the bare Qt parts the command cannot avoid, measured in the same run:
// - a bare QPlainTextEdit taking the same text with setPlainText (Open, Update, language switch;
//   the language switch also with the 10,000 rows of a long run, held to 100 ms);
// - a bare QPlainTextEdit of the same lines taking one more (Insert);
// - a bare QCustomPlot redrawing two graphs of the same number of points (display mode change);
// - a minimal QMainWindow program started the same way, in turns with each run: on an X server
//   with a window manager (Xvfb and openbox) from the fork to the main window being mapped, as a
//   user waits for it, and offscreen to the first idle moment and the exit (start-up of the real
//   program, and of that window with one menu and one label: the floor of any window with text);
// - a bare QPlainTextEdit program holding the same lines (peak memory).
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
#include "shell/maskedit.h"
#include "shell/tform1.h"
#include "split/linestore.h"
#include "split/regionalsettings.h"
#include "split/splitfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
// A long run as a user records it: what the language switch's goal is set for.
constexpr int kSwitchRows = 10000;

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

// The table written once as a split file (RTF, as Save writes it) and as plain text, and the
// long session's laps as a TCX file.
struct Files
{
    Files()
    {
        const QStringList &lines = benchtables::table(kRows);
        rtf = dir.filePath(QStringLiteral("run.txt"));
        splitfile::save(rtf, lines);
        plain = dir.filePath(QStringLiteral("plain.txt"));
        benchtables::writePlain(plain, lines);
        laps = dir.filePath(QStringLiteral("laps.tcx"));
        QFile out(laps);
        if (out.open(QIODevice::WriteOnly))
            out.write(lapsTcx());
    }
    QTemporaryDir dir;
    QString rtf;
    QString plain;
    QString laps;
};

const Files &files()
{
    static const Files f;
    return f;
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

struct Window : benchwindow::Window
{
    void open(const QString &path)
    {
        platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
        platform.fileNames.enqueue(path);
        form.OpenExecute();
        platform.saveAnswers.clear();
        platform.calls.clear();
        settle();
    }
};

// The table box as the window has it, alone in a window of the same size.
struct BareBox
{
    BareBox()
    {
        window.resize(640, 480);
        box = new QPlainTextEdit(&window);
        box->setGeometry(8, 227, 185, 153);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        window.show();
        settle();
    }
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
    bareSetPlainText(state, tableText(kRows), kRows + 1);
}

void BM_BareSetPlainText10k(benchmark::State &state)
{
    bareSetPlainText(state, tableText(kSwitchRows), kSwitchRows + 1);
}

void BM_BareAppendLine(benchmark::State &state)
{
    BareBox bare;
    bare.box->setPlainText(tableText());
    settle();
    const QString line = benchtables::table(kRows).constLast();
    for (auto _ : state) {
        bare.box->appendPlainText(line);
        settle();
    }
}

void BM_BareReplot(benchmark::State &state)
{
    QCustomPlot plot;
    plot.resize(415, 326);
    QCPGraph *graphs[2] = {plot.addGraph(), plot.addGraph()};
    // Square markers, thinned where they crowd as the chart thins them (three to a pixel).
    for (QCPGraph *g : graphs) {
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 5));
        g->setScatterSkip(kRows * 3 / 332);
    }
    plot.show();
    QVector<QCPGraphData> data(kRows);
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (int i = 0; i < kRows; ++i)
            data[i] = QCPGraphData(i, (i % 7) + flip);
        for (QCPGraph *g : graphs)
            g->data()->set(data, true);
        plot.rescaleAxes();
        plot.replot(QCustomPlot::rpQueuedReplot);
        settle();
    }
}

// The bare setPlainText of the same text, timed beside each run of the case itself (on a shared
// machine a yardstick measured minutes apart can see another load), into a box that holds what
// the case's box holds before: nothing for Open, the same table for Update, which replaces it.
struct PairedBare
{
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
    const QString text = tableText();
    double totalMs = 0;
};

void BM_Open(benchmark::State &state)
{
    Window w;
    PairedBare paired;
    for (auto _ : state) {
        state.PauseTiming();
        paired.totalMs += paired.measureMs(false);
        w.form.splitTable().setLines({QStringLiteral("#")});
        w.form.RichEdit1->document()->setModified(false);
        settle();
        state.ResumeTiming();
        w.open(files().rtf);
    }
    paired.report(state);
    if (w.form.splitTable().count() != kRows + 1)
        state.SkipWithError("the file was not opened");
}

// Open of the most short lines a file may cost, beside the bare box taking the same lines: what
// a file of short lines that is not refused can cost.
void BM_OpenLineLimit(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        w.form.splitTable().setLines({QStringLiteral("#")});
        w.form.RichEdit1->document()->setModified(false);
        settle();
        state.ResumeTiming();
        w.open(lineLimitFiles().atLimit);
    }
    if (w.form.splitTable().count() != LineLimitFiles::limit())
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
        w.form.OpenExecute();
        settle();
        errors = w.platform.errors();
        w.platform.calls.clear();
    }
    if (errors.size() != 1 || w.form.splitTable().count() != 1)
        state.SkipWithError("the file was not refused");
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
    Window w;
    w.open(files().rtf);
    w.form.BitBtn2Click(); // recount the running state from the table
    settle();
    w.form.MaskEdit1->setText(QStringLiteral("00:00:01"));
    w.form.MaskEdit3->setText(QStringLiteral("5"));
    int inserted = 0;
    for (auto _ : state) {
        w.form.BitBtn1Click();
        settle();
        if (++inserted == 200) {
            // Keep the table near 100,000 rows.
            state.PauseTiming();
            w.open(files().rtf);
            w.form.BitBtn2Click();
            settle();
            inserted = 0;
            state.ResumeTiming();
        }
    }
    // Past 24 hours the total time cells wrap, and a row whose wrapped total reads 00:00:00 is
    // rightly not counted; any more than a few missing would mean the rows were not read.
    if (w.form.runningState().SplitCount < kRows - kRows / 100)
        state.SkipWithError("Insert did not add rows");
}

void BM_Update(benchmark::State &state)
{
    Window w;
    PairedBare paired;
    for (auto _ : state) {
        state.PauseTiming();
        paired.totalMs += paired.measureMs(true);
        w.open(files().rtf); // every row numbered one too high: Update rewrites them all
        state.ResumeTiming();
        w.form.BitBtn2Click();
        settle();
    }
    paired.report(state);
    if (w.form.runningState().SplitCount < kRows - kRows / 100)
        state.SkipWithError("Update did not count the rows");
}

void BM_ModeChange(benchmark::State &state)
{
    Window w;
    w.open(files().rtf);
    int mode = w.form.displayMode();
    for (auto _ : state) {
        mode = mode == 0 ? 1 : 0; // Speed and Pace in turn
        w.form.RadioGroup1Items->button(mode)->setChecked(true);
        settle();
    }
    if (w.form.chart()->model().series(mainseries::CurrentSplit).count() < kRows - kRows / 100)
        state.SkipWithError("the chart lost rows");
}

// Danish and English in turn; each switch runs Update over the whole table.
void languageSwitch(benchmark::State &state, Window &w, int rows)
{
    bool danish = false;
    for (auto _ : state) {
        danish = !danish;
        w.form.Dansk1Click(danish ? w.form.Dansk1 : w.form.English1);
        settle();
    }
    if (w.form.runningState().SplitCount < rows - rows / 100
        || w.form.statusPanel(0)->text().isEmpty())
        state.SkipWithError("the switch lost the rows");
}

void BM_LanguageSwitch(benchmark::State &state)
{
    Window w;
    w.open(files().rtf);
    languageSwitch(state, w, kRows);
}

void BM_LanguageSwitch10k(benchmark::State &state)
{
    Window w;
    w.form.splitTable().setLines(benchtables::table(kSwitchRows));
    settle();
    languageSwitch(state, w, kSwitchRows);
}

void BM_Save(benchmark::State &state)
{
    Window w;
    w.open(files().rtf);
    const QString path = files().dir.filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        w.platform.fileNames.enqueue(path);
        w.form.SaveExecute();
        settle();
    }
    if (!w.platform.errors().isEmpty())
        state.SkipWithError("the save failed");
}

// The least a save can do: the same lines written to a file as plain text.
void BM_BareWrite(benchmark::State &state)
{
    const QStringList &lines = benchtables::table(kRows);
    const QString path = files().dir.filePath(QStringLiteral("bare.txt"));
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
    for (auto _ : state) {
        // From the second import on, the imported table is unsaved: the question is answered.
        w.platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
        w.platform.fileNames.enqueue(files().laps);
        w.form.Importlaps1->trigger();
        settle();
    }
    if (!w.platform.errors().isEmpty() || w.form.runningState().SplitCount != kLaps)
        state.SkipWithError("the laps were not imported");
}

// What the import cannot avoid: reading the same file into its lap ends.
void BM_ReadLaps(benchmark::State &state)
{
    const double metres = lapimport::splitMetres(1000);
    for (auto _ : state) {
        const auto ends = watchfile::read(files().laps, metres, i18n::lookupIn(i18n::English));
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
                      QStringLiteral("0"), QStringLiteral("1280x1024x24"),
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

// Peak resident memory of a process holding the table: the window after Open, Insert, a mode
// change and Update, or a bare QPlainTextEdit after setPlainText of the same file.
void peakRss(benchmark::State &state, const char *what, const QString &rtf = files().rtf,
             const QString &plain = files().plain)
{
    double mib = 0;
    for (auto _ : state) {
        QByteArray out;
        const QString self = QCoreApplication::applicationFilePath();
        if (runHelper(self,
                      {QStringLiteral("--peak-rss=") + QLatin1String(what), rtf, plain},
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
    peakRss(state, "bare");
}

void BM_PeakRssStridemark(benchmark::State &state)
{
    peakRss(state, "window");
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
WINDOW_CASE(BM_BareSetPlainText, 3);
WINDOW_CASE(BM_Open, 3);
WINDOW_CASE(BM_Update, 3);
WINDOW_CASE(BM_LanguageSwitch, 3);
WINDOW_CASE(BM_BareSetPlainText10k, 5);
WINDOW_CASE(BM_LanguageSwitch10k, 5);
WINDOW_CASE(BM_BareAppendLine, 3);
WINDOW_CASE(BM_Insert, 3);
WINDOW_CASE(BM_BareReplot, 3);
WINDOW_CASE(BM_ModeChange, 3);
WINDOW_CASE(BM_BareWrite, 3);
WINDOW_CASE(BM_ReadLaps, 3);
WINDOW_CASE(BM_ImportLaps, 3);
WINDOW_CASE(BM_Save, 3);
WINDOW_CASE(BM_StartupMinimalWindow, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_StartupStridemark, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_StartupTextWindow, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_MappedStridemark, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_MappedTextWindow, 3)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PeakRssBareBox)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssStridemark)->Iterations(1)->Unit(benchmark::kMillisecond);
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
};
// Each case beside its yardstick, with the goal it is held to.
const Goal kGoals[] = {
        {"BM_Open", "BM_Open/paired", "<= 1.3x"},
        {"BM_Update", "BM_Update/paired", "<= 1.2x"},
        {"BM_LanguageSwitch", "BM_BareSetPlainText", ""},
        {"BM_LanguageSwitch10k", "BM_BareSetPlainText10k", "<= 100 ms"},
        {"BM_Insert", "BM_BareAppendLine", "<= 16 ms"},
        {"BM_ModeChange", "BM_BareReplot", "<= 16 ms"},
        {"BM_Save", "BM_BareWrite", ""},
        {"BM_ImportLaps", "BM_ReadLaps", "<= 10 us a lap beyond reading"},
        {"BM_MappedStridemark", "BM_MappedStridemark/paired", "<= 2x"},
        {"BM_MappedTextWindow", "BM_MappedTextWindow/paired", ""},
        {"BM_StartupStridemark", "BM_StartupStridemark/paired", ""},
        {"BM_StartupTextWindow", "BM_StartupTextWindow/paired", ""},
        {"BM_PeakRssStridemark", "BM_PeakRssBareBox", "<= 120 MiB"},
        {"BM_OpenLineLimit", "BM_BareSetPlainTextLineLimit", ""},
        {"BM_PeakRssLineLimit", "BM_PeakRssBareBoxLineLimit", ""},
        {"BM_OpenMillionEmptyLines", "BM_OpenThreeRows", "<= 500 ms"},
        {"BM_OpenMillionEmptyLines", "BM_BareSetPlainTextMillionEmptyLines", ""},
        {"BM_PeakRssMillionEmptyLines", "BM_PeakRssThreeRows", "<= 100 MiB"},
        {"BM_PeakRssMillionEmptyLines", "BM_PeakRssBareBoxMillionEmptyLines", ""},
};

// The usual table, then each figure (the median of the repetitions; MiB for memory) beside its
// yardstick's, and the ratio: for a case timed beside its yardstick the median of the runs'
// own ratios, else the ratio of the medians, with the range over the runs in both cases.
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
            const std::string name = run.run_name.function_name;
            const auto mib = run.counters.find("MiB");
            if (mib != run.counters.end()) {
                m_runs[name].push_back(mib->second.value);
                continue;
            }
            m_runs[name].push_back(run.GetAdjustedRealTime());
            const auto paired = run.counters.find("bare_ms");
            if (paired != run.counters.end())
                m_runs[name + "/paired"].push_back(paired->second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %10s  %-24s %10s %7s %-17s %s\n", "case (100,000 rows)", "figure",
                    "yardstick", "figure", "ratio", "(range, runs)", "goal");
        for (const Goal &g : kGoals) {
            const auto a = m_runs.find(g.name);
            const auto b = m_runs.find(g.yardstick);
            if (a == m_runs.end() || b == m_runs.end() || a->second.empty()
                || b->second.empty())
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
            std::printf("%-22s %7.1f %-3s %-24s %7.1f %-3s %6.2fx %-17s %s\n", g.name + 3,
                        median(a->second), unit, stick.c_str(), median(b->second), unit, ratio,
                        range, g.goal);
        }
        // Import laps is held to its cost a lap beyond reading the file.
        const auto imported = m_runs.find("BM_ImportLaps");
        const auto read = m_runs.find("BM_ReadLaps");
        if (imported != m_runs.end() && read != m_runs.end()) {
            std::vector<double> perLap;
            for (std::size_t i = 0; i < std::min(imported->second.size(), read->second.size());
                 ++i)
                perLap.push_back((imported->second[i] - read->second[i]) * 1000 / kLaps);
            if (!perLap.empty()) {
                const auto [lo, hi] = std::minmax_element(perLap.begin(), perLap.end());
                std::printf("\nImport laps, %d laps: %.2f us a lap beyond reading the file "
                            "(%.2f-%.2f, %zu runs); goal <= 10 us\n",
                            kLaps, median(perLap), *lo, *hi, perLap.size());
            }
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
int measurePeakRss(const QString &what, const QString &rtf, const QString &plain)
{
    fonts::registerSubstitutes();
    if (what == QLatin1String("open") || what == QLatin1String("compare")) {
        Window w;
        if (what == QLatin1String("open")) {
            openByAction(w, rtf);
        } else {
            w.platform.fileNames.enqueue(rtf);
            w.form.SpeedButton2Click();
            settle();
        }
        for (const QString &error : w.platform.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        std::fprintf(stderr, "%d blocks in the table box\n", tableBlocks(w));
    } else if (what == QLatin1String("bare")) {
        BareBox bare;
        QFile f(plain);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        bare.box->setPlainText(QString::fromUtf8(f.readAll()));
        settle();
    } else {
        Window w;
        w.open(rtf);
        w.form.MaskEdit1->setText(QStringLiteral("00:00:01"));
        w.form.MaskEdit3->setText(QStringLiteral("5"));
        w.form.BitBtn1Click();
        settle();
        w.form.RadioGroup1Items->button(0)->setChecked(true);
        settle();
        w.form.BitBtn2Click();
        settle();
    }
    std::printf("%ld\n", peakKib());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1).startsWith(QLatin1String("--peak-rss=")))
        return measurePeakRss(args.at(1).mid(11), args.at(2), args.at(3));

    fonts::registerSubstitutes();
    return benchmain::run<GoalReporter>(argc, argv);
}
