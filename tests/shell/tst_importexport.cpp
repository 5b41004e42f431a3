// Import laps and Export as CSV in the real window: the table and chart after an import, a
// failed import that changes nothing, the CSV file. The question before the table is replaced
// is asked as before Exit and Open (tst_tablecommands).
#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "split/linestore.h"
#include "split/splittable.h"
#include "windowfixture.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

namespace {

QString watchFile(const char *name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + QLatin1String(name);
}

} // namespace

class TestImportExport : public QObject
{
    Q_OBJECT

private slots:
    void importReplacesTheTableAndRebuildsTheChart_data();
    void importReplacesTheTableAndRebuildsTheChart();
    void importGivesWhatTypingTheLapsGives_data();
    void importGivesWhatTypingTheLapsGives();
    void failedImportLeavesTheTableAsItWas();
    void importSaysHowManyLapsWereJoined_data();
    void importSaysHowManyLapsWereJoined();
    void importEndsATotalWaitingToBeReported();
    void exportWritesTheTableAsCsv_data();
    void exportWritesTheTableAsCsv();
    void commandTextsInBothLanguages();
};

void TestImportExport::importReplacesTheTableAndRebuildsTheChart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("distanceUnit");
    QTest::addColumn<QString>("speedUnit");
    QTest::addColumn<QStringList>("lastRow");
    QTest::newRow("FIT laps, metres")
            << watchFile("laps-only.fit") << "Meter1"
            << "Kmt1" << QStringList {"5",        "00:02:23", "512.34",   "00:04:39", "12.90",
                                      "00:22:23", "4513.08",  "00:04:57", "12.10"};
    QTest::newRow("FIT records, kilometres")
            << watchFile("records-only.fit") << "Kilometer1"
            << "Kmt1" << QStringList {"5",        "00:03:44", "0.78",     "00:04:47", "12.54",
                                      "00:23:20", "4.78",     "00:04:52", "12.29"};
    // Cut at whole miles, 1609 m and 3218 m, at 464.06 s and 943.25 s; the last 1559.23 m
    // (0.97 mile) end at 1400 s.
    QTest::newRow("FIT records, miles and mph")
            << watchFile("records-only.fit") << "Miles1"
            << "Mph1" << QStringList {"3",        "00:07:37", "0.97",     "00:07:51", "7.64",
                                      "00:23:20", "2.97",     "00:07:51", "7.64"};
    // The TCX laps end at 301.4, 600 and 750.5 s: the last ends on the second 751.
    QTest::newRow("TCX, metres") << watchFile("run.tcx") << "Meter1"
                                 << "Kmt1" << QStringList {"3",        "00:02:31", "500.50",
                                                           "00:05:01", "11.93",    "00:12:31",
                                                           "2500.50",  "00:05:00", "11.99"};
}

void TestImportExport::importReplacesTheTableAndRebuildsTheChart()
{
    QFETCH(QString, file);
    QFETCH(QString, distanceUnit);
    QFETCH(QString, speedUnit);
    QFETCH(QStringList, lastRow);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    f.findChild<QAction *>(distanceUnit)->trigger();
    f.findChild<QAction *>(speedUnit)->trigger();
    w.platform.fileNames.enqueue(file);
    f.Importlaps1->trigger();

    QVERIFY(w.platform.errors().isEmpty());
    const Platform::FileRequest request = w.platform.lastFileRequest;
    QCOMPARE(request.filters,
             (QStringList {QStringLiteral("Watch files (*.fit *.tcx *.gpx)"),
                           QStringLiteral("All files (*.*)")}));
    const QStringList lines = f.splitTable().lines();
    QCOMPARE(lines.first(), splittable::headerLine(f.siLang1.lookup()));
    QCOMPARE(lines.last().split(QLatin1Char('\t')), lastRow);
    QCOMPARE(f.runningState().SplitCount, lines.size() - 1);
    // The entry fields show the last lap and the totals, as after typing it in.
    QCOMPARE(f.MaskEdit1->text(), lastRow.at(1));
    QCOMPARE(f.MaskEdit3->text(), lastRow.at(2));
    QCOMPARE(f.MaskEdit2->text(), lastRow.at(5));
    QCOMPARE(f.MaskEdit4->text(), lastRow.at(6));
    // The chart holds a point per lap, and the summary the run's average speed.
    QCOMPARE(f.chart()->model().series(mainseries::CurrentSplit).points().size(),
             size_t(lines.size() - 1));
    QVERIFY(f.statusPanel(0)->text().endsWith(QLatin1Char(' ') + lastRow.at(8)));
    // The import is not a saved file: closing now would ask.
    QVERIFY(f.tableHasUnsavedChanges());
    // The next Insert goes on from the imported run.
    w.insertSplit(QStringLiteral("000100"), QStringLiteral("0"));
    QCOMPARE(f.splitTable().lines().last().section(QLatin1Char('\t'), 0, 0),
             QString::number(lines.size()));
}

void TestImportExport::importGivesWhatTypingTheLapsGives_data()
{
    importReplacesTheTableAndRebuildsTheChart_data();
}

// The laps go in at once, the fields set once at the end: the table and the fields are what
// typing each lap's split into the window and pressing Insert gives.
void TestImportExport::importGivesWhatTypingTheLapsGives()
{
    QFETCH(QString, file);
    QFETCH(QString, distanceUnit);
    QFETCH(QString, speedUnit);
    WindowFixture imported;
    WindowFixture typed;
    for (WindowFixture *w : {&imported, &typed}) {
        w->form->findChild<QAction *>(distanceUnit)->trigger();
        w->form->findChild<QAction *>(speedUnit)->trigger();
    }
    imported.platform.fileNames.enqueue(file);
    imported.ui.Importlaps1->trigger();
    QVERIFY(imported.platform.errors().isEmpty());
    const QStringList lines = imported.ui.splitTable().lines();
    QVERIFY(lines.size() > 2);

    WindowControls &t = typed.ui;
    for (const QString &row : lines.mid(1)) {
        t.MaskEdit1->setText(row.section(QLatin1Char('\t'), 1, 1));
        t.MaskEdit3->setText(row.section(QLatin1Char('\t'), 2, 2));
        t.BitBtn1Click();
    }
    QVERIFY(typed.platform.errors().isEmpty());
    WindowControls &i = imported.ui;
    QCOMPARE(i.splitTable().lines(), t.splitTable().lines());
    QCOMPARE(i.MaskEdit1->text(), t.MaskEdit1->text());
    QCOMPARE(i.MaskEdit3->text(), t.MaskEdit3->text());
    QCOMPARE(i.MaskEdit2->text(), t.MaskEdit2->text());
    QCOMPARE(i.MaskEdit4->text(), t.MaskEdit4->text());
    QCOMPARE(i.runningState().TotalTime, t.runningState().TotalTime);
    QCOMPARE(i.runningState().TotalDistance, t.runningState().TotalDistance);
    QCOMPARE(i.statusPanel(0)->text(), t.statusPanel(0)->text());
}

void TestImportExport::importSaysHowManyLapsWereJoined_data()
{
    QTest::addColumn<bool>("danish");
    QTest::addColumn<int>("emptyLaps");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << false << 0 << QString();
    QTest::newRow("two, English")
            << false << 2
            << QStringLiteral("Laps without time or distance joined to a neighbour: 2");
    QTest::newRow("one, Danish")
            << true << 1
            << QStringLiteral("Omgange uden tid eller distance lagt sammen med en nabo: 1");
}

void TestImportExport::importSaysHowManyLapsWereJoined()
{
    QFETCH(bool, danish);
    QFETCH(int, emptyLaps);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three real laps, each after as many laps of no time as the row asks for.
    QByteArray laps;
    for (int i = 0; i < 3; ++i) {
        for (int e = 0; e < emptyLaps && i == 1; ++e)
            laps += "<Lap><TotalTimeSeconds>0</TotalTimeSeconds>"
                    "<DistanceMeters>20</DistanceMeters></Lap>";
        laps += "<Lap><TotalTimeSeconds>300</TotalTimeSeconds>"
                "<DistanceMeters>1000</DistanceMeters></Lap>";
    }
    const QString path = dir.filePath(QStringLiteral("joined.tcx"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?><TrainingCenterDatabase><Activities><Activity>" + laps
              + "</Activity></Activities></TrainingCenterDatabase>");
    out.close();

    WindowFixture w;
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    w.platform.fileNames.enqueue(path);
    f.Importlaps1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.runningState().SplitCount, 3);
    QCOMPARE(f.StatusBar1->currentMessage(), message);
}

void TestImportExport::failedImportLeavesTheTableAsItWas()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000430"), QStringLiteral("1000"));
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    const QStringList lines = f.splitTable().lines();
    const QString fields[] = {f.MaskEdit1->text(), f.MaskEdit3->text(), f.MaskEdit2->text(),
                              f.MaskEdit4->text()};
    const RunningState before = f.runningState();
    const QString summary = f.statusPanel(3)->text();

    w.platform.fileNames.enqueue(watchFile("corrupt-crc.fit"));
    f.Importlaps1->trigger();
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("'corrupt-crc.fit' is not a watch file Stridemark can "
                                         "read: its checksum does not match, so the file is "
                                         "damaged.")});
    QCOMPARE(f.splitTable().lines(), lines);
    QCOMPARE(f.MaskEdit1->text(), fields[0]);
    QCOMPARE(f.MaskEdit3->text(), fields[1]);
    QCOMPARE(f.MaskEdit2->text(), fields[2]);
    QCOMPARE(f.MaskEdit4->text(), fields[3]);
    QCOMPARE(f.runningState().SplitCount, before.SplitCount);
    QCOMPARE(f.runningState().TotalTime, before.TotalTime);
    QCOMPARE(f.runningState().TotalDistance, before.TotalDistance);
    QCOMPARE(f.statusPanel(3)->text(), summary);
}

void TestImportExport::importEndsATotalWaitingToBeReported()
{
    // A total time typed that does not convert waits; the import, chosen from the menu while
    // the field keeps the focus, writes the totals over it. Leaving the field afterwards says
    // nothing and leaves the last lap's split as the import put it.
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    WindowFixture::typeTime(f.MaskEdit2, QStringLiteral("2560"));
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("25:60:00"));
    w.platform.fileNames.enqueue(watchFile("laps-only.fit"));
    f.Importlaps1->trigger();
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:22:23"));
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:02:23"));

    QTest::keyClick(f.MaskEdit2, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit4);
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:02:23"));
}

void TestImportExport::exportWritesTheTableAsCsv_data()
{
    addDecimalRows();
}

void TestImportExport::exportWritesTheTableAsCsv()
{
    QFETCH(QChar, decimal);
    QTemporaryDir dir;
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    f.RichEdit1->appendPlainText(QStringLiteral("a note typed by hand"));
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    w.platform.fileNames.enqueue(path);
    f.ExportasCSV1->trigger();

    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(
            w.platform.lastFileRequest.filters,
            (QStringList {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*.*)")}));
    QCOMPARE(w.platform.lastFileRequest.defaultSuffix, QStringLiteral("csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QChar sep = decimal == u',' ? u';' : u',';
    const QByteArray csv = file.readAll();
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QString expected = splittable::headerLine(f.siLang1.lookup()).replace('\t', sep)
            + QStringLiteral("\r\n")
            + w.num(QStringLiteral("1_00:05:00_1000.00_00:05:00_12.00_00:05:00_1000.00_"
                                   "00:05:00_12.00\r\n"))
                      .replace(QLatin1Char('_'), sep);
    QCOMPARE(QString::fromUtf8(csv.mid(3)), expected);
    // Exporting is not saving the split file.
    QVERIFY(f.tableHasUnsavedChanges());

    // A folder that does not exist: the standard error, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("gone/run.csv"));
    w.platform.fileNames.enqueue(nowhere);
    f.ExportasCSV1->trigger();
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("Cannot create file ") + nowhere + '.'});
    QVERIFY(!QFile::exists(nowhere));
}

void TestImportExport::commandTextsInBothLanguages()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QCOMPARE(f.Importlaps1->text(), QStringLiteral("&Import laps…"));
    QCOMPARE(f.ExportasCSV1->text(), QStringLiteral("Export as &CSV…"));
    QCOMPARE(f.Filer1->actions().indexOf(f.Importlaps1), f.Filer1->actions().indexOf(f.Save1) + 1);
    // Both reachable from the keyboard, by their own letters in the Files menu.
    QCOMPARE(QKeySequence::mnemonic(f.Importlaps1->text()), QKeySequence(Qt::ALT | Qt::Key_I));
    QCOMPARE(QKeySequence::mnemonic(f.ExportasCSV1->text()), QKeySequence(Qt::ALT | Qt::Key_C));

    // They switch language with the rest of the window, their dialog's filter and messages too.
    f.Dansk1->trigger();
    QCOMPARE(f.Importlaps1->text(), QStringLiteral("&Importér omgange…"));
    QCOMPARE(f.ExportasCSV1->text(), QStringLiteral("Eksportér som &CSV…"));
    w.platform.fileNames.enqueue(watchFile("truncated.fit"));
    f.Importlaps1->trigger();
    QCOMPARE(w.platform.lastFileRequest.filters,
             (QStringList {QStringLiteral("Urfiler (*.fit *.tcx *.gpx)"),
                           QStringLiteral("Alle filer (*.*)")}));
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("'truncated.fit' er ikke en urfil, som Stridemark kan "
                                         "læse: filen slutter for tidligt.")});
    // An import writes a fresh header in the language in force.
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    w.platform.fileNames.enqueue(watchFile("laps-only.fit"));
    f.Importlaps1->trigger();
    QCOMPARE(f.splitTable().line(0),
             QStringLiteral("#\tS-tid\tS-dist.\tS-pace\tS-hast.\tT-tid\tT-dist.\tT-pace\tT-hast."));
    QCOMPARE(f.splitTable().count(), 6);
    f.English1->trigger();
    QCOMPARE(f.Importlaps1->text(), QStringLiteral("&Import laps…"));
    QCOMPARE(f.ExportasCSV1->text(), QStringLiteral("Export as &CSV…"));
}

QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
