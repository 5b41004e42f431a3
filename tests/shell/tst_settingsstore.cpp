// The four stored choices through the real settings store, kept in a temporary folder: what a
// start restores, where the reading stops, what the close writes, and files that are damaged,
// read-only, or not files at all.

#include "settingsread.h"
#include "shell/settingsstore.h"
#include "specialfiles.h"
#include "tmpfsmount.h"
#include "windowfixture.h"

#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "shell/qsettingsbackend.h"
#include "shell/recentfiles.h"
#include "shell/settingsstore.h"
#include "split/linestore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <unistd.h>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

namespace {

// The header row in English, columns parted by tabs. A Danish start is compared with it to show
// that restoring the language doesn't rewrite a row already in the table.
const QString kEnglishHeader =
        QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed");

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function and cleanup() after it, once for each data row
    // too, so no row sees a file left by another.
    void init();
    void cleanup();

    void firstStartThenFirstClose();
    void restoresDanishMilesMphAnd3D();
    void readingStopsAtTheFirstBadValue_data();
    void readingStopsAtTheFirstBadValue();
    void garbageFileLeavesDefaultsAndIsReplaced();
    void neverWrittenPastTheReadLimit();
    void unwritableStoreNeverBlocksTheClose();
    void unsavedChangesQuestionComesFirst();
    void fileIsWhereQSettingsKeepsIt();
    void notARegularFile_data();
    void notARegularFile();
    void symlinkToTheFile();
    void readOnlyFileIsRead_data();
    void readOnlyFileIsRead();
    void twoCopiesAtOnce_data();
    void twoCopiesAtOnce();
    void lockThatIsNotALockFile_data();
    void lockThatIsNotALockFile();

private:
    // The configuration folder in use, XDG_CONFIG_HOME; the settings file lies in it.
    void useConfigFolder(const QString &folder);

    // The user's settings file in the temporary configuration folder.
    QString settingsFile() const
    {
        // Built from the folder in use at the time of the call, so after useConfigFolder() the
        // same helpers work on the new place.
        return QDir(m_configFolder).filePath(QStringLiteral("norvexa/split.conf"));
    }
    void writeSettingsFile(const QByteArray &content) const;
    // The value as the file holds it, or "<none>".
    QString stored(const QString &name) const;

    // Assigning a new folder in init() deletes the one before it with its content; the last goes
    // with the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Usually the path of m_dir, but a mounted disk in the read-only disk row.
    QString m_configFolder;
    // The test home's own, put back after each test.
    const QByteArray m_homeConfig = qgetenv("XDG_CONFIG_HOME");
};

void TestSettingsStore::init()
{
    // QTemporaryDir makes an empty folder with a unique name, so a test that writes no file begins
    // as a first start.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    useConfigFolder(m_dir->path());
}

void TestSettingsStore::cleanup()
{
    // The value was taken when the test object was built, before the first init() changed the
    // variable.
    qputenv("XDG_CONFIG_HOME", m_homeConfig);
}

void TestSettingsStore::useConfigFolder(const QString &folder)
{
    // The field and the variable must change together: the helpers find the file by the field,
    // while code that asks the environment sees the variable.
    m_configFolder = folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
}

void TestSettingsStore::writeSettingsFile(const QByteArray &content) const
{
    // Opening a file for writing creates the file but not its folders. A failed check here marks
    // the test as failed but leaves only this helper, not the test that called it.
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The destructor closes the file at the end of the helper, so the bytes are on their way out
    // of the buffer before a store is built on them.
    file.write(content);
}

QString TestSettingsStore::stored(const QString &name) const
{
    // The path is given outright, so the result doesn't hang on the folder QSettings itself has
    // remembered for the user.
    QSettings file(settingsFile(), QSettings::IniFormat);
    // The name is looked up in the section [1.0]. The default tells a missing key from one that is
    // there but empty.
    return file.value(QStringLiteral("1.0/") + name, QStringLiteral("<none>")).toString();
}

void TestSettingsStore::firstStartThenFirstClose()
{
    QSettingsBackend store;
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        WindowControls &f = w.ui;
        QCOMPARE(f.ActiveLanguage(), i18n::English);
        QCOMPARE(checkedItems(f.Language1), QStringList());
        QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {"Meter1"});
        QCOMPARE(checkedItems(f.Hastighedsenhed1), QStringList {"Kmt1"});
        QCOMPARE(f.runningState().UnitsPerKm, 1000.0);
        QVERIFY(!f.chart()->model().view3D);
        QVERIFY(!QFile::exists(settingsFile()));
        QVERIFY(f.close());
    }
    QCOMPARE(stored("Language"), QStringLiteral("2"));
    QCOMPARE(stored("DistUnit"), QStringLiteral("0"));
    QCOMPARE(stored("HastUnit"), QStringLiteral("0"));
    QCOMPARE(stored("View3D"), QStringLiteral("0"));
}

void TestSettingsStore::restoresDanishMilesMphAnd3D()
{
    writeSettingsFile("[1.0]\nLanguage=1\nDistUnit=3\nHastUnit=1\nView3D=1\n");
    QSettingsBackend store;
    WindowFixture w(RegionalSettings::withPoint(), &store);
    WindowControls &f = w.ui;
    QCOMPARE(f.ActiveLanguage(), i18n::Danish);
    QCOMPARE(checkedItems(f.Language1), QStringList {"Dansk1"});
    QCOMPARE(f.BitBtn1->text(), QString::fromUtf8("Ind&sæt"));
    QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {"Miles1"});
    QCOMPARE(checkedItems(f.Hastighedsenhed1), QStringList {"Mph1"});
    QCOMPARE(f.Label3->text(), QStringLiteral("(Miles)"));
    QCOMPARE(f.Label4->text(), QStringLiteral("(Miles)"));
    QCOMPARE(f.Label7->text(), QStringLiteral("Hastighed og pace i Mph og min/mile"));
    QCOMPARE(f.runningState().UnitsPerKm, 1 / 1.609);
    QVERIFY(f.chart()->model().view3D);
    QVERIFY(f.SpeedButton7->isChecked());
    // Restored, not clicked: the markers stay until the user turns 3-D off and on again.
    for (SeriesId id : {mainseries::CurrentSplit, mainseries::CurrentTotal,
                        mainseries::Compare1Split, mainseries::Compare1Total})
        QVERIFY(f.chart()->model().series(id).pointerVisible);
    // The header was written before the settings were read.
    QCOMPARE(f.splitTable().lines(), QStringList {kEnglishHeader});
    w.platform.confirmations.enqueue(true);
    f.BitBtn3->click();
    QCOMPARE(f.splitTable().line(0),
             QStringLiteral("#\tS-tid\tS-dist.\tS-pace\tS-hast.\tT-tid\tT-dist.\tT-pace\tT-hast."));

    f.Kilometer1->trigger();
    QVERIFY(f.close());
    QCOMPARE(stored("Language"), QStringLiteral("1"));
    QCOMPARE(stored("DistUnit"), QStringLiteral("1"));
    QCOMPARE(stored("HastUnit"), QStringLiteral("1"));
    QCOMPARE(stored("View3D"), QStringLiteral("1"));
}

// Values are taken in the order Language, DistUnit, HastUnit, View3D. Those ahead of the first bad
// one hold, and that one and the rest keep their defaults. The columns after the content name the
// expected language, checked menu items and 3-D state.
void TestSettingsStore::readingStopsAtTheFirstBadValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<bool>("view3D");

    // Language=1 is kept, 7 is no distance unit, and so the valid HastUnit=1 and View3D=1 are not
    // used either.
    QTest::newRow("DistUnit 7") << QByteArray(
            "[1.0]\nLanguage=1\nDistUnit=7\nHastUnit=1\nView3D=1\n")
                                << i18n::Danish << "Meter1"
                                << "Kmt1" << false;
    // One past the largest distance number: 0 to 3 stand for metres, kilometres, yards and miles.
    QTest::newRow("DistUnit 4, none checked")
            << QByteArray("[1.0]\nLanguage=2\nDistUnit=4\nHastUnit=1\nView3D=1\n") << i18n::English
            << "Meter1"
            << "Kmt1" << false;
    // The languages are 1 and 2, so this row and the next lie just outside either end. The first
    // value being bad, nothing at all is restored.
    QTest::newRow("Language 3") << QByteArray(
            "[1.0]\nLanguage=3\nDistUnit=3\nHastUnit=1\nView3D=1\n")
                                << i18n::English << "Meter1"
                                << "Kmt1" << false;
    QTest::newRow("Language 0") << QByteArray("[1.0]\nLanguage=0\nDistUnit=3\n") << i18n::English
                                << "Meter1"
                                << "Kmt1" << false;
    // A missing value stops the reading just as a bad one does, though the three after it are
    // valid.
    QTest::newRow("no Language") << QByteArray("[1.0]\nDistUnit=3\nHastUnit=1\nView3D=1\n")
                                 << i18n::English << "Meter1"
                                 << "Kmt1" << false;
    // Danish and yards come before the text that is no number and are kept; View3D=1 comes after
    // it and is not.
    QTest::newRow("HastUnit not a number")
            << QByteArray("[1.0]\nLanguage=1\nDistUnit=2\nHastUnit=fast\nView3D=1\n")
            << i18n::Danish << "Yards1"
            << "Kmt1" << false;
    QTest::newRow("HastUnit -1") << QByteArray(
            "[1.0]\nLanguage=2\nDistUnit=1\nHastUnit=-1\nView3D=1\n")
                                 << i18n::English << "Kilometer1"
                                 << "Kmt1" << false;
    // Not a bad value: a whole number other than 0 turns 3-D on. HastUnit=3 is in range as well,
    // so all four are restored.
    QTest::newRow("View3D 5") << QByteArray("[1.0]\nLanguage=2\nDistUnit=0\nHastUnit=3\nView3D=5\n")
                              << i18n::English << "Meter1"
                              << "Mphmin100m1" << true;
    // A fraction is not accepted as a whole number, so 3-D stays off, while HastUnit=2 ahead of it
    // is kept.
    QTest::newRow("View3D 2.5") << QByteArray(
            "[1.0]\nLanguage=2\nDistUnit=0\nHastUnit=2\nView3D=2.5\n")
                                << i18n::English << "Meter1"
                                << "Kmtmin100m1" << false;
    // Keys count only under [1.0], so this reads like a file without a Language.
    QTest::newRow("values in another section")
            << QByteArray("[2.0]\nLanguage=1\nDistUnit=3\n") << i18n::English << "Meter1"
            << "Kmt1" << false;
}

void TestSettingsStore::readingStopsAtTheFirstBadValue()
{
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QFETCH(QString, distance);
    QFETCH(QString, speed);
    QFETCH(bool, view3D);
    writeSettingsFile(content);
    QSettingsBackend store;
    WindowFixture w(RegionalSettings::withPoint(), &store);
    WindowControls &f = w.ui;
    QCOMPARE(f.ActiveLanguage(), language);
    QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {distance});
    QCOMPARE(checkedItems(f.Hastighedsenhed1), QStringList {speed});
    QCOMPARE(f.chart()->model().view3D, view3D);
    QCOMPARE(f.SpeedButton7->isChecked(), view3D);
    QVERIFY(w.platform.errors().isEmpty());
}

void TestSettingsStore::garbageFileLeavesDefaultsAndIsReplaced()
{
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) % 256));
    writeSettingsFile(garbage);
    QSettingsBackend store;
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        QCOMPARE(w.ui.ActiveLanguage(), i18n::English);
        QCOMPARE(checkedItems(w.ui.Distanceenhed1), QStringList {"Meter1"});
        QVERIFY(w.platform.errors().isEmpty());
        w.ui.Dansk1->trigger();
        QVERIFY(w.form->close());
    }
    // The close wrote a proper file in its place, which the next start reads.
    QCOMPARE(stored("Language"), QStringLiteral("1"));
    WindowFixture again(RegionalSettings::withPoint(), &store);
    QCOMPARE(again.ui.ActiveLanguage(), i18n::Danish);
}

void TestSettingsStore::neverWrittenPastTheReadLimit()
{
    // What another program left in the file is kept, but a file the next start would refuse is
    // not written: the change that would take it past the limit is dropped, and the file stays
    // as it was, readable.
    QByteArray content = "[1.0]\nLanguage=1\nDistUnit=3\n[Notes]\nText=";
    content += QByteArray(QSettingsBackend::kMaxFileSize - content.size() - 2000, 'x');
    content += "\n";
    writeSettingsFile(content);
    QSettingsBackend store;
    RecentFiles recent(store);
    recent.add(QStringLiteral("/runs/") + QString(3000, u'r'));
    QCOMPARE(recent.files(), QStringList());
    recent.add(QStringLiteral("/runs/a.txt"));
    QCOMPARE(recent.files(), QStringList {"/runs/a.txt"});
    settingsstore::write(store, {i18n::English, 3, 0, false});
    QCOMPARE(stored("Language"), QStringLiteral("2"));
    QCOMPARE(stored("DistUnit"), QStringLiteral("3"));
    QVERIFY(QFileInfo(settingsFile()).size() <= QSettingsBackend::kMaxFileSize);
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("Notes/Text").toByteArray(),
             content.mid(content.indexOf("Text=") + 5).chopped(1));
}

void TestSettingsStore::unwritableStoreNeverBlocksTheClose()
{
    // A folder where the file should be: it can be neither read nor written.
    QVERIFY(QDir().mkpath(settingsFile()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("split\\.conf")));
    QSettingsBackend store;
    WindowFixture w(RegionalSettings::withPoint(), &store);
    WindowControls &f = w.ui;
    QCOMPARE(f.ActiveLanguage(), i18n::English);
    f.Miles1->trigger();
    w.insertSplit(QStringLiteral("000800"), QStringLiteral("1"));
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    QVERIFY(f.close());
    QCOMPARE(w.platform.callsOf(Kind::AskSaveChanges).size(), 1);
    QVERIFY(w.platform.errors().isEmpty());
    QVERIFY(QFileInfo(settingsFile()).isDir());
}

void TestSettingsStore::unsavedChangesQuestionComesFirst()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const auto writes = [&w] {
        return w.platform.fakeSettings.log.filter(QStringLiteral("write "));
    };
    // Cancel keeps the window and its table, and stores nothing.
    QVERIFY(!f.close());
    QVERIFY(writes().isEmpty());
    QCOMPARE(f.splitTable().count(), 2);
    // Whether the store then takes the values or not, the close goes on.
    w.platform.fakeSettings.openFails = true;
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    QVERIFY(f.close());
    QVERIFY(writes().isEmpty());
    // The choices' key was opened to read them at start and to write them at the close.
    QCOMPARE(w.platform.fakeSettings.log.filter(QStringLiteral("open ") + settingsstore::keyPath())
                     .size(),
             2);
}

void TestSettingsStore::fileIsWhereQSettingsKeepsIt()
{
    // The file is named by the same rule as QSettings's own, which reads its configuration
    // folder once; the test home's is the one it has.
    qputenv("XDG_CONFIG_HOME", m_homeConfig);
    const QString file =
            QSettingsBackend::userFile(QStringLiteral("norvexa"), QStringLiteral("split"));
    // Compared first with the path QSettings gives, then with the path spelled out, so a change in
    // either rule is noticed. The second needs XDG_CONFIG_HOME to have been set when the program
    // started.
    QCOMPARE(file,
             QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("norvexa"),
                       QStringLiteral("split"))
                     .fileName());
    QCOMPARE(file, QFile::decodeName(m_homeConfig) + QStringLiteral("/norvexa/split.conf"));
}

void TestSettingsStore::notARegularFile_data()
{
    specialfiles::addKindRows();
}

void TestSettingsStore::notARegularFile()
{
    // A FIFO held up the start for ever, and as root the close put a regular file in place of a
    // device node. Now the defaults are used, nothing is written, and one line says why.
    QFETCH(specialfiles::Kind, kind);
    const QString folder = QFileInfo(settingsFile()).path();
    QVERIFY(QDir().mkpath(folder));
    const specialfiles::Made made = specialfiles::make(folder, QStringLiteral("split.conf"), kind);
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QCOMPARE(made.path, settingsFile());
    const QStringList before = specialfiles::lookAll(folder);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Settings file .*/split\\.conf is "
                                                           "not a regular file")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Settings file")));
    QSettingsBackend store;
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        WindowControls &f = w.ui;
        QCOMPARE(f.ActiveLanguage(), i18n::English);
        QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {"Meter1"});
        f.Dansk1->trigger();
        f.Miles1->trigger();
        QVERIFY(f.close());
        QVERIFY(w.platform.errors().isEmpty());
    }
    QCOMPARE(specialfiles::lookAll(folder), before);
}

void TestSettingsStore::symlinkToTheFile()
{
    // Read through the link, and the file it points to is written; the link stays.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("kept.conf"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[1.0]\nLanguage=1\nDistUnit=3\nHastUnit=1\nView3D=0\n");
    }
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QVERIFY(QFile::link(target, settingsFile()));
    QSettingsBackend store;
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        WindowControls &f = w.ui;
        QCOMPARE(f.ActiveLanguage(), i18n::Danish);
        QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {"Miles1"});
        f.Kilometer1->trigger();
        QVERIFY(f.close());
    }
    QVERIFY(QFileInfo(settingsFile()).isSymLink());
    QCOMPARE(stored("DistUnit"), QStringLiteral("1"));
    QCOMPARE(QSettings(target, QSettings::IniFormat).value(QStringLiteral("1.0/DistUnit")),
             QVariant(QStringLiteral("1")));
}

void TestSettingsStore::readOnlyFileIsRead_data()
{
    QTest::addColumn<bool>("readOnlyDisk");
    QTest::newRow("mode 0444") << false;
    // Read-only for root as for anyone.
    QTest::newRow("read-only disk") << true;
}

void TestSettingsStore::readOnlyFileIsRead()
{
    // A read-only file used to be passed over for the defaults (for root only on a read-only
    // disk). It is read, and left as it is: for root too, who may write any file.
    QFETCH(bool, readOnlyDisk);
    const QByteArray content = "[1.0]\nLanguage=1\nDistUnit=3\nHastUnit=1\nView3D=1\n";
    std::unique_ptr<TmpfsMount> disk;
    if (readOnlyDisk) {
        disk = std::make_unique<TmpfsMount>(64 * 1024);
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->why() + QStringLiteral("; no read-only disk to try")));
        useConfigFolder(disk->path());
        writeSettingsFile(content);
        QVERIFY(disk->remountReadOnly());
    } else {
        writeSettingsFile(content);
        QVERIFY(QFile::setPermissions(settingsFile(),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther));
    }
    QSettingsBackend store;
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        WindowControls &f = w.ui;
        QCOMPARE(f.ActiveLanguage(), i18n::Danish);
        QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {"Miles1"});
        QCOMPARE(checkedItems(f.Hastighedsenhed1), QStringList {"Mph1"});
        QVERIFY(f.chart()->model().view3D);
        f.Kilometer1->trigger();
        QVERIFY(f.close());
        QVERIFY(w.platform.errors().isEmpty());
    }
    // The close left it alone, and said nothing.
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestSettingsStore::twoCopiesAtOnce_data()
{
    QTest::addColumn<bool>("fileFirst");
    QTest::newRow("a settings file there") << true;
    QTest::newRow("the first start of both") << false;
}

void TestSettingsStore::twoCopiesAtOnce()
{
    // The whole file was read at the start and written back at the close, so the copy closed
    // last put back what the other had changed; two copies adding recent files at once lost a
    // sixth of them. Two copies started together, each changing one value of its own and
    // adding 250 files while the other adds its own: each keeps what the other did.
    QFETCH(bool, fileFirst);
    if (fileFirst)
        writeSettingsFile("[1.0]\nLanguage=2\nDistUnit=0\nHastUnit=1\nView3D=0\n");
    constexpr int kFiles = 250;
    struct Copy
    {
        QString name;
        QStringList arguments;
        QProcess process;
    } copies[2];
    copies[0].name = QStringLiteral("A");
    copies[0].arguments = QStringList {"A", QString::number(kFiles), "Language", "1"};
    copies[1].name = QStringLiteral("B");
    copies[1].arguments = QStringList {"B", QString::number(kFiles), "DistUnit", "3"};
    for (Copy &copy : copies) {
        copy.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.process.start(QStringLiteral(STRIDEMARK_SETTINGS_COPY), copy.arguments);
        QVERIFY(copy.process.waitForStarted());
    }
    // Both have read the settings, as a start does, before either changes anything.
    for (Copy &copy : copies) {
        while (!copy.process.canReadLine())
            QVERIFY(copy.process.waitForReadyRead(30000));
        QCOMPARE(copy.process.readLine(), QByteArray("ready\n"));
    }
    for (Copy &copy : copies) {
        copy.process.write("go\n");
        QVERIFY(copy.process.waitForBytesWritten());
    }
    for (Copy &copy : copies) {
        QVERIFY(copy.process.waitForFinished(240000));
        QCOMPARE(copy.process.exitStatus(), QProcess::NormalExit);
        // A line for every list that lost an entry, then "done".
        const QString said = QString::fromUtf8(copy.process.readAll());
        QCOMPARE(said.left(200), QStringLiteral("done\n"));
        QCOMPARE(copy.process.exitCode(), 0);
    }

    QCOMPARE(stored("Language"), QStringLiteral("1"));
    QCOMPARE(stored("DistUnit"), QStringLiteral("3"));
    QCOMPARE(stored("HastUnit"), fileFirst ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(stored("View3D"), QStringLiteral("0"));
    // The five added last: of a copy that has any there, its last ones, newest first.
    QSettingsBackend store;
    const QStringList files = RecentFiles(store).files();
    QCOMPARE(files.size(), RecentFiles::kMaxFiles);
    QHash<QString, int> next;
    for (const QString &file : files) {
        const QString name = file.mid(6, 1);
        const int n = file.mid(8).chopped(4).toInt();
        QCOMPARE(n, next.value(name, kFiles));
        next[name] = n - 1;
    }
    // Nothing but the file is left in the folder: no lock, no new file half made.
    QCOMPARE(QDir(QFileInfo(settingsFile()).path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {"split.conf"});
}

void TestSettingsStore::lockThatIsNotALockFile_data()
{
    specialfiles::addKindRows();
}

void TestSettingsStore::lockThatIsNotALockFile()
{
    // QLockFile reads a lock it finds, to see whether it is stale: a FIFO in its place would hold
    // up the start for ever, a device never end. Such a lock is left alone, said so in one line,
    // and the settings are read and written without it.
    QFETCH(specialfiles::Kind, kind);
    writeSettingsFile("[1.0]\nLanguage=1\nDistUnit=3\n");
    const QString folder = QFileInfo(settingsFile()).path();
    const specialfiles::Made made =
            specialfiles::make(folder, QStringLiteral("split.conf.lock"), kind);
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QVERIFY(!made.path.isEmpty());
    const QString before = specialfiles::identity(made.path);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                                 "^Settings lock .*/split\\.conf\\.lock is not a lock file")));
    QSettingsBackend store;
    QCOMPARE(readSettings(store).language, i18n::Danish);
    settingsstore::write(store, {i18n::Danish, 1, 0, false});
    QCOMPARE(stored("Language"), QStringLiteral("1"));
    QCOMPARE(stored("DistUnit"), QStringLiteral("1"));
    QCOMPARE(specialfiles::identity(made.path), before);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
