// Files → Recent files: the list on its own over a scripted and a real settings store, and in the
// window: what goes on it, picking an entry, and an entry whose file has gone.

#include "settingsread.h"
#include "windowfixture.h"

#include "shell/qsettingsbackend.h"
#include "shell/recentfiles.h"
#include "shell/settingsstore.h"
#include "split/linestore.h"
#include "split/splitfile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

namespace {

// The nine tab-separated fields of a first split: its number, then the same four values twice,
// because split and total still agree after one row. 1000 m in 5:00 is 12 km/h. Tests compare
// opened tables with this text as it stands, so it must keep the form the table holds.
const QString kRow =
        QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00");

// The items of a menu as the user sees them.
QStringList menuCaptions(const QMenu &menu)
{
    // Texts are taken raw, with the mnemonic marker in them: the first entry reads "&1 kept.txt",
    // and a real ampersand in a name shows up doubled.
    QStringList texts;
    for (const QAction *item : menu.actions())
        texts << item->text();
    return texts;
}

// The Files menu as it opens, with Recent files filled.
void openFilesMenu(WindowControls &f)
{
    // The signal is emitted by hand because no menu is popped up here. Call this again after a
    // change to the list and before reading captions or picking an entry.
    emit f.Filer1->aboutToShow();
}

// Entries are found by object name and n counts from 1, the newest. findChild gives null when
// there is no such place, and the callers use the result unchecked, so the menu must have been
// filled with at least n files.
QAction *recentItem(WindowControls &f, int n)
{
    return f.Recentfiles1->findChild<QAction *>(QStringLiteral("RecentFile%1").arg(n));
}

} // namespace

// The first group of tests drives RecentFiles directly, over FakeSettings or a real
// QSettingsBackend; the second works through the window's menus. QtTest calls init() and cleanup()
// around every test and every data row, so no row sees files or settings left by another.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newestFirstFiveAtMost_data();
    void newestFirstFiveAtMost();
    void removeTakesAFileOff();
    void keptInAKeyOfItsOwn();
    void damagedEntriesArePassedOver();
    void storeThatRefusesGivesNoList();
    void captions_data();
    void captions();
    void menuOpensThroughTheCallback();
    void realStoreKeepsTheFourValuesApart();
    void largestFileIsReadBack_data();
    void largestFileIsReadBack();

    void openAndSaveGoOnTheList();
    void pickingAnEntryOpensIt_data();
    void pickingAnEntryOpensIt();
    void goneFileIsTakenOffWithAMessage_data();
    void goneFileIsTakenOffWithAMessage();
    void unreadableFileStaysOnTheList();
    void unsavedChangesAreAskedAboutFirst();

private:
    // A split file of one row in the temporary folder.
    QString splitFile(const QString &name) const;
    // Replaced in init(); the assignment destroys the previous QTemporaryDir, which removes its
    // folder and the files of the test before.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The test home's own configuration folder, put back after each test.
    const QByteArray m_homeConfig = qgetenv("XDG_CONFIG_HOME");
};

void TestRecentFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The settings file of the real store lies in the configuration folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path()));
}

// Runs after a failed test too, so a failure cannot leave the variable pointing into a temporary
// folder.
void TestRecentFiles::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_homeConfig);
}

// The short header and the one row are what a later open must give back, line for line. The
// returned path is the one tests expect on the list; calling again with the same name overwrites
// the file.
QString TestRecentFiles::splitFile(const QString &name) const
{
    const QString path = m_dir->filePath(name);
    splitfile::save(path, {QStringLiteral("#\tS-time"), kRow});
    return path;
}

void TestRecentFiles::newestFirstFiveAtMost_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("newest first") << QStringList {"/r/a.txt", "/r/b.txt", "/r/c.txt"}
                                  << QStringList {"/r/c.txt", "/r/b.txt", "/r/a.txt"};
    // Adding a, b, a goes through [a], [b, a] and [a, b]: the old entry moves up and is not
    // repeated.
    QTest::newRow("again goes to the top, once") << QStringList {"/r/a.txt", "/r/b.txt", "/r/a.txt"}
                                                 << QStringList {"/r/a.txt", "/r/b.txt"};
    QTest::newRow("five at most") << QStringList {"/r/1", "/r/2", "/r/3", "/r/4",
                                                  "/r/5", "/r/6", "/r/7"}
                                  << QStringList {"/r/7", "/r/6", "/r/5", "/r/4", "/r/3"};
    // The three spellings reduce to /r/a.txt once ".." and the doubled slash are resolved, so the
    // list compares cleaned paths and not the text it was handed.
    QTest::newRow("the same file however written")
            << QStringList {"/r/a.txt", "/r/x/../a.txt", "/r//a.txt"} << QStringList {"/r/a.txt"};
    // Where file names ignore case, both spellings are one file and the newer spelling replaces
    // the older; elsewhere they are two entries.
    QTest::newRow("names differing in case") << QStringList {"/r/a.txt", "/r/A.txt"}
#ifdef Q_OS_WIN
                                             << QStringList {"/r/A.txt"};
#else
                                             << QStringList {"/r/A.txt", "/r/a.txt"};
#endif
    // The expected path is built from the current folder when the rows are made, so nothing may
    // change that folder before add() runs. A relative path kept as it is would point elsewhere
    // after a start from another folder.
    QTest::newRow("relative, made absolute")
            << QStringList {"run.txt"} << QStringList {QDir::current().filePath("run.txt")};
}

void TestRecentFiles::newestFirstFiveAtMost()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    FakeSettings store;
    RecentFiles recent(store);
    QCOMPARE(recent.files(), QStringList());
    for (const QString &path : added)
        recent.add(path);
    QCOMPARE(recent.files(), listed);
    // Another list over the same store sees the same files.
    QCOMPARE(RecentFiles(store).files(), listed);
    // Other settings use the same store under another key, so each list operation must close the
    // key it opened.
    QVERIFY(!store.isOpen);
}

void TestRecentFiles::removeTakesAFileOff()
{
    FakeSettings store;
    RecentFiles recent(store);
    for (const char *path : {"/r/a.txt", "/r/b.txt", "/r/c.txt"})
        recent.add(QLatin1String(path));
    // Taking out the middle entry closes the gap: c stays in File1 while a moves from File3 to
    // File2. Removing a path that is not listed, as below, changes nothing.
    recent.remove(QStringLiteral("/r/b.txt"));
    QCOMPARE(recent.files(), (QStringList {"/r/c.txt", "/r/a.txt"}));
    recent.remove(QStringLiteral("/r/none.txt"));
    QCOMPARE(recent.files(), (QStringList {"/r/c.txt", "/r/a.txt"}));
    // No value is left behind for the third place.
    QCOMPARE(store.keys.value(RecentFiles::keyPath()).keys(), (QStringList {"File1", "File2"}));
}

void TestRecentFiles::keptInAKeyOfItsOwn()
{
    FakeSettings store;
    // Values are put under the main settings key first, to show that adding a file leaves them
    // alone and that the list opens no key but its own.
    store.keys[settingsstore::keyPath()] = {{"Language", 1}, {"DistUnit", 3}};
    RecentFiles(store).add(QStringLiteral("/r/a.txt"));
    // The path is spelled out on purpose: lists already saved lie under this key, and a changed
    // path would no longer find them.
    QCOMPARE(RecentFiles::keyPath(), QStringLiteral("\\software\\norvexa\\split\\RecentFiles"));
    QCOMPARE(store.keys.value(RecentFiles::keyPath()),
             (QMap<QString, QVariant> {{"File1", QStringLiteral("/r/a.txt")}}));
    QCOMPARE(store.keys.value(settingsstore::keyPath()),
             (QMap<QString, QVariant> {{"Language", 1}, {"DistUnit", 3}}));
    for (const QString &open : store.log.filter(QStringLiteral("open ")))
        QCOMPARE(open, QStringLiteral("open ") + RecentFiles::keyPath());
}

void TestRecentFiles::damagedEntriesArePassedOver()
{
    FakeSettings store;
    store.keys[RecentFiles::keyPath()] = {
            {"File1", 7},
            {"File2", QString()},
            {"File3", QStringLiteral("/r/a.txt")},
            {"File4", QStringLiteral("/r/a.txt")},
            {"File5", QStringLiteral("/r/b.txt")},
            {"File6", QStringLiteral("/r/c.txt")},
    };
    RecentFiles recent(store);
    // File1 is a number and is skipped, File4 repeats File3, and File6 lies past the fifth place,
    // so c is not read even though the list has room. The next add() then works on the two good
    // entries and puts d before them.
    QCOMPARE(recent.files(), (QStringList {"/r/a.txt", "/r/b.txt"}));
    recent.add(QStringLiteral("/r/d.txt"));
    QCOMPARE(recent.files(), (QStringList {"/r/d.txt", "/r/a.txt", "/r/b.txt"}));
}

void TestRecentFiles::storeThatRefusesGivesNoList()
{
    FakeSettings store;
    // A store that cannot be opened must cost only the list: add() writes nothing, files() is
    // empty, and the menu is filled with no entries and disabled.
    store.openFails = true;
    RecentFiles recent(store);
    recent.add(QStringLiteral("/r/a.txt"));
    QCOMPARE(recent.files(), QStringList());
    QVERIFY(store.log.filter(QStringLiteral("write ")).isEmpty());
    QMenu menu;
    recent.fillMenu(menu, [](const QString &) {});
    QVERIFY(menu.actions().isEmpty());
    QVERIFY(!menu.menuAction()->isEnabled());
}

void TestRecentFiles::captions_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("names") << QStringList {"/runs/10k.txt", "/runs/marathon.txt"}
                           << QStringList {"&1 10k.txt", "&2 marathon.txt"};
    // The folder is added only to names that occur more than once in the list, so easy.txt stays
    // short. This is why caption() is given the whole list along with the index.
    QTest::newRow("the same name in two folders")
            << QStringList {"/runs/2024/race.txt", "/runs/2025/race.txt", "/runs/easy.txt"}
            << QStringList {"&1 race.txt  (" + QDir::toNativeSeparators("/runs/2024") + ")",
                            "&2 race.txt  (" + QDir::toNativeSeparators("/runs/2025") + ")",
                            "&3 easy.txt"};
    // Qt takes a single ampersand in a menu text as the mark of a shortcut letter, so one that
    // belongs to the name has to be doubled.
    QTest::newRow("an ampersand") << QStringList {"/runs/track & field.txt"}
                                  << QStringList {"&1 track && field.txt"};
}

void TestRecentFiles::captions()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, shown);
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(RecentFiles::caption(i, files), shown.at(i));
}

void TestRecentFiles::menuOpensThroughTheCallback()
{
    FakeSettings store;
    RecentFiles recent(store);
    QMenu menu;
    recent.fillMenu(menu, [](const QString &) {});
    QVERIFY(!menu.menuAction()->isEnabled());
    for (const char *path : {"/r/a.txt", "/r/b.txt"})
        recent.add(QLatin1String(path));
    QStringList opened;
    recent.fillMenu(menu, [&opened](const QString &path) { opened << path; });
    QVERIFY(menu.menuAction()->isEnabled());
    QCOMPARE(menuCaptions(menu), (QStringList {"&1 b.txt", "&2 a.txt"}));
    // The newest file is number 1, so RecentFile2 is a.txt, which was added first. The callback
    // gets the full path and not the caption.
    menu.findChild<QAction *>(QStringLiteral("RecentFile2"))->trigger();
    QCOMPARE(opened, QStringList {"/r/a.txt"});
    QCOMPARE(menu.actions().at(0)->toolTip(), QDir::toNativeSeparators("/r/b.txt"));
    // QMenu does not show the tooltips of its actions unless told to, so filling the menu has to
    // switch them on for the full path to be seen.
    QVERIFY(menu.toolTipsVisible());
    // The status bar keeps its summary while the list is walked.
    QVERIFY(menu.actions().at(0)->statusTip().isEmpty());
    // Filled again, the menu holds the list once.
    recent.fillMenu(menu, [](const QString &) {});
    QCOMPARE(menu.actions().size(), 2);
}

void TestRecentFiles::realStoreKeepsTheFourValuesApart()
{
    const QString file = m_dir->filePath(QStringLiteral("norvexa/split.conf"));
    QSettingsBackend store;
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        w.platform.fileNames.enqueue(splitFile(QStringLiteral("a.txt")));
        w.ui.Open->trigger();
        QVERIFY(w.platform.errors().isEmpty());
        // The window is closed and destroyed before the settings file is read directly, so
        // whatever it stores on closing is already there.
        QVERIFY(w.form->close());
    }
    QSettings raw(file, QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("1.0"));
    QCOMPARE(raw.childKeys(), (QStringList {"DistUnit", "HastUnit", "Language", "View3D"}));
    QVERIFY(raw.childGroups().isEmpty());
    raw.endGroup();
    raw.beginGroup(QStringLiteral("RecentFiles"));
    QCOMPARE(raw.childKeys(), QStringList {"File1"});
    QCOMPARE(raw.value(QStringLiteral("File1")).toString(), m_dir->filePath("a.txt"));
    raw.endGroup();
    // A path with a comma reads back as the one text it is.
    RecentFiles(store).add(m_dir->filePath(QStringLiteral("runs, 2025.txt")));
    // In an INI file a bare comma separates the items of a list; unless the text is quoted when
    // written, QSettings would return two strings instead of one path.
    QCOMPARE(RecentFiles(store).files().value(0), m_dir->filePath("runs, 2025.txt"));
}

void TestRecentFiles::largestFileIsReadBack_data()
{
    // A path of the longest name the system opens, each character written as it costs most in
    // the settings file.
    QTest::addColumn<QString>("pattern");
    // Bytes a character takes in the encoded file name, which the path limit counts; what it costs
    // in the settings file is a different figure and goes into the next column.
    QTest::addColumn<int>("bytesPerCharacter");
    // The file is at least this large.
    QTest::addColumn<int>("least");
    // "\x1f", and a hex digit after it "\x30": four bytes for one.
    QTest::newRow("control characters, escaped four-fold")
            << QString(QChar(0x1f)) + QLatin1Char('0') << 1 << 5 * 4 * 4090;
    QTest::newRow("Danish letters, two bytes each") << QStringLiteral("æø") << 2 << 5 * 4090;
    // A comma takes one byte and an escaped quote two, an average of 1.5: 5 × 4090 × 3 / 2 is
    // 30,675 bytes. Using 4090 leaves a little slack for the start of each path and for a last
    // character that does not fit.
    QTest::newRow("commas and quotes") << QStringLiteral(",\"") << 1 << 5 * 4090 * 3 / 2;
}

void TestRecentFiles::largestFileIsReadBack()
{
    // Five recent files with paths of 4,095 bytes of control characters grew the settings file
    // past the size it is read up to, and the next start dropped it. Whatever the program
    // writes, it reads back whole.
    QFETCH(QString, pattern);
    QFETCH(int, bytesPerCharacter);
    QFETCH(int, least);
    const QString file = m_dir->filePath(QStringLiteral("norvexa/split.conf"));
    QSettingsBackend store;
    // The main settings go into the same file before the list does, so reading them back at the
    // end shows that a big list does not take them down with it.
    settingsstore::write(store, {i18n::Danish, 3, 1, true});
    RecentFiles recent(store);
    QStringList added;
    for (int k = 0; k < RecentFiles::kMaxFiles; ++k) {
        QString path = QStringLiteral("/%1").arg(k);
        // Grows the path until one more character would pass the limit. The leading number keeps
        // the five paths distinct. With two-byte letters and a limit of 4,095 bytes it stops at
        // 4,094, which the check after the loop allows.
        while (QFile::encodeName(path).size() + bytesPerCharacter <= RecentFiles::kMaxPathBytes)
            path += pattern.at(path.size() % pattern.size());
        QVERIFY(QFile::encodeName(path).size() > RecentFiles::kMaxPathBytes - bytesPerCharacter);
        recent.add(path);
        added.prepend(path);
    }
    const qint64 size = QFileInfo(file).size();
    // The lower bound proves that the characters really were written in their costly form; the
    // upper one that the file is still within the size the backend reads.
    QVERIFY2(size >= least && size <= QSettingsBackend::kMaxFileSize,
             qPrintable(QString::number(size)));

    // A new start reads it all.
    QSettingsBackend again;
    QCOMPARE(RecentFiles(again).files(), added);
    const ReadSettings read = readSettings(again);
    QCOMPARE(read.language, i18n::Danish);
    QCOMPARE(read.view3D, true);

    // A name a byte longer no file can have: it is not put on the list.
    QString longer = added.constFirst();
    while (QFile::encodeName(longer).size() <= RecentFiles::kMaxPathBytes)
        longer += QLatin1Char('x');
    RecentFiles(again).add(longer);
    QCOMPARE(RecentFiles(again).files(), added);
    QCOMPARE(QFileInfo(file).size(), size);
    // Nor may any other text longer than the store keeps be written.
    QVERIFY(again.open(RecentFiles::keyPath()));
    // The store itself must refuse the text and report it, and File1 must keep its old value,
    // which the last comparison confirms.
    QVERIFY(!again.writeString(QStringLiteral("File1"),
                               QString(SettingsBackend::kMaxTextLength + 1, u'x')));
    again.close();
    QCOMPARE(RecentFiles(again).files(), added);
}

void TestRecentFiles::openAndSaveGoOnTheList()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    openFilesMenu(f);
    QVERIFY(!f.Recentfiles1->menuAction()->isEnabled());
    QCOMPARE(f.Recentfiles1->title(), QStringLiteral("Recent &files"));

    // Queued file names answer the dialogs in order, so each is queued just before its action.
    // Saving the new split first also means that Open has no unsaved changes to ask about.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.platform.fileNames.enqueue(m_dir->filePath(QStringLiteral("saved.txt")));
    f.Save1->trigger();
    w.platform.fileNames.enqueue(splitFile(QStringLiteral("opened.txt")));
    f.Open2->trigger();
    // Neither a watch file imported nor a comparison opened is a split file opened.
    w.platform.fileNames.enqueue(splitFile(QStringLiteral("compared.txt")));
    f.SpeedButton2->click();
    QVERIFY(w.platform.errors().isEmpty());

    openFilesMenu(f);
    QVERIFY(f.Recentfiles1->menuAction()->isEnabled());
    QCOMPARE(menuCaptions(*f.Recentfiles1), (QStringList {"&1 opened.txt", "&2 saved.txt"}));
    QCOMPARE(recentItem(f, 1)->toolTip(),
             QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("opened.txt"))));

    f.Dansk1->trigger();
    QCOMPARE(f.Recentfiles1->title(), QStringLiteral("Seneste &filer"));
}

void TestRecentFiles::pickingAnEntryOpensIt_data()
{
    QTest::addColumn<bool>("danish");
    QTest::newRow("English") << false;
    QTest::newRow("Danish") << true;
}

void TestRecentFiles::pickingAnEntryOpensIt()
{
    QFETCH(bool, danish);
    WindowFixture w;
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    const QString first = splitFile(QStringLiteral("first.txt"));
    w.platform.fileNames.enqueue(first);
    f.Open2->trigger();
    w.platform.confirmations.enqueue(true);
    // The table is erased after the first open, so the comparison below can succeed only if
    // picking the entry really reads the file again.
    f.BitBtn3->click();
    openFilesMenu(f);
    recentItem(f, 1)->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.splitTable().lines(), (QStringList {"#\tS-time", kRow}));
    QCOMPARE(f.statusPanel(3)->text().isEmpty(), false);
    QVERIFY(!f.tableHasUnsavedChanges());
    // No dialog on the way, and the next Open offers the file.
    QCOMPARE(w.platform.callsOf(Kind::OpenFileName).size(), 1);
    // No name is queued for this dialog; it is opened only to see which file name it is offered.
    f.Open2->trigger();
    QCOMPARE(w.platform.lastFileRequest.fileName, first);
}

void TestRecentFiles::goneFileIsTakenOffWithAMessage_data()
{
    QTest::addColumn<bool>("danish");
    QTest::addColumn<QString>("message");
    QTest::newRow("English")
            << false
            << "The file '%1' is no longer there, so it has been taken off the list of recent "
               "files.";
    QTest::newRow("Danish") << true
                            << "Filen '%1' findes ikke længere, så den er taget af listen over "
                               "seneste filer.";
}

void TestRecentFiles::goneFileIsTakenOffWithAMessage()
{
    QFETCH(bool, danish);
    QFETCH(QString, message);
    WindowFixture w;
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    const QString gone = splitFile(QStringLiteral("gone.txt"));
    const QString kept = splitFile(QStringLiteral("kept.txt"));
    for (const QString &path : {gone, kept}) {
        w.platform.fileNames.enqueue(path);
        f.Open2->trigger();
    }
    QVERIFY(QFile::remove(gone));
    // Unsaved typing is not asked about for a file that is not there.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList table = f.splitTable().lines();
    openFilesMenu(f);
    QCOMPARE(menuCaptions(*f.Recentfiles1), (QStringList {"&1 kept.txt", "&2 gone.txt"}));
    // The missing file was opened first and so stands second. Its absence has to be noticed before
    // the question about unsaved changes, or the user would be asked to give up the table for
    // nothing.
    recentItem(f, 2)->trigger();
    QCOMPARE(w.platform.errors(), QStringList {message.arg(QDir::toNativeSeparators(gone))});
    QVERIFY(w.platform.callsOf(Kind::AskSaveChanges).isEmpty());
    QCOMPARE(f.splitTable().lines(), table);
    openFilesMenu(f);
    QCOMPARE(menuCaptions(*f.Recentfiles1), QStringList {"&1 kept.txt"});
}

void TestRecentFiles::unreadableFileStaysOnTheList()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    const QString path = splitFile(QStringLiteral("run.txt"));
    w.platform.fileNames.enqueue(path);
    f.Open2->trigger();
    // Since then it has become something no reader takes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is given because the data starts with a zero byte; without it QByteArray would
    // stop there and the file would be empty. The file still exists, so failing to read it is no
    // reason to drop its entry.
    file.write(QByteArray("\0\1\2\3", 4));
    file.close();
    openFilesMenu(f);
    recentItem(f, 1)->trigger();
    QCOMPARE(w.platform.errors(), QStringList {"Failed to Load Stream."});
    openFilesMenu(f);
    QCOMPARE(menuCaptions(*f.Recentfiles1), QStringList {"&1 run.txt"});
}

void TestRecentFiles::unsavedChangesAreAskedAboutFirst()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.platform.fileNames.enqueue(splitFile(QStringLiteral("run.txt")));
    f.Open2->trigger();
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList table = f.splitTable().lines();
    openFilesMenu(f);
    // Cancel keeps the table; Discard opens the file.
    recentItem(f, 1)->trigger();
    // No answer was queued for this first pick, and the table stays. The cancelled pick leaves the
    // menu usable, so the same entry is triggered again without refilling it.
    QCOMPARE(w.platform.callsOf(Kind::AskSaveChanges).size(), 1);
    QCOMPARE(f.splitTable().lines(), table);
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    recentItem(f, 1)->trigger();
    QCOMPARE(f.splitTable().lines(), (QStringList {"#\tS-time", kRow}));
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
