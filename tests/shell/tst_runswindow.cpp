// The runs window offscreen over a real runs library in a temporary folder and the scripted
// platform: the list and its columns, opening a run with Enter and a double-click, the context
// menu (open, compare, show folder, edit, remove), the filter and the chart that follows it, the
// bests with their predictions, the scan's progress, miles and Danish. And the runs folder kept
// in the settings.
#include "fakeplatform.h"
#include "i18n/translator.h"
#include "library/runlibrary.h"
#include "runfiles.h"
#include "shell/qsettingsbackend.h"
#include "shell/runschart.h"
#include "shell/runsfilter.h"
#include "shell/runsfolder.h"
#include "shell/runsmodel.h"
#include "shell/runswindow.h"
#include "split/formats.h"
#include "split/splitfile.h"
#include "split/splittable.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using units::DistanceUnit;
using Kind = FakePlatform::Kind;

namespace {

using runfiles::Splits;

// A split file as the window saves it, each split of its time in seconds and distance in metres.
QString writeRun(const QString &path, const Splits &splits)
{
    // Hands back the path that runfiles::write returns, so a test can pass it straight on, as
    // listsTheRuns does with noteFile.
    return runfiles::write(path, splits);
}

// An even run: count splits of 1000 m, each taking the same seconds. kilometres(5, 240) is 5 km in
// 1200 s, which the lists show as 0:20:00.
Splits kilometres(int count, double seconds)
{
    return Splits(size_t(count), {seconds, 1000.0});
}

// Backdates a run: the library dates a run by its file's modification time, so this has to happen
// before Fixture::open() scans the folder. Qt sets file times only on an open file, and ReadWrite
// opens it without emptying it. False if either step fails.
bool setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// What a test needs around one window: files are written first with writeRun, then open() scans
// them and builds the window. Until open() both pointers are null, so table(), rows(), cell() and
// the helpers built on them may be called only afterwards, or once a test has filled the pointers
// itself.
struct Fixture
{
    explicit Fixture(int language = i18n::English)
        : rs(RegionalSettings::withPoint()), lookup(i18n::lookupIn(language))
    { }

    // The name may hold a subfolder: "2024/a.txt" gives runs/2024/a.txt under the temporary
    // folder.
    QString file(const QString &name) const { return dir.filePath("runs/" + name); }

    // The library over the runs folder, scanned, and the window over it.
    void open()
    {
        // The database lies beside the runs folder and not in it, so the scan does not come across
        // it.
        library = std::make_unique<RunLibrary>(
                RunLibrary::Options {dir.filePath("runs.sqlite"), rs, DistanceUnit::Meter, lookup});
        library->start(dir.filePath("runs"));
        // The scan is over before the window is built, so a test starts with the full list.
        // progressOfTheScan needs the opposite order and builds its window by hand.
        waitIdle();
        window = std::make_unique<RunsWindow>(*library, platform, rs, lookup);
        window->setFolder(dir.filePath("runs"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void waitIdle()
    {
        // Asked first because the signal may already have gone out: a spy set up after that would
        // wait the full 30 seconds and fail.
        if (!library->isIdle()) {
            QSignalSpy idle(library.get(), &RunLibrary::idle);
            QVERIFY(idle.wait(30000));
        }
    }

    QTableView *table() const { return window->RunsTable; }
    int rows() const { return window->RunsTable->model()->rowCount(); }
    // Reads through the view's own model, so the row counts as shown, after sorting and filtering,
    // not as the library holds the runs.
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    // The row the list shows a file's run in, or -1.
    int rowOf(const QString &name) const
    {
        // The path is tried first, then the name as shown. The second finds a run in a subfolder
        // by its bare name ("a.txt" for runs/2024/a.txt) and one whose shown name has changed,
        // such as "a.txt (gone)".
        for (int r = 0; r < rows(); ++r)
            if (table()->model()->index(r, RunsModel::Name).data(RunsModel::PathRole).toString()
                        == file(name)
                || cell(r, RunsModel::Name) == name)
                return r;
        // A run that the filter hides gives -1 as well, since only shown rows are searched.
        return -1;
    }
    void select(const QString &name)
    {
        const int row = rowOf(name);
        // With -1 the index below would be invalid and no run would be current, so the keys and
        // menu actions that follow would have nothing to act on.
        QVERIFY(row >= 0);
        table()->setFocus();
        table()->setCurrentIndex(table()->model()->index(row, RunsModel::Name));
    }
    QStringList menuTexts()
    {
        QStringList texts;
        // The texts keep their & marks, so the tests pin the shortcut letters too. A submenu
        // counts as one entry, by its own title.
        for (QAction *a : window->contextMenu()->actions())
            if (!a->isSeparator())
                texts << a->text();
        return texts;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes before the library it was built on, and the folder with the database and the
    // runs is deleted last.
    QTemporaryDir dir;
    RegionalSettings rs;
    i18n::StringLookup lookup;
    // Records what the window asks of the desktop, such as starting a program or showing an error,
    // in place of doing it.
    FakePlatform platform;
    std::unique_ptr<RunLibrary> library;
    std::unique_ptr<RunsWindow> window;
};

// Taken once, so all the offsets in a test count from the same moment, even if the clock passes
// midnight while the tests run.
const QDateTime kNow = QDateTime::currentDateTime();

} // namespace

// Qt Test runs the private slots in the order they are declared. Each test that needs a window
// makes its own Fixture with a fresh folder and database, so no runs carry over from one test to
// the next.
class TestRunsWindow : public QObject
{
    Q_OBJECT

private slots:
    void listsTheRuns();
    void enterAndDoubleClickOpen();
    void contextMenu_data();
    void contextMenu();
    void goneRunIsShownAndNotOpened();
    void showFolder();
    void removeFromLibrary();
    void editDateAndUnit();
    void filterByTextAndDistance();
    void bestsAndPredictions();
    void progressOfTheScan();
    void miles();
    void danish();
    void libraryThatCannotBeOpened();
    void runsFolderSetting();
    void chartDatesToldApart_data();
    void chartDatesToldApart();
};

void TestRunsWindow::listsTheRuns()
{
    Fixture f;
    writeRun(f.file("tempo.txt"), kilometres(5, 240));
    writeRun(f.file("long run.txt"), kilometres(21, 330));
    // 300 + 301 + … + 309 = 3045 s: 0:50:45, 304.5 s a km, 11.82 km/h.
    Splits ten;
    for (int i = 0; i < 10; ++i)
        ten.emplace_back(300 + i, 1000);
    writeRun(f.file("ten.txt"), ten);
    // By date the newest first are ten, long run, tempo. That is neither the order of the names
    // nor that of the distances, so the first check of the list cannot pass by a sort on either.
    QVERIFY(setModified(f.file("tempo.txt"), kNow.addDays(-30)));
    QVERIFY(setModified(f.file("long run.txt"), kNow.addDays(-20)));
    QVERIFY(setModified(f.file("ten.txt"), kNow.addDays(-10)));
    f.open();
    RunsWindow &w = *f.window;
    QCOMPARE(w.objectName(), QStringLiteral("RunsWindow"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Runs"));
    // A window of its own that blocks no other, so it can stay open beside the rest of the
    // program.
    QVERIFY(w.isWindow());
    QCOMPARE(w.windowModality(), Qt::NonModal);
    QCOMPARE(w.findChild<QTableView *>("RunsTable"), w.RunsTable);
    QCOMPARE(w.findChild<QTableWidget *>("BestsTable"), w.BestsTable);
    QVERIFY(w.findChild<QCustomPlot *>("RunsChart"));
    QVERIFY(w.findChild<QProgressBar *>("RunsProgress"));
    // rows() and cell() rely on this proxy: it is what makes them see the sorted and filtered
    // list.
    QVERIFY(qobject_cast<QSortFilterProxyModel *>(w.RunsTable->model()));

    QStringList headers;
    for (int c = 0; c < RunsModel::ColumnCount; ++c)
        headers << f.table()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
             QStringList({"Date", "Name", "Distance (km)", "Time", "Pace (min/km)", "Speed (km/h)",
                          "Splits", "Recorded in", "Folder"}));
    // Newest first.
    QCOMPARE(f.rows(), 3);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("ten.txt"));
    QCOMPARE(f.cell(1, RunsModel::Name), QStringLiteral("long run.txt"));
    QCOMPARE(f.cell(2, RunsModel::Name), QStringLiteral("tempo.txt"));
    // Read back from the file and not taken from kNow, so the check uses the time just as the file
    // system stored it.
    const QDateTime date = QFileInfo(f.file("ten.txt")).lastModified();
    QCOMPARE(f.cell(0, RunsModel::Date),
             date.date().toString("M/d/yyyy") + date.time().toString(" HH:mm"));
    QCOMPARE(f.cell(0, RunsModel::Distance), QStringLiteral("10.00"));
    QCOMPARE(f.cell(0, RunsModel::Time), QStringLiteral("0:50:45"));
    // 304.5 s a kilometre is rounded to whole seconds: 305 s, 0:05:05.
    QCOMPARE(f.cell(0, RunsModel::Pace), QStringLiteral("0:05:05"));
    QCOMPARE(f.cell(0, RunsModel::Speed), QStringLiteral("11.82"));
    QCOMPARE(f.cell(0, RunsModel::Splits), QStringLiteral("10"));
    // The unit the file's distances were read in, here the library's default from open(), not the
    // unit the list shows distances in.
    QCOMPARE(f.cell(0, RunsModel::Unit), QStringLiteral("m"));
    QCOMPARE(f.cell(0, RunsModel::Folder), f.dir.filePath("runs"));

    // Sorted by any column, by value: 5 < 10 < 21.
    f.table()->sortByColumn(RunsModel::Distance, Qt::AscendingOrder);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("tempo.txt"));
    QCOMPARE(f.cell(1, RunsModel::Name), QStringLiteral("ten.txt"));
    QCOMPARE(f.cell(2, RunsModel::Name), QStringLiteral("long run.txt"));
    QCOMPARE(w.RunsStatus->text(), "3 of 3 runs shown    Runs folder: " + f.dir.filePath("runs"));

    // A run saved meanwhile comes in without being asked for.
    f.library->noteFile(writeRun(f.dir.filePath("elsewhere/race.txt"), kilometres(3, 250)));
    // Polled, as the library may take the file in after noteFile has returned.
    QTRY_COMPARE(f.rows(), 4);
}

void TestRunsWindow::enterAndDoubleClickOpen()
{
    Fixture f;
    writeRun(f.file("a.txt"), kilometres(5, 240));
    writeRun(f.file("b.txt"), kilometres(3, 250));
    f.open();
    QSignalSpy open(f.window.get(), &RunsWindow::openRequested);
    f.select("b.txt");
    QTest::keyClick(f.table(), Qt::Key_Return);
    QCOMPARE(open.size(), 1);
    // takeFirst empties the spy, so the count further down is that of the double-click alone.
    QCOMPARE(open.takeFirst().at(0).toString(), f.file("b.txt"));

    const int row = f.rowOf("a.txt");
    // A cell other than the name, to show that a double-click anywhere in the row will do.
    // visualRect is in the viewport's coordinates, which is why the clicks go to the viewport and
    // not to the table.
    const QRect cell = f.table()->visualRect(f.table()->model()->index(row, RunsModel::Time));
    QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.table()->viewport(), Qt::LeftButton, {}, cell.center());
    // One request for a click and a double-click together: the single click only selects.
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.takeFirst().at(0).toString(), f.file("a.txt"));
    // Nothing is opened by the window itself, nothing asked.
    QVERIFY(f.platform.calls.isEmpty());
}

// Qt Test pairs this with contextMenu() by its name and runs that once for each row. The first
// column is an action's object name, the second the number compareRequested must carry, with 0 for
// the action that opens instead.
void TestRunsWindow::contextMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("slot"); // 0: open
    QTest::newRow("open") << "RunsOpen" << 0;
    QTest::newRow("compare #1") << "RunsCompare1" << 1;
    QTest::newRow("compare #2") << "RunsCompare2" << 2;
}

void TestRunsWindow::contextMenu()
{
    QFETCH(QString, action);
    QFETCH(int, slot);
    Fixture f;
    writeRun(f.file("a.txt"), kilometres(5, 240));
    writeRun(f.file("b.txt"), kilometres(3, 250));
    f.open();
    // Nothing has been selected yet: the menu has the same entries in the same order whether or
    // not there is a run to act on.
    QCOMPARE(f.menuTexts(),
             QStringList({"&Open", "Compare #&1", "Compare #&2", "Show &folder", "Edit &date",
                          "Recorded &in", "&Remove from library"}));
    QSignalSpy open(f.window.get(), &RunsWindow::openRequested);
    QSignalSpy compare(f.window.get(), &RunsWindow::compareRequested);
    f.select("a.txt");
    // Called again now that a run is selected, so the action triggered next works from a menu made
    // ready for that run.
    f.window->contextMenu();
    f.window->findChild<QAction *>(action)->trigger();
    if (slot == 0) {
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0][0].toString(), f.file("a.txt"));
        QVERIFY(compare.isEmpty());
    } else {
        QCOMPARE(compare.size(), 1);
        QCOMPARE(compare[0][0].toInt(), slot);
        QCOMPARE(compare[0][1].toString(), f.file("a.txt"));
        QVERIFY(open.isEmpty());
    }
    // The menu opens on a right click over the list.
    const QRect cell = f.table()->visualRect(f.table()->model()->index(0, 0));
    // Queued before the event is sent, so the check runs whether the menu holds up sendEvent in a
    // loop of its own or returns at once and leaves the timer to the wait below. Closing the menu
    // lets the test go on in either case.
    QTimer::singleShot(0, f.window.get(), [&f] {
        auto *menu = f.window->findChild<QMenu *>("RunsMenu");
        QVERIFY(menu && menu->isVisible());
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            f.table()->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(f.table()->viewport(), &event);
    // Gives the timer above its turn before the fixture is destroyed.
    QTest::qWait(20);
}

void TestRunsWindow::goneRunIsShownAndNotOpened()
{
    Fixture f;
    writeRun(f.file("a.txt"), kilometres(5, 240));
    f.open();
    // Deleted only after the first scan, so the library already knows the run when the file
    // disappears.
    QVERIFY(QFile::remove(f.file("a.txt")));
    // Setting the same folder again starts another scan, which finds the file missing. The run
    // keeps its row and is only marked.
    f.library->setFolder(f.dir.filePath("runs"));
    QTRY_COMPARE(f.cell(0, RunsModel::Name), QStringLiteral("a.txt (gone)"));
    QCOMPARE(f.table()->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
             "The file is not there any more: " + f.file("a.txt"));
    QSignalSpy open(f.window.get(), &RunsWindow::openRequested);
    QSignalSpy compare(f.window.get(), &RunsWindow::compareRequested);
    f.select("a.txt (gone)");
    f.window->contextMenu();
    QVERIFY(!f.window->RunsOpen->isEnabled());
    QVERIFY(!f.window->RunsCompare1->isEnabled());
    // Removing is still allowed, as it needs the library's entry and not the file.
    QVERIFY(f.window->RunsRemove->isEnabled());
    QTest::keyClick(f.table(), Qt::Key_Return);
    // QAction::trigger() does nothing on a disabled action, so this and the Enter before it must
    // leave both spies empty.
    f.window->RunsCompare1->trigger();
    QVERIFY(open.isEmpty());
    QVERIFY(compare.isEmpty());
}

void TestRunsWindow::showFolder()
{
    Fixture f;
    writeRun(f.file("2024/a.txt"), kilometres(5, 240));
    f.open();
    f.select("a.txt");
    f.window->contextMenu();
    QVERIFY(f.window->RunsShowFolder->isEnabled());
    f.window->RunsShowFolder->trigger();
    const auto started = f.platform.callsOf(Kind::StartProgram);
    QCOMPARE(started.size(), 1);
    // The folder the run itself lies in, not the runs folder above it.
    QCOMPARE(started[0].texts, QStringList({"xdg-open", f.file("2024")}));
    QVERIFY(f.platform.errors().isEmpty());
    // No file manager to start: said, nothing else happens.
    f.platform.programStarts.enqueue(false);
    f.window->RunsShowFolder->trigger();
    QCOMPARE(f.platform.errors(), QStringList {"Cannot show the folder " + f.file("2024") + "."});
}

void TestRunsWindow::removeFromLibrary()
{
    Fixture f;
    writeRun(f.file("a.txt"), kilometres(5, 240));
    writeRun(f.file("b.txt"), kilometres(3, 250));
    writeRun(f.file("c.txt"), kilometres(2, 260));
    f.open();
    f.table()->selectAll();
    // selectAll selects the cells of every column, so Rows is needed to take the whole row of
    // b.txt out again and not just its first cell.
    f.table()->selectionModel()->select(f.table()->model()->index(f.rowOf("b.txt"), 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // Counted in runs, not in cells: a.txt and c.txt.
    QCOMPARE(f.window->selectedPaths().size(), 2);
    f.window->contextMenu();
    f.window->RunsRemove->trigger();
    QCOMPARE(f.rows(), 1);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("b.txt"));
    // The files stay; a scan of the folder does not bring the runs back.
    QVERIFY(QFileInfo::exists(f.file("a.txt")));
    QVERIFY(QFileInfo::exists(f.file("c.txt")));
    f.library->setFolder(f.dir.filePath("runs"));
    f.waitIdle();
    // That something does not come back cannot be polled for, so a late update is given time to
    // show itself before the count.
    QTest::qWait(100);
    QCOMPARE(f.rows(), 1);
    // Delete on the list does the same.
    f.select("b.txt");
    QTest::keyClick(f.table(), Qt::Key_Delete);
    QCOMPARE(f.rows(), 0);
}

void TestRunsWindow::editDateAndUnit()
{
    Fixture f;
    // Five rows of 420 s and a bare 1.0: the file does not say of what, which is why the unit can
    // be corrected afterwards.
    writeRun(f.file("a.txt"), Splits(5, {420.0, 1.0}));
    f.open();
    // Rows of "1.00" read in metres: 5 m. They were miles.
    QCOMPARE(f.cell(0, RunsModel::Distance), QStringLiteral("0.01"));
    f.select("a.txt");
    f.window->contextMenu();
    QVERIFY(f.window->findChild<QAction *>("RunsUnit0")->isChecked());
    // RunsUnit0 was metres and RunsUnit3 is miles. The same rows are now 5 × 1.609 km = 8.05 km,
    // still listed in kilometres because the window's own unit has not changed.
    f.window->findChild<QAction *>("RunsUnit3")->trigger();
    QTRY_COMPARE(f.cell(0, RunsModel::Unit), QStringLiteral("mi"));
    QCOMPARE(f.cell(0, RunsModel::Distance), QStringLiteral("8.05"));
    QCOMPARE(f.library->runs()[0].unit, DistanceUnit::Miles);
    // Row 2 is the mile and column 3 the 1st place: one split of 420 s, 0:07:00. left(7) drops the
    // run's name and date behind the time. The bests follow the corrected unit.
    QCOMPARE(f.window->BestsTable->item(2, 3)->text().left(7), QStringLiteral("0:07:00"));

    // The date, edited in its cell (F2 on the list).
    f.select("a.txt");
    // select() made the name the current cell, yet the editor that opens is the one for the date.
    QTest::keyClick(f.table(), Qt::Key_F2);
    auto *edit = f.table()->findChild<QDateTimeEdit *>();
    QVERIFY(edit);
    const QDateTime when(QDate(2023, 9, 3), QTime(7, 45));
    edit->setDateTime(when);
    // Sent to the editor, where Return commits the date. On the table it would ask to open the
    // run.
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(f.library->runs()[0].date, when);
    QVERIFY(f.library->runs()[0].dateEdited);
    QTRY_COMPARE(f.cell(0, RunsModel::Date), QStringLiteral("9/3/2023 07:45"));
}

void TestRunsWindow::filterByTextAndDistance()
{
    Fixture f;
    writeRun(f.file("2023/tempo.txt"), kilometres(5, 240));
    writeRun(f.file("2024/long run.txt"), Splits(21, {330.0, 1004.64})); // 21.10 km
    writeRun(f.file("2024/intervals.txt"), kilometres(8, 270));
    f.open();
    RunsWindow &w = *f.window;
    QCOMPARE(w.RunsProgressChart->runsGraph()->dataCount(), 3);

    // Typed in capitals against a lower-case name: the filter ignores case.
    QTest::keyClicks(w.RunsFilterText, "TEMPO");
    QCOMPARE(f.rows(), 1);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("tempo.txt"));
    // Polled, while the list above is compared at once: the chart may follow the filter a little
    // later.
    QTRY_COMPARE(w.RunsProgressChart->runsGraph()->dataCount(), 1);
    QCOMPARE(w.RunsStatus->text().left(18), QStringLiteral("1 of 3 runs shown "));
    // The folder counts as well as the name.
    w.RunsFilterText->setText("2024");
    // Neither of these names holds "2024"; both runs match by their folder.
    QCOMPARE(f.rows(), 2);
    QTRY_COMPARE(w.RunsProgressChart->runsGraph()->dataCount(), 2);
    w.RunsFilterText->clear();
    QCOMPARE(f.rows(), 3);

    // 6 to 10 km: the 8 km only; the ends count as the list writes the distances.
    w.RunsMinDistance->setValue(6);
    w.RunsMaxDistance->setValue(10);
    QCOMPARE(f.rows(), 1);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("intervals.txt"));
    // Shortest and longest both 8 still finds the 8 km run, so both ends belong to the range.
    w.RunsMinDistance->setValue(8);
    w.RunsMaxDistance->setValue(8);
    QCOMPARE(f.rows(), 1);
    // The run is 21 × 1004.64 m = 21097.44 m, a little under 21.1 km. It passes because the filter
    // compares 21.10, the distance as listed.
    w.RunsMinDistance->setValue(21.1);
    w.RunsMaxDistance->setValue(0); // no longest
    QCOMPARE(f.rows(), 1);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("long run.txt"));
    QCOMPARE(w.RunsMaxDistance->text(), QStringLiteral("–"));
    QTRY_COMPARE(w.RunsProgressChart->runsGraph()->dataCount(), 1);
    // Its average pace, 330 s a split of 1004.64 m: 328.47 s a km.
    QVERIFY(std::abs(w.RunsProgressChart->runsGraph()->data()->at(0)->value - 330 / 1.00464)
            < 1e-6);
    // Filter and sort together.
    w.RunsMinDistance->setValue(0);
    w.RunsFilterText->setText("2024");
    // 270 s a kilometre comes before 328 s. Sorting must not bring back tempo.txt, which the text
    // filter leaves out.
    f.table()->sortByColumn(RunsModel::Pace, Qt::AscendingOrder);
    QCOMPARE(f.cell(0, RunsModel::Name), QStringLiteral("intervals.txt"));
    QCOMPARE(f.cell(1, RunsModel::Name), QStringLiteral("long run.txt"));
}

void TestRunsWindow::bestsAndPredictions()
{
    Fixture f;
    writeRun(f.file("fast five.txt"), kilometres(5, 240)); // 5 km in 20:00
    writeRun(f.file("ten.txt"), kilometres(10, 258)); // 10 km in 43:00
    const QDateTime day = kNow.addDays(-14);
    // The 5 km run is from 14 days ago and the 10 km run from 21, so the dates in the cells tell
    // the two apart.
    QVERIFY(setModified(f.file("fast five.txt"), day));
    QVERIFY(setModified(f.file("ten.txt"), day.addDays(-7)));
    f.open();
    QTableWidget &bests = *f.window->BestsTable;
    QStringList headers;
    for (int c = 0; c < bests.columnCount(); ++c)
        headers << bests.horizontalHeaderItem(c)->text();
    QCOMPARE(headers,
             QStringList({"Distance", "Predicted", "Predicted from", "1st", "2nd", "3rd"}));
    QStringList distances;
    for (int r = 0; r < bests.rowCount(); ++r)
        distances << bests.item(r, 0)->text();
    QCOMPARE(
            distances,
            QStringList({"400 m", "1 km", "1 mile", "5 km", "10 km", "Half marathon", "Marathon"}));
    const QString fiveDay = day.date().toString("M/d/yyyy");
    const QString tenDay = day.addDays(-7).date().toString("M/d/yyyy");
    QCOMPARE(bests.item(3, 3)->text(), "0:20:00 (fast five.txt, " + fiveDay + ")");
    // Second place goes to the best 5 km within the longer run: 5 × 258 s = 1290 s, 0:21:30.
    QCOMPARE(bests.item(3, 4)->text(), "0:21:30 (ten.txt, " + tenDay + ")");
    // Empty although ten.txt holds several stretches of 5 km: a run takes one place for each
    // distance.
    QCOMPARE(bests.item(3, 5)->text(), QString());
    QCOMPARE(bests.item(1, 3)->text(), "0:04:00 (fast five.txt, " + fiveDay + ")");
    // With splits of 1000 m no 400 m was timed, and no time is made up for it from part of a
    // split.
    QCOMPARE(bests.item(0, 3)->text(), QString());
    // 1200 × 2^1.06 = 2501.9 s, faster than the 43:00 run.
    QCOMPARE(bests.item(4, 1)->text(), QStringLiteral("0:41:42"));
    // The source named is the run that gives the fastest prediction, here not the one over the
    // distance itself.
    QCOMPARE(bests.item(4, 2)->text(), "5 km in 0:20:00, " + fiveDay);
    // 1200 × (42195 / 5000)^1.06 = 11509.3 s.
    QCOMPARE(bests.item(6, 1)->text(), QStringLiteral("3:11:49"));
    // A best opens its run.
    QSignalSpy open(f.window.get(), &RunsWindow::openRequested);
    // Sent by hand, as the view does it when a cell is activated. Row 4, column 3 is the 1st place
    // over 10 km, so ten.txt must be the run asked for.
    emit bests.activated(bests.model()->index(4, 3));
    QCOMPARE(open.size(), 1);
    QCOMPARE(open[0][0].toString(), f.file("ten.txt"));
    // The runs that hold a best are marked on the chart.
    QCOMPARE(f.window->RunsProgressChart->bestsGraph()->dataCount(), 2);
}

void TestRunsWindow::progressOfTheScan()
{
    Fixture f;
    // Enough files for the scan to report its progress while it runs. Their split times go round
    // from 250 to 258 s.
    for (int i = 0; i < 400; ++i)
        writeRun(f.file(QString("%1.txt").arg(i)), kilometres(3, 250 + i % 9));
    // Not f.open(): the window has to be there before the library starts, or the scan would be
    // over before the bar could show it.
    f.library = std::make_unique<RunLibrary>(RunLibrary::Options {
            f.dir.filePath("runs.sqlite"), f.rs, DistanceUnit::Meter, f.lookup});
    f.window = std::make_unique<RunsWindow>(*f.library, f.platform, f.rs, f.lookup);
    f.window->show();
    QSignalSpy seen(f.library.get(), &RunLibrary::scanProgress);
    bool shownDuring = false;
    // Slots run in the order they were connected, so this one is added after the window is built.
    // The flag stays true once set, because the bar is hidden again by the time it is checked.
    connect(f.library.get(), &RunLibrary::scanProgress, f.window.get(),
            [&] { shownDuring = shownDuring || f.window->RunsProgress->isVisible(); });
    f.library->start(f.dir.filePath("runs"));
    f.waitIdle();
    QTRY_COMPARE(f.rows(), 400);
    QVERIFY(shownDuring);
    QVERIFY(!f.window->RunsProgress->isVisible());
    // The hidden bar keeps its last numbers, so the end of the scan can still be read from it.
    QCOMPARE(f.window->RunsProgress->maximum(), 400);
    QCOMPARE(f.window->RunsProgress->value(), 400);
    QCOMPARE(f.window->RunsProgress->format(), QStringLiteral("Reading runs: 400 of 400"));
}

void TestRunsWindow::miles()
{
    Fixture f;
    writeRun(f.file("a.txt"), kilometres(10, 300));
    f.open();
    // Entered as 5 km while the window still shows kilometres; the change of unit on the next line
    // has to convert it.
    f.window->RunsMinDistance->setValue(5);
    f.window->setDistanceUnit(DistanceUnit::Miles);
    QCOMPARE(f.table()->model()->headerData(RunsModel::Distance, Qt::Horizontal).toString(),
             QStringLiteral("Distance (mi)"));
    QCOMPARE(f.table()->model()->headerData(RunsModel::Speed, Qt::Horizontal).toString(),
             QStringLiteral("Speed (mph)"));
    // 10 km is 6.22 miles of 1.609 km, 300 s a km 482.7 s a mile, 12 km/h 7.46 mph.
    QCOMPARE(f.cell(0, RunsModel::Distance), QStringLiteral("6.22"));
    QCOMPARE(f.cell(0, RunsModel::Pace), QStringLiteral("0:08:03"));
    QCOMPARE(f.cell(0, RunsModel::Speed), QStringLiteral("7.46"));
    // The range keeps its distances: 5 km is 3.11 mi.
    QCOMPARE(f.window->RunsMinDistance->value(), 3.11);
    QCOMPARE(f.rows(), 1);
    // Yards show the list in miles too, as yards would make the figures of a whole run too large
    // to read at a glance.
    f.window->setDistanceUnit(DistanceUnit::Yards);
    QCOMPARE(f.cell(0, RunsModel::Distance), QStringLiteral("6.22"));
    // Worked out anew from the stored distance: turning the shown 6.22 mi back would give 10.01.
    f.window->setDistanceUnit(DistanceUnit::Kilometer);
    QCOMPARE(f.cell(0, RunsModel::Distance), QStringLiteral("10.00"));
}

void TestRunsWindow::danish()
{
    Fixture f(i18n::Danish);
    writeRun(f.file("a.txt"), kilometres(5, 240));
    f.open();
    QCOMPARE(f.window->windowTitle(), QString::fromUtf8("Løb"));
    QCOMPARE(f.table()->model()->headerData(RunsModel::Speed, Qt::Horizontal).toString(),
             QStringLiteral("Hastighed (km/t)"));
    QCOMPARE(f.menuTexts(),
             QStringList({QString::fromUtf8("Å&bn"), "Sammenlign #&1", "Sammenlign #&2",
                          "Vis &mappe", "Ret &dato", "&Registreret i", "&Fjern fra biblioteket"}));
    QCOMPARE(f.window->BestsTable->item(5, 0)->text(), QStringLiteral("Halvmaraton"));
    QCOMPARE(f.window->BestsTable->horizontalHeaderItem(1)->text(), QStringLiteral("Forudsagt"));
    QCOMPARE(f.window->RunsStatus->text(),
             QString::fromUtf8("1 af 1 løb vist    Mappe med løb: ") + f.dir.filePath("runs"));
    // Without a folder the runs already in the library stay listed, and the status line tells
    // where to choose one.
    f.window->setFolder(QString());
    QCOMPARE(f.window->RunsStatus->text(),
             QString::fromUtf8("1 af 1 løb vist    Ingen mappe med løb valgt: Indstillinger → "
                               "Mappe med løb…"));
    // The captions of the main window's two items, by their object names.
    const i18n::TranslationTables tables = i18n::Translator().tables();
    QStringList rows;
    for (const i18n::TableRow &row : tables.captions.rows)
        if (row.key.startsWith("Runs"))
            rows << row.key + "=" + row.cells.join("|");
    QCOMPARE(rows,
             QStringList({QString::fromUtf8("Runs1=&Løb…|&Runs…"),
                          QString::fromUtf8("Runsfolder1=&Mappe med løb…|Runs &folder…")}));
}

void TestRunsWindow::libraryThatCannotBeOpened()
{
    Fixture f;
    // Where the database should go is a file.
    QFile blocker(f.dir.filePath("data"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.library = std::make_unique<RunLibrary>(RunLibrary::Options {
            f.dir.filePath("data/runs.sqlite"), f.rs, DistanceUnit::Meter, f.lookup});
    f.library->start(f.dir.filePath("runs"));
    // Built after the library has failed to start, so the window must take the error from the
    // library's state and not only from a signal it missed. Declared after the fixture, it is
    // destroyed before the library.
    RunsWindow w(*f.library, f.platform, f.rs, f.lookup);
    QCOMPARE(w.RunsTable->model()->rowCount(), 0);
    // Only the beginning is compared; the reason after the colon is left open.
    QVERIFY2(w.RunsStatus->text().contains("The runs library " + f.dir.filePath("data/runs.sqlite")
                                           + " cannot be opened: "),
             qPrintable(w.RunsStatus->text()));
    // The failure is told in the status line alone, with no message box.
    QVERIFY(f.platform.calls.isEmpty());
}

void TestRunsWindow::runsFolderSetting()
{
    QTemporaryDir dir;
    // Kept in the user's settings file (in the test's own home), in a group of its own, and
    // none by default.
    QSettingsBackend backend;
    RunsFolder setting(backend);
    QCOMPARE(setting.folder(), QString());
    // The path is tidied before it is stored: runs/../runs comes back as runs.
    QVERIFY(setting.setFolder(dir.filePath("runs/../runs")));
    QCOMPARE(setting.folder(), dir.filePath("runs"));
    // A second reader on the file itself, to see what was really written and that no other group
    // came with it.
    QSettings file(QSettingsBackend::userFile("norvexa", "split"), QSettings::IniFormat);
    QCOMPARE(file.childGroups(), QStringList {"Library"});
    QCOMPARE(file.value("Library/Folder").toString(), dir.filePath("runs"));
    QVERIFY(setting.setFolder(QString()));
    // A new RunsFolder over the same backend, so the answer comes from what is stored and not from
    // anything the first one might remember.
    QCOMPARE(RunsFolder(backend).folder(), QString());
    // In memory, as the window's tests keep settings.
    FakeSettings fake;
    QVERIFY(RunsFolder(fake).setFolder("/home/runner/runs"));
    QCOMPARE(fake.keys.value(RunsFolder::keyPath()).value("Folder").toString(),
             QStringLiteral("/home/runner/runs"));
    // The folder is still stored, but settings that cannot be opened read as no folder chosen.
    fake.openFails = true;
    QCOMPARE(RunsFolder(fake).folder(), QString());
}

// The gaps grow from 40 minutes to a year, so the axis has to change how finely it writes its
// dates. Four runs 40 minutes apart span two hours, six runs 365 days apart five years.
void TestRunsWindow::chartDatesToldApart_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<qint64>("secondsApart");
    // A single run spans no time at all, yet the axis must still show at least two different
    // labels. The qint64 is spelled out because Qt Test wants the exact type of the column.
    QTest::newRow("one run") << 1 << qint64(0);
    QTest::newRow("one morning") << 4 << qint64(40 * 60);
    QTest::newRow("one day") << 3 << qint64(8 * 3600);
    QTest::newRow("a week") << 4 << qint64(2 * 86400);
    QTest::newRow("a month") << 6 << qint64(6 * 86400);
    QTest::newRow("a year") << 12 << qint64(30 * 86400);
    QTest::newRow("five years") << 6 << qint64(365 * 86400);
}

void TestRunsWindow::chartDatesToldApart()
{
    // However close together the runs lie, no two ticks of the date axis read the same.
    QFETCH(int, runs);
    QFETCH(qint64, secondsApart);
    RunsChart chart(i18n::lookupIn(i18n::English));
    // The chart is never shown, so nothing else would give it a size to lay its axis out in.
    chart.resize(chart.sizeHint());
    std::vector<RunsChart::Point> points;
    // A fixed date, so the labels do not depend on the day the test is run.
    const QDateTime first(QDate(2026, 3, 1), QTime(7, 30));
    for (int i = 0; i < runs; ++i)
        points.push_back({first.addSecs(i * secondsApart), 300.0 + i});
    chart.show(points, {}, "km");
    // The axis makes its ticks and labels while it is drawn, so they can be read only after this.
    chart.replot();
    const QVector<QString> labels = chart.xAxis->tickVectorLabels();
    QVERIFY2(labels.size() >= 2, qPrintable(QString::number(labels.size())));
    // A set keeps equal labels once, so it is smaller than the list as soon as two ticks read the
    // same.
    const QSet<QString> distinct(labels.begin(), labels.end());
    QVERIFY2(distinct.size() == labels.size(),
             qPrintable(QStringList(labels.toList()).join(" | ")));
    for (const QString &label : labels)
        QVERIFY(!label.isEmpty());
}

// Makes the QApplication that the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRunsWindow)
#include "tst_runswindow.moc"
