// "Import from watch…" offscreen over two watches made in a temporary folder and found through
// STRIDEMARK_WATCH_ROOTS: the activities newest first with their start, sport, distance,
// duration and file, the files that cannot be read greyed with their reason, the choice by
// Enter, double-click or OK, Escape and Cancel, and both languages.
#include "i18n/lookup.h"
#include "import/importfixtures.h"
#include "import/watchfile.h"
#include "import/watchfinder.h"
#include "report/reportformats.h"
#include "scopedvariable.h"
#include "shell/watchactivities.h"
#include "specialfiles.h"
#include "split/usererror.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace importfixtures;

namespace {

// A FIT file of one session: its start (FIT seconds), sport, timer time and distance.
QByteArray fitSession(std::uint32_t start, int sport, double seconds, double metres)
{
    // The fields in the definition and the values in the data follow the same order, so a change
    // to one needs the same change to the other: end, start, sport, time in milliseconds, distance
    // in centimetres. A run of 3000 s and 10000 m is stored as 3000000 and 1000000.
    FitWriter w;
    w.define(0, 18,
             {{253, 4, kUint32}, {2, 4, kUint32}, {5, 1, kEnum}, {8, 4, kUint32}, {9, 4, kUint32}});
    w.data(0,
           {std::uint64_t(start + seconds), start, std::uint64_t(sport),
            std::uint64_t(seconds * 1000), std::uint64_t(metres * 100)});
    return w.file();
}

// FIT counts its seconds from 1989-12-31 00:00 UTC, which is Unix second 631065600. An earlier
// time would give a negative difference, which the unsigned result cannot hold.
std::uint32_t fitSeconds(const QDateTime &utc)
{
    return std::uint32_t(utc.toSecsSinceEpoch() - 631065600);
}

// These starts are tied to the files written below: the ride to the Id in ride.tcx, the hike to
// the first point of track.GPX, the laps to the copied laps-only.fit. Only the morning run is
// computed from its constant, so changing another means changing its file too.
const QDateTime kRide(QDate(2024, 5, 13), QTime(17, 0), Qt::UTC);
const QDateTime kMorning(QDate(2024, 5, 14), QTime(6, 0), Qt::UTC);
const QDateTime kHike(QDate(2024, 5, 15), QTime(5, 0), Qt::UTC);
const QDateTime kLapsOnly(QDate(2024, 5, 12), QTime(7, 30), Qt::UTC);

// True only when every byte was accepted. The folder must already exist, as opening a file does
// not create it.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Two watches: a volume with its folders in capitals and one in other cases, an MTP device as
// gvfs mounts it. Their activities, newest first, are the hike, the morning run, the ride and
// the laps of laps-only.fit; a cut-short FIT file and a FIFO cannot be read.
struct Watches
{
    Watches()
    {
        const QString volume = dir.filePath(QStringLiteral("media/FR955"));
        const QString mtp =
                dir.filePath(QStringLiteral("gvfs/mtp:host=091e_4f42_0000c5d3/Internal storage"));
        first = volume + QStringLiteral("/GARMIN/Activity");
        second = mtp + QStringLiteral("/Garmin/ACTIVITY");
        // The chain stops at the first step that fails and leaves ok false, which is why the tests
        // check it before they use the folders. The folders come first, since the files are
        // written into them. notes.txt is there to be passed over, and the capitals in track.GPX
        // test that the extension is matched in any case.
        ok = QDir().mkpath(first) && QDir().mkpath(second)
                && write(first + QStringLiteral("/morning.fit"),
                         fitSession(fitSeconds(kMorning), 1, 3000, 10000))
                && QFile::copy(watchPath(QStringLiteral("laps-only.fit")),
                               first + QStringLiteral("/laps-only.fit"))
                && QFile::copy(watchPath(QStringLiteral("truncated.fit")),
                               first + QStringLiteral("/truncated.fit"))
                && !specialfiles::fifo(first + QStringLiteral("/pipe.fit")).path.isEmpty()
                && write(first + QStringLiteral("/notes.txt"), "not an activity")
                && write(second + QStringLiteral("/ride.tcx"),
                         "<TrainingCenterDatabase><Activities><Activity Sport=\"Biking\">"
                         "<Id>2024-05-13T17:00:00Z</Id>"
                         "<Lap><TotalTimeSeconds>1800</TotalTimeSeconds>"
                         "<DistanceMeters>15000</DistanceMeters></Lap>"
                         "</Activity></Activities></TrainingCenterDatabase>")
                && write(second + QStringLiteral("/track.GPX"),
                         "<gpx><trk><type>hiking</type><trkseg>"
                         "<trkpt lat=\"55\" lon=\"12\"><time>2024-05-15T05:00:00Z</time></trkpt>"
                         "<trkpt lat=\"55.009\" lon=\"12\"><time>2024-05-15T05:20:00Z</time>"
                         "</trkpt></trkseg></trk></gpx>");
        // The roots are the parents of the mounted watches, so the finder has to look inside them.
        // The colon separates the roots; the colon in the MTP folder's name does no harm, because
        // that folder is not itself in the list.
        roots = (dir.filePath(QStringLiteral("media")) + QLatin1Char(':')
                 + dir.filePath(QStringLiteral("gvfs")))
                        .toLocal8Bit();
    }

    // The folder is deleted with this object, so a Watches has to outlive the Fixture that reads
    // from it.
    QTemporaryDir dir;
    QString first;
    QString second;
    QByteArray roots;
    bool ok = false;
};

// The dialog over the watches found through the environment, shown and listed.
struct Fixture
{
    // The variable must be set before roots() reads it. unitsPerKm sets the unit of the distance
    // column: 1 shows kilometres and 1000 metres.
    explicit Fixture(const Watches &watches, int language = i18n::English, double unitsPerKm = 1)
    {
        qputenv(watchfinder::kRootsVariable, watches.roots);
        folders = watchfinder::activityFolders(watchfinder::roots());
        dialog = std::make_unique<WatchActivities>(folders, rs, i18n::lookupIn(language),
                                                   unitsPerKm);
        dialog->show();
    }
    // Clears the variable, so that a later test does not search folders that are gone.
    ~Fixture() { qunsetenv(watchfinder::kRootsVariable); }

    QString cell(int row, int column) const
    {
        const QAbstractItemModel *model = dialog->WatchActivityList->model();
        return model->data(model->index(row, column)).toString();
    }
    QStringList fileColumn() const
    {
        QStringList names;
        for (int row = 0; row < dialog->WatchActivityList->model()->rowCount(); ++row)
            names << cell(row, 4);
        return names;
    }
    // The point is in the viewport's coordinates, so clicks must be sent to the viewport and not
    // to the view.
    QPoint centreOf(int row) const
    {
        const QAbstractItemModel *model = dialog->WatchActivityList->model();
        return dialog->WatchActivityList->visualRect(model->index(row, 4)).center();
    }

    // Declared before the dialog, so it is built first and destroyed last. The comma is why the
    // expected distances read "1,00".
    RegionalSettings rs = RegionalSettings::withComma();
    QStringList folders;
    std::unique_ptr<WatchActivities> dialog;
};

// The list shows local time, so the expected text is converted in the same way, and the tests hold
// in whatever time zone they run.
QString shownStart(const QDateTime &utc, const RegionalSettings &rs)
{
    const QDateTime local = utc.toLocalTime();
    return reportformats::shortDate(local.date(), rs) + QLatin1Char(' ')
            + reportformats::longTime(local.time(), rs);
}

} // namespace

// The slots keep nothing in the class: each builds its own folders and dialog, so they can run
// alone or in another order.
class TestWatchActivities : public QObject
{
    Q_OBJECT

private slots:
    void partsByName();
    void newestFirst();
    void unreadableFilesGreyedWithTheirReason();
    void choose_data();
    void choose();
    void greyedRowsCannotBeChosen();
    void escapeAndCancelChooseNothing_data();
    void escapeAndCancelChooseNothing();
    void closedWhileReading();
    void aWatchWithoutActivities();
    void noWatchFound();
    void danish();
};

void TestWatchActivities::partsByName()
{
    Watches w;
    QVERIFY(w.ok);
    Fixture f(w);
    WatchActivities &d = *f.dialog;
    QCOMPARE(d.objectName(), QStringLiteral("WatchActivities"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Import from watch"));
    // The parts are reached both by object name and by member, and both ways must give the same
    // widget.
    QCOMPARE(d.findChild<QTreeView *>(QStringLiteral("WatchActivityList")), d.WatchActivityList);
    QCOMPARE(d.findChild<QDialogButtonBox *>(QStringLiteral("WatchButtons")), d.WatchButtons);
    QCOMPARE(d.WatchButtons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QStringList headers;
    const QAbstractItemModel *model = d.WatchActivityList->model();
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers,
             QStringList({QStringLiteral("Start"), QStringLiteral("Sport"),
                          QStringLiteral("Distance (km)"), QStringLiteral("Duration"),
                          QStringLiteral("File")}));
    // The headers above are there before any file is read; this waits until the reading has ended
    // before the folders are removed.
    QTRY_VERIFY(d.isListed());
}

void TestWatchActivities::newestFirst()
{
    Watches w;
    QVERIFY(w.ok);
    // This fixture lives only for the one statement and clears the variable as it goes. It has to
    // come before f, which sets the variable again. Two folders found means that both spellings,
    // GARMIN/Activity and Garmin/ACTIVITY, are recognised.
    QCOMPARE(qsizetype(Fixture(w).folders.size()), 2);
    Fixture f(w, i18n::English, 1);
    // The reading finishes only once events are processed, so a spy attached after show() still
    // sees the signal, and it must see it exactly once.
    QSignalSpy listed(f.dialog.get(), &WatchActivities::listed);
    QTRY_VERIFY(f.dialog->isListed());
    QCOMPARE(listed.count(), 1);
    // The four readable files run from the latest start to the earliest, mixing both watches; the
    // two unreadable ones come after them, whatever their age.
    QCOMPARE(f.fileColumn(),
             QStringList({QStringLiteral("track.GPX"), QStringLiteral("morning.fit"),
                          QStringLiteral("ride.tcx"), QStringLiteral("laps-only.fit"),
                          QStringLiteral("pipe.fit"), QStringLiteral("truncated.fit")}));
    const auto row = [&f](int r) {
        return QStringList {f.cell(r, 0), f.cell(r, 1), f.cell(r, 2), f.cell(r, 3)};
    };
    // The hike's way: 0.009 degrees along a meridian.
    QCOMPARE(row(0),
             QStringList({shownStart(kHike, f.rs), QStringLiteral("Hiking"), QStringLiteral("1,00"),
                          QStringLiteral("0:20:00")}));
    // 3000 s are 50 minutes and 10000 m are 10,00 km, as given to fitSession().
    QCOMPARE(row(1),
             QStringList({shownStart(kMorning, f.rs), QStringLiteral("Running"),
                          QStringLiteral("10,00"), QStringLiteral("0:50:00")}));
    QCOMPARE(row(2),
             QStringList({shownStart(kRide, f.rs), QStringLiteral("Cycling"),
                          QStringLiteral("15,00"), QStringLiteral("0:30:00")}));
    // The SDK's session: 1343.208 s and 4513.08 m.
    QCOMPARE(row(3),
             QStringList({shownStart(kLapsOnly, f.rs), QStringLiteral("Running"),
                          QStringLiteral("4,51"), QStringLiteral("0:22:23")}));
    // Only the readable activities are counted, not the six rows.
    QCOMPARE(f.dialog->WatchStatus->text(), QStringLiteral("Activities: 4"));
    // The newest is chosen until another is.
    QCOMPARE(f.dialog->WatchActivityList->currentIndex().row(), 0);
    QVERIFY(f.dialog->WatchButtons->button(QDialogButtonBox::Ok)->isEnabled());
}

void TestWatchActivities::unreadableFilesGreyedWithTheirReason()
{
    Watches w;
    QVERIFY(w.ok);
    Fixture f(w);
    // Opening a FIFO for reading can wait for a writer, so getting past this line also shows that
    // pipe.fit does not hold up the listing.
    QTRY_VERIFY(f.dialog->isListed());
    const QAbstractItemModel *model = f.dialog->WatchActivityList->model();
    QString truncated;
    try {
        // The expected reason is taken from the reader itself. If it did not throw, the text would
        // stay empty and the comparison below would fail.
        watchfile::read(w.first + QStringLiteral("/truncated.fit"), 1000, english());
    } catch (const UserError &error) {
        truncated = error.text();
    }
    QCOMPARE(truncated,
             QStringLiteral("'truncated.fit' is not a watch file Stridemark can "
                            "read: the file is cut short"));
    // In the order of the rows: row 4 is pipe.fit and row 5 truncated.fit, hence the index row -
    // 4.
    const QStringList reasons {
            QStringLiteral("Cannot open file ") + w.first + QStringLiteral("/pipe.fit"), truncated};
    for (int row = 4; row < 6; ++row) {
        const QModelIndex index = model->index(row, 0);
        QVERIFY(!(index.flags() & Qt::ItemIsEnabled));
        QVERIFY(!(index.flags() & Qt::ItemIsSelectable));
        QCOMPARE(index.data().toString(), reasons[row - 4]);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), reasons[row - 4]);
        // The reason stands in column 0 and is drawn across the whole row. The model still holds
        // the file name in column 4, which is how newestFirst() can read it.
        QVERIFY(f.dialog->WatchActivityList->isFirstColumnSpanned(row, QModelIndex()));
    }
    for (int row = 0; row < 4; ++row) {
        QVERIFY(model->index(row, 0).flags() & Qt::ItemIsEnabled);
        QVERIFY(!f.dialog->WatchActivityList->isFirstColumnSpanned(row, QModelIndex()));
    }
}

void TestWatchActivities::choose_data()
{
    // The texts in "how" are matched one by one in choose(), where the last case is a plain else.
    // A new row without a branch of its own would therefore run as "click fourth, OK".
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("file");
    QTest::newRow("Enter: the newest") << "Enter"
                                       << "track.GPX";
    QTest::newRow("Enter on the keypad after Down") << "Down, keypad Enter"
                                                    << "morning.fit";
    QTest::newRow("double-click") << "double-click third"
                                  << "ride.tcx";
    QTest::newRow("OK") << "OK"
                        << "track.GPX";
    QTest::newRow("a click, then OK") << "click fourth, OK"
                                      << "laps-only.fit";
}

void TestWatchActivities::choose()
{
    QFETCH(QString, how);
    QFETCH(QString, file);
    Watches w;
    QVERIFY(w.ok);
    Fixture f(w);
    QTRY_VERIFY(f.dialog->isListed());
    QTreeView *list = f.dialog->WatchActivityList;
    list->setFocus();
    // The spy must exist before the action, because the dialog accepts while the key or click is
    // being handled.
    QSignalSpy accepted(f.dialog.get(), &QDialog::accepted);
    if (how == QLatin1String("Enter")) {
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == QLatin1String("Down, keypad Enter")) {
        // The newest, row 0, is current from the start, so one Down reaches row 1, morning.fit.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (how == QLatin1String("double-click third")) {
        // As a mouse gives it: a click, then the second press as a double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, f.centreOf(2));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, f.centreOf(2));
    } else if (how == QLatin1String("OK")) {
        f.dialog->WatchButtons->button(QDialogButtonBox::Ok)->click();
    } else {
        // Rows count from 0, so row 3 is the fourth, laps-only.fit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, f.centreOf(3));
        f.dialog->WatchButtons->button(QDialogButtonBox::Ok)->click();
    }
    // Exactly one acceptance: the click before a double-click must not accept by itself, nor may
    // Enter be handled by both the list and the OK button.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog->isVisible());
    const QString inFirst = w.first + QLatin1Char('/') + file;
    // The data names only the file, so the path is looked for on the first watch and otherwise
    // taken to be on the second. This works because no name occurs on both.
    QCOMPARE(f.dialog->chosenPath(),
             QFile::exists(inFirst) ? inFirst : w.second + QLatin1Char('/') + file);
}

void TestWatchActivities::greyedRowsCannotBeChosen()
{
    Watches w;
    QVERIFY(w.ok);
    Fixture f(w);
    QTRY_VERIFY(f.dialog->isListed());
    QTreeView *list = f.dialog->WatchActivityList;
    // A double-click on the file that cannot be read leaves the dialog open, the newest chosen.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, f.centreOf(5));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, f.centreOf(5));
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialog->chosenPath().isEmpty());
    // A greyed row cannot become current, so the click leaves the choice where it was.
    QCOMPARE(list->currentIndex().row(), 0);
    // The keys stop at the last file that can be read.
    list->setFocus();
    // Three presses lead from row 0 to row 3; the other three find only greyed rows below and must
    // not move on.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 3);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentIndex().row(), 3);
}

void TestWatchActivities::escapeAndCancelChooseNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Cancel") << false;
}

void TestWatchActivities::escapeAndCancelChooseNothing()
{
    QFETCH(bool, escape);
    Watches w;
    QVERIFY(w.ok);
    Fixture f(w);
    QTRY_VERIFY(f.dialog->isListed());
    QSignalSpy rejected(f.dialog.get(), &QDialog::rejected);
    f.dialog->WatchActivityList->setFocus();
    if (escape)
        QTest::keyClick(f.dialog->WatchActivityList, Qt::Key_Escape);
    else
        f.dialog->WatchButtons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    // The newest row was current all along, yet its path must not be reported as chosen unless the
    // dialog is accepted.
    QVERIFY(f.dialog->chosenPath().isEmpty());
}

void TestWatchActivities::closedWhileReading()
{
    // A watch of many files, the dialog cancelled at once: the reading stops, nothing more is
    // listed, and the dialog goes without waiting for the rest.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("w/GARMIN/Activity"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray run = readAll(watchPath(QStringLiteral("records-only.fit")));
    // The number is padded to four digits, so the files run from 0000.fit to 0399.fit, each with
    // the same content.
    for (int i = 0; i < 400; ++i)
        QVERIFY(write(folder + QStringLiteral("/%1.fit").arg(i, 4, 10, QLatin1Char('0')), run));
    RegionalSettings rs = RegionalSettings::withPoint();
    auto dialog = std::make_unique<WatchActivities>(QStringList {folder}, rs,
                                                    i18n::lookupIn(i18n::English), 1000);
    dialog->show();
    dialog->reject();
    // Whatever was listed by now is the reference; the test does not assume that it is nothing.
    const int rows = dialog->WatchActivityList->model()->rowCount();
    // Runs the event loop, so that results still on their way would arrive and change the row
    // count.
    QTest::qWait(200);
    QCOMPARE(dialog->WatchActivityList->model()->rowCount(), rows);
    // A reading that was broken off does not count as finished, even after the wait.
    QVERIFY(!dialog->isListed());
    // Destroying the dialog is a step of the test: it happens here, while the folder and its files
    // still exist.
    dialog.reset();
}

void TestWatchActivities::aWatchWithoutActivities()
{
    Watches w;
    QVERIFY(w.ok);
    QTemporaryDir empty;
    QVERIFY(QDir().mkpath(empty.filePath(QStringLiteral("stick/GARMIN/Activity"))));
    // The variable is needed only while the folders are searched. The result is computed before
    // the guard goes out of scope, and the dialog then works from the list alone.
    const QStringList folders = [&empty] {
        const ScopedVariable roots(watchfinder::kRootsVariable, empty.path().toLocal8Bit());
        return watchfinder::activityFolders(watchfinder::roots());
    }();
    // An empty Activity folder is enough to count as a watch; without one, as in noWatchFound(),
    // there is none.
    QCOMPARE(qsizetype(folders.size()), 1);
    RegionalSettings rs = RegionalSettings::withPoint();
    WatchActivities dialog(folders, rs, i18n::lookupIn(i18n::English), 1000);
    dialog.show();
    QTRY_VERIFY(dialog.isListed());
    QCOMPARE(dialog.WatchActivityList->model()->rowCount(), 0);
    QCOMPARE(dialog.WatchStatus->text(), QStringLiteral("No activities on the watch"));
    QVERIFY(!dialog.WatchButtons->button(QDialogButtonBox::Ok)->isEnabled());
    // Enter chooses nothing and leaves the dialog open.
    QTest::keyClick(dialog.WatchActivityList, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
}

void TestWatchActivities::noWatchFound()
{
    // Roots that hold no watch: the message names them.
    QTemporaryDir dir;
    // A GARMIN folder that holds only Courses does not make a watch.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("stick/GARMIN/Courses"))));
    // The second root does not exist and has a space in its name. It must still appear whole in
    // the message, since only the colon separates roots.
    const QByteArray roots = (dir.path() + QStringLiteral(":/nowhere/at all")).toLocal8Bit();
    const QStringList searched = [&roots] {
        const ScopedVariable variable(watchfinder::kRootsVariable, roots);
        return watchfinder::roots();
    }();
    QVERIFY(watchfinder::activityFolders(searched).isEmpty());
    QCOMPARE(watchfinder::noWatchText(searched, i18n::lookupIn(i18n::English)),
             QStringLiteral("No watch found: no GARMIN/Activity folder in %1, /nowhere/at all or "
                            "in the folders within them")
                     .arg(dir.path()));
}

void TestWatchActivities::danish()
{
    Watches w;
    QVERIFY(w.ok);
    // With 1000 units to the kilometre the header reads (m), and the 10 km run becomes 10000,00,
    // with no separator for the thousands.
    Fixture f(w, i18n::Danish, 1000);
    QTRY_VERIFY(f.dialog->isListed());
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Importér fra ur"));
    const QAbstractItemModel *model = f.dialog->WatchActivityList->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers,
             QStringList({QStringLiteral("Start"), QStringLiteral("Sport"),
                          QStringLiteral("Distance (m)"), QStringLiteral("Varighed"),
                          QStringLiteral("Fil")}));
    QCOMPARE(f.cell(0, 1), QStringLiteral("Vandring"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("Løb"));
    QCOMPARE(f.cell(1, 2), QStringLiteral("10000,00"));
    QCOMPARE(f.cell(2, 1), QStringLiteral("Cykling"));
    // Row 5 is truncated.fit. Its reason is translated as well, while the file name stays as it
    // is.
    QCOMPARE(f.cell(5, 0),
             QStringLiteral("'truncated.fit' er ikke en urfil, som Stridemark kan læse: filen "
                            "slutter for tidligt"));
    QCOMPARE(f.dialog->WatchStatus->text(), QStringLiteral("Aktiviteter: 4"));
}

QTEST_MAIN(TestWatchActivities)
#include "tst_watchactivities.moc"
