// The library of runs through the real window: what goes in as the user opens and saves, the
// runs window opened from the Files menu, a run opened or compared from it through the window's
// own questions, the runs folder chosen under Setup, and a plan's goal taken from a best.

#include "runfiles.h"
#include "windowfixture.h"

#include "library/runlibrary.h"
#include "shell/plandialog.h"
#include "shell/runsfolder.h"
#include "shell/runsmodel.h"
#include "shell/runswindow.h"
#include "split/splitfile.h"
#include "split/splittable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// A run of `count` kilometres in `seconds` each, as Insert writes them.
QStringList kilometres(int count, int seconds)
{
    // The parentheses matter: they ask for `count` equal splits of `seconds` and 1000 m, where
    // braces could be read as a list of elements. The text has a decimal point whatever the
    // window's regional settings.
    return runfiles::lines(runfiles::Splits(std::size_t(count), {seconds, 1000.0}),
                           RegionalSettings::withPoint());
}

// The library is a child of the form, so the reference holds only as long as the fixture. qFatal
// is used because QVERIFY returns without a value and cannot stand in a function that returns a
// reference.
RunLibrary &libraryOf(WindowFixture &w)
{
    auto *library = w.form->findChild<RunLibrary *>();
    if (!library)
        qFatal("the window has no library of runs");
    return *library;
}

void waitIdle(RunLibrary &library)
{
    // Keeps the event loop running until both hold, for at most 30 seconds. The library works in
    // the background, so its runs are read only after this.
    QTRY_VERIFY_WITH_TIMEOUT(library.isOpen() && library.isIdle(), 30000);
}

// Gives null when no window came up, which the caller has to check. The window belongs to the form
// and is not to be deleted here. The reload brings its rows up to date with the library before a
// row is looked for.
RunsWindow *openRunsWindow(WindowFixture &w)
{
    w.ui.Runs1->trigger();
    auto *window = w.form->findChild<RunsWindow *>(QStringLiteral("RunsWindow"));
    if (window)
        window->reload();
    return window;
}

// Finds a row by the full path stored under PathRole, as the order of the rows is not known to the
// test. The strings must match exactly; -1 means the run is not listed.
int rowOf(RunsWindow &window, const QString &path)
{
    QAbstractItemModel *model = window.RunsTable->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, RunsModel::Name).data(RunsModel::PathRole).toString() == path)
            return r;
    return -1;
}

} // namespace

class TestRunsCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each test's library starts empty, in a data folder of its own.
    void init();
    void cleanup();
    void openedAndSavedFilesGoIn();
    void runChosenInTheWindow_data();
    void runChosenInTheWindow();
    void runsFolderChosen();
    void goalFromMyBest();

private:
    // Held by pointer so that each test gets a new directory and reset() removes the old one with
    // its contents.
    std::unique_ptr<QTemporaryDir> m_data;
    QByteArray m_dataHome;
};

void TestRunsCommands::init()
{
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    // Saved before it is overwritten, for cleanup() to put back. The new value must be set before
    // a test builds its WindowFixture, which is when the library comes to life.
    m_dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
}

void TestRunsCommands::cleanup()
{
    // By now the test's window is gone, as it is a local of the test function, so the folder can
    // be removed after it. A variable that was not set comes back empty, which the XDG
    // specification treats the same.
    qputenv("XDG_DATA_HOME", m_dataHome);
    m_data.reset();
}

void TestRunsCommands::openedAndSavedFilesGoIn()
{
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("tempo.txt"));
    splitfile::save(opened, kilometres(5, 240));
    WindowFixture w;
    RunLibrary &library = libraryOf(w);
    waitIdle(library);

    w.platform.fileNames.enqueue(opened);
    w.ui.Open2->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    // Saved in miles: the library knows the unit the rows were written in.
    w.platform.yesNoAnswers.enqueue(true);
    // The Yes queued above converts the rows, so the file saved next holds miles while the one
    // opened holds metres.
    w.ui.Miles1->trigger();
    const QString saved = dir.filePath(QStringLiteral("tempo in miles.txt"));
    w.platform.fileNames.enqueue(saved);
    w.ui.Save1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    // Open and save hand their files over without waiting for them to be read, so the count is
    // taken only once the library is idle again.
    waitIdle(library);

    const std::vector<library::Run> runs = library.runs();
    QCOMPARE(runs.size(), std::size_t(2));
    for (const library::Run &run : runs) {
        QCOMPARE(run.splits, 5);
        // Miles of two decimals hold the 5 km to within a few metres.
        QVERIFY2(qAbs(run.metres - 5000) < 10, qPrintable(QString::number(run.metres)));
        if (run.path == saved)
            QCOMPARE(run.unit, units::DistanceUnit::Miles);
        else
            QCOMPARE(run.path, opened);
    }
}

void TestRunsCommands::runChosenInTheWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("open") << "RunsOpen";
    QTest::newRow("compare #1") << "RunsCompare1";
    QTest::newRow("compare #2") << "RunsCompare2";
}

// The same steps for all three actions. They part at the question about unsaved changes and at
// what becomes of the typed split.
void TestRunsCommands::runChosenInTheWindow()
{
    QFETCH(QString, action);
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("earlier.txt"));
    splitfile::save(earlier, kilometres(3, 250));
    WindowFixture w;
    RunLibrary &library = libraryOf(w);
    waitIdle(library);
    library.noteFile(earlier);
    waitIdle(library);
    RunsWindow *runs = openRunsWindow(w);
    QVERIFY(runs && runs->isVisible());
    // The window is not modal, so the main window can still take the split inserted below while it
    // is open.
    QVERIFY(!runs->isModal());
    const int row = rowOf(*runs, earlier);
    QVERIFY(row >= 0);
    // The actions work on the current row, so it is set before one is triggered.
    runs->RunsTable->setCurrentIndex(runs->RunsTable->model()->index(row, RunsModel::Name));

    // A split typed and not saved: opening asks first, comparing does not touch the run.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.platform.clearCalls();
    w.platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
    runs->contextMenu();
    runs->findChild<QAction *>(action)->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    const bool opening = action == QLatin1String("RunsOpen");
    // The queued answer is used up only when opening; a comparison leaves the table alone and has
    // nothing to ask.
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::AskSaveChanges).size(), opening ? 1 : 0);
    // The path comes from the chosen row, so no file dialog may appear.
    QVERIFY(w.platform.callsOf(FakePlatform::Kind::OpenFileName).isEmpty());
    if (opening) {
        // The heading and the three splits of the file; the typed split was discarded.
        QCOMPARE(w.ui.splitTable().count(), 4);
        QCOMPARE(w.ui.session().fileName(), earlier);
        return;
    }
    // The heading and the one typed split, still there after the comparison was loaded.
    QCOMPARE(w.ui.splitTable().count(), 2);
    const ComparisonSlot slot =
            action == QLatin1String("RunsCompare2") ? ComparisonSlot::Two : ComparisonSlot::One;
    QCOMPARE(w.ui.session().comparison(slot).fileName, earlier);
    QVERIFY((slot == ComparisonSlot::Two ? w.ui.SpeedButton12 : w.ui.SpeedButton9)->isChecked());
}

void TestRunsCommands::runsFolderChosen()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("runs"));
    QVERIFY(QDir().mkpath(folder));
    // Runs of 2, 3 and 4 km, so the three files differ in content as well as in name.
    for (int i = 0; i < 3; ++i)
        splitfile::save(QStringLiteral("%1/run%2.txt").arg(folder).arg(i), kilometres(2 + i, 240));
    WindowFixture w;
    RunLibrary &library = libraryOf(w);
    waitIdle(library);
    QVERIFY(library.runs().empty());

    // Cancelled, nothing changes; chosen, it is kept and scanned.
    w.ui.Runsfolder1->trigger();
    QVERIFY(library.folder().isEmpty());
    w.platform.fileNames.enqueue(folder);
    w.ui.Runsfolder1->trigger();
    // Both triggers asked for a folder. The first found no queued name, which counts as a cancel.
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::FolderName).size(), 2);
    QCOMPARE(library.folder(), folder);
    // A new RunsFolder built on the same settings reads the choice back, which shows it was stored
    // and not merely held by the library.
    QCOMPARE(RunsFolder(w.platform.settings()).folder(), folder);
    waitIdle(library);
    QCOMPARE(library.runs().size(), std::size_t(3));
}

void TestRunsCommands::goalFromMyBest()
{
    QTemporaryDir dir;
    const QString fast = dir.filePath(QStringLiteral("fast 5k.txt"));
    splitfile::save(fast, kilometres(5, 240));
    WindowFixture w;
    RunLibrary &library = libraryOf(w);
    waitIdle(library);
    library.noteFile(fast);
    waitIdle(library);

    QString goal;
    QString source;
    // Set before the trigger, because the dialog is modal and this runs while it is up. The texts
    // are copied out to the two strings above, as the dialog is finished with once the trigger
    // returns.
    w.platform.onModal = [&](QDialog &dialog) {
        auto *plan = qobject_cast<PlanDialog *>(&dialog);
        QVERIFY(plan);
        plan->PlanDistance->setText(QStringLiteral("10000"));
        QVERIFY(plan->PlanFromBest->isEnabled());
        plan->PlanFromBest->click();
        goal = plan->PlanTime->text();
        source = plan->PlanBestSource->text();
        // Cancelled, so the goal that was filled in must not become a plan, as the last check
        // confirms.
        plan->PlanButtons->button(QDialogButtonBox::Cancel)->click();
    };
    // The formula gives 1200 × 2.0849 = 2501.9 s, rounded to the nearest second as 00:41:42. Had
    // the callback not run, goal would still be empty and the comparison would fail.
    w.ui.PlanRace1->trigger();
    // 20:00 for 5 km: Riegel's 1200 s × 2^1.06 for 10 km.
    QCOMPARE(goal, QStringLiteral("00:41:42"));
    QVERIFY2(source.contains(QLatin1String("fast 5k.txt")), qPrintable(source));
    QVERIFY(!w.ui.raceDay().hasPlan());
}

QTEST_MAIN(TestRunsCommands)
#include "tst_runscommands.moc"
