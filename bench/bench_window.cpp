// What the user waits for in the real main window with a 100,000-row table, idle to idle on the
// offscreen platform: each command runs through TForm1's own handler and the loop then runs until
// the table box and the chart have been laid out and painted. Beside each stands a yardstick made
// of the bare Qt parts the command cannot avoid, measured in the same run:
// - a bare QPlainTextEdit taking the same text with setPlainText (Open, Update, language switch;
//   the language switch also with the 10,000 rows of a long run, held to 100 ms);
// - a bare QPlainTextEdit of the same lines taking one more (Insert);
// - a bare QCustomPlot redrawing two graphs of the same number of points (display mode change);
// - a minimal QMainWindow program started the same way, beside each run (start-up of the real
//   program, and of that window with one menu and one label: the floor of any window with text);
// - a bare QPlainTextEdit program holding the same lines (peak memory).
// After the run a summary gives each figure beside its yardstick, the ratio and the goal.

#include "benchmain.h"
#include "benchtables.h"
#include "benchwindow.h"
#include "chart/chartwidget.h"
#include "fakeplatform.h"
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

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
// A long run as a user records it: what the language switch's goal is set for.
constexpr int kSwitchRows = 10000;

using benchwindow::settle;

// The table written once as a split file (RTF, as Save writes it) and as plain text.
struct Files
{
    Files()
    {
        const QStringList &lines = benchtables::table(kRows);
        rtf = dir.filePath(QStringLiteral("run.txt"));
        splitfile::save(rtf, lines);
        plain = dir.filePath(QStringLiteral("plain.txt"));
        benchtables::writePlain(plain, lines);
    }
    QTemporaryDir dir;
    QString rtf;
    QString plain;
};

const Files &files()
{
    static const Files f;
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

void bareSetPlainText(benchmark::State &state, int rows)
{
    BareBox bare;
    const QString text = tableText(rows);
    for (auto _ : state) {
        state.PauseTiming();
        bare.box->clear();
        settle();
        state.ResumeTiming();
        bare.box->setPlainText(text);
        settle();
    }
    if (bare.box->document()->blockCount() != rows + 1)
        state.SkipWithError("the text was not taken");
}

void BM_BareSetPlainText(benchmark::State &state)
{
    bareSetPlainText(state, kRows);
}

void BM_BareSetPlainText10k(benchmark::State &state)
{
    bareSetPlainText(state, kSwitchRows);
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
void peakRss(benchmark::State &state, const char *what)
{
    double mib = 0;
    for (auto _ : state) {
        QByteArray out;
        const QString self = QCoreApplication::applicationFilePath();
        if (runHelper(self,
                      {QStringLiteral("--peak-rss=") + QLatin1String(what), files().rtf,
                       files().plain},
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
WINDOW_CASE(BM_Save, 3);
WINDOW_CASE(BM_StartupMinimalWindow, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_StartupStridemark, 3)->UseManualTime()->Iterations(10);
WINDOW_CASE(BM_StartupTextWindow, 3)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PeakRssBareBox)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRssStridemark)->Iterations(1)->Unit(benchmark::kMillisecond);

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
        {"BM_StartupStridemark", "BM_StartupStridemark/paired", "<= 1.5x"},
        {"BM_StartupTextWindow", "BM_StartupTextWindow/paired", ""},
        {"BM_PeakRssStridemark", "BM_PeakRssBareBox", "<= 120 MiB"},
};

// The usual table, then each figure (the median of the repetitions; MiB for memory) beside its
// yardstick's.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const auto mib = run.counters.find("MiB");
            if (mib != run.counters.end()) {
                m_figures[name] = mib->second.value;
                continue;
            }
            // The median of the repetitions, or the only run when there are none.
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                  : !m_figures.count(name)) {
                m_figures[name] = run.GetAdjustedRealTime();
                const auto paired = run.counters.find("bare_ms");
                if (paired != run.counters.end())
                    m_figures[name + "/paired"] = paired->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %10s  %-24s %10s %7s  %s\n", "case (100,000 rows)", "figure",
                    "yardstick", "figure", "ratio", "goal");
        for (const Goal &g : kGoals) {
            const auto a = m_figures.find(g.name);
            const auto b = m_figures.find(g.yardstick);
            if (a == m_figures.end() || b == m_figures.end())
                continue;
            const char *unit = std::string(g.name).rfind("BM_PeakRss", 0) == 0 ? "MiB" : "ms";
            // A yardstick timed beside each run of its case: the bare setPlainText, or for
            // start-up the minimal window.
            const bool paired = std::string(g.yardstick).find("/paired") != std::string::npos;
            const bool start = std::string(g.name).rfind("BM_Startup", 0) == 0;
            const std::string stick = !paired ? std::string(g.yardstick + 3)
                    : start                   ? std::string("StartupMinimal, paired")
                                              : std::string("BareSetPlainText, paired");
            std::printf("%-22s %7.1f %-3s %-24s %7.1f %-3s %6.2fx  %s\n", g.name + 3, a->second,
                        unit, stick.c_str(), b->second, unit, a->second / b->second, g.goal);
        }
    }

private:
    std::map<std::string, double> m_figures;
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

// The measuring process of the peak memory cases: prints its peak resident KiB.
int measurePeakRss(const QString &what, const QString &rtf, const QString &plain)
{
    fonts::registerSubstitutes();
    if (what == QLatin1String("bare")) {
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
