// Files -> Import from watch… in the real window, over folders the test makes and names in
// STRIDEMARK_WATCH_ROOTS: no watch found, an activity chosen and imported as Import laps
// imports a file, the notice of a chained file cut short, and the day a watch run was run kept
// when it is saved.

#include "windowfixture.h"

#include "import/watchfinder.h"
#include "library/runlibrary.h"
#include "scopedvariable.h"
#include "shell/watchactivities.h"

#include <QDialog>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

QString watchFile(const char *name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + QLatin1String(name);
}

// A watch plugged in under `root`, holding copies of the fixtures named.
void plugIn(const QString &root, std::initializer_list<const char *> files)
{
    const QString activity = root + QStringLiteral("/FR255/GARMIN/Activity");
    QVERIFY(QDir().mkpath(activity));
    for (const char *file : files)
        QVERIFY(QFile::copy(watchFile(file), activity + QLatin1Char('/') + QLatin1String(file)));
}

// Chooses the activity of `file` in the dialog, as a double-click would, once it is listed.
void chooseWhenListed(FakePlatform &platform, const QString &file)
{
    platform.onModal = [file](QDialog &dialog) {
        auto *watch = qobject_cast<WatchActivities *>(&dialog);
        QVERIFY(watch);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(watch->isListed(), 10000);
        QTreeView *list = watch->WatchActivityList;
        QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex at = model->index(row, column);
                if (at.data().toString() != file)
                    continue;
                list->setCurrentIndex(at);
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Return);
                QVERIFY(!watch->chosenPath().isEmpty());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row for ") + file));
    };
}

} // namespace

class TestImportFromWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noWatchSaysWhereItLooked();
    void chosenActivityIsImported();
    void cutShortChainIsSaid();
    void watchRunKeepsItsDay();

private:
    std::unique_ptr<QTemporaryDir> m_roots;
};

void TestImportFromWatch::init()
{
    m_roots = std::make_unique<QTemporaryDir>();
    QVERIFY(m_roots->isValid());
    qputenv(watchfinder::kRootsVariable, QFile::encodeName(m_roots->path()));
}

void TestImportFromWatch::cleanup()
{
    qunsetenv(watchfinder::kRootsVariable);
    m_roots.reset();
}

void TestImportFromWatch::noWatchSaysWhereItLooked()
{
    WindowFixture w;
    w.ui.Importfromwatch1->trigger();
    QCOMPARE(w.platform.errors().size(), 1);
    QVERIFY2(w.platform.errors().constFirst().contains(m_roots->path()),
             qPrintable(w.platform.errors().constFirst()));
    QCOMPARE(w.ui.splitTable().count(), 1);
}

void TestImportFromWatch::chosenActivityIsImported()
{
    plugIn(m_roots->path(), {"laps-only.fit", "run.tcx"});
    // What Import laps makes of the same file, the yardstick.
    WindowFixture byFile;
    byFile.platform.fileNames.enqueue(watchFile("laps-only.fit"));
    byFile.ui.Importlaps1->trigger();
    QVERIFY(byFile.platform.errors().isEmpty());

    WindowFixture w;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // Unsaved splits are asked about first, as before any import.
    w.platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
    chooseWhenListed(w.platform, QStringLiteral("laps-only.fit"));
    w.ui.Importfromwatch1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::AskSaveChanges).size(), 1);
    QCOMPARE(w.ui.splitTable().lines(), byFile.ui.splitTable().lines());
    QCOMPARE(w.ui.statusPanel(3)->text(), byFile.ui.statusPanel(3)->text());
    QVERIFY(w.ui.tableHasUnsavedChanges());
}

void TestImportFromWatch::cutShortChainIsSaid()
{
    plugIn(m_roots->path(), {"chained-cut-short.fit"});
    WindowFixture w;
    chooseWhenListed(w.platform, QStringLiteral("chained-cut-short.fit"));
    w.ui.Importfromwatch1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QVERIFY(w.ui.splitTable().count() > 1);
    QCOMPARE(w.ui.StatusBar1->currentMessage(),
             QStringLiteral("The rest of the file is cut short; the laps before it were "
                            "imported"));
}

void TestImportFromWatch::watchRunKeepsItsDay()
{
    QTemporaryDir data;
    const ScopedVariable dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    WindowFixture w;
    auto *library = w.form->findChild<RunLibrary *>();
    QVERIFY(library);
    QTRY_VERIFY_WITH_TIMEOUT(library->isOpen() && library->isIdle(), 30000);
    w.platform.fileNames.enqueue(watchFile("laps-only.fit"));
    w.ui.Importlaps1->trigger();
    // The first lap's start: 1084433400 s after the FIT epoch, 1989-12-31 UTC.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(631065600 + 1084433400, Qt::UTC);
    QCOMPARE(w.ui.session().activityStart(), std::optional<QDateTime>(start));
    const QString saved = data.filePath(QStringLiteral("morning.txt"));
    w.platform.fileNames.enqueue(saved);
    w.ui.Save1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(library->isIdle() && library->runs().size() == 1, 30000);
    QCOMPARE(library->runs().front().date, start);
}

QTEST_MAIN(TestImportFromWatch)
#include "tst_importfromwatch.moc"
