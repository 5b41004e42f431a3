// Update, Erase all, Save, Open and the question about unsaved changes (before Exit, Open and
// Import laps), in the real window.

#include "windowfixture.h"

#include "split/formats.h"
#include "split/linestore.h"
#include "split/splitfile.h"
#include "split/splittable.h"
#include "tmpfsmount.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

class TestTableCommands : public QObject
{
    Q_OBJECT

private slots:
    void updateAfterHandEdit_data();
    void updateAfterHandEdit();
    void totalTimeShowsTwoHourDigits_data();
    void totalTimeShowsTwoHourDigits();
    void eraseAll_data();
    void eraseAll();
    void saveThenOpenRoundTrip_data();
    void saveThenOpenRoundTrip();
    void cancelledDialogsChangeNothing();
    void saveToFullDiskKeepsChangesUnsaved();
    void openMissingFileShowsError();
    void commandsAskAboutUnsavedChanges_data();
    void commandsAskAboutUnsavedChanges();
    void noQuestionWithoutChanges_data();
    void noQuestionWithoutChanges();
};

// The rows differ in the decimal sign. The expected texts are written once, with a point, and go
// through w.num to suit each row.
void TestTableCommands::updateAfterHandEdit_data()
{
    addDecimalRows();
}

void TestTableCommands::updateAfterHandEdit()
{
    QFETCH(QChar, decimal);
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000400"), QStringLiteral("500"));
    w.insertSplit(QStringLiteral("000600"), QStringLiteral("1000"));
    // The header and three splits.
    QCOMPARE(f.splitTable().count(), 4);

    // The user deletes the first split by hand: line 1 and its line break.
    QPlainTextEdit *box = f.RichEdit1;
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(f.splitTable().count(), 3);

    // The splits left are 4:00 over 500 and 6:00 over 1000. Their total distances become 500 and
    // 1500, but their total times stay 9:00 and 15:00, with the deleted 5:00 still in them. The
    // total pace follows from both: 9:00 over 500 m is 18:00 per km, and 15:00 over 1500 m is
    // 10:00.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);

    // Renumbered; distances added up again; total times kept from their own cells.
    const QStringList expected = {
            w.num(QStringLiteral(
                    "1\t00:04:00\t500\t00:08:00\t7.50\t00:09:00\t500\t00:18:00\t3.33")),
            w.num(QStringLiteral(
                    "2\t00:06:00\t1000\t00:06:00\t10.00\t00:15:00\t1500\t00:10:00\t6.00")),
    };
    QCOMPARE(f.splitTable().lines().mid(1), expected);
    // The header does not count as a split.
    QCOMPARE(f.runningState().SplitCount, 2);
    QCOMPARE(f.MaskEdit4->text(), w.num(QStringLiteral("1500.00")));
    // Two hour digits under "h:mm:ss" (the point's rows) and "HH:mm:ss" alike, never a blank.
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:15:00"));
    QCOMPARE(f.MaskEdit2->displayText(), QStringLiteral("00:15:00"));
    QVERIFY(w.platform.errors().isEmpty());

    // The next split continues the recounted run.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // Counting goes on from the recounted values: 15:00 and 5:00 make 20:00, 1500 and 1000 make
    // 2500. The comparison stops after the total distance.
    QVERIFY(f.splitTable().line(3).startsWith(
            w.num(QStringLiteral("3\t00:05:00\t1000.00\t00:05:00\t12.00\t00:20:00\t2500.00\t"))));
}

void TestTableCommands::totalTimeShowsTwoHourDigits_data()
{
    // Every command that writes the total time from the table, under a long time format of one
    // hour digit ("h:mm:ss") and of two; "split" says whether a split of 00:49:27 and 10000 is
    // inserted first.
    QTest::addColumn<QString>("longTime");
    // The object name of what is set off: BitBtn2 is a button, the others are actions.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("shown");
    for (const char *longTime : {"h:mm:ss", "HH:mm:ss"}) {
        // Adds one case under the time format of the current round, so five cases and two formats
        // make ten rows.
        const auto row = [longTime](const char *name, const char *command, bool split,
                                    const char *shown) {
            QTest::addRow("%s, %s", name, longTime)
                    << QString::fromLatin1(longTime) << QString::fromLatin1(command) << split
                    << QString::fromLatin1(shown);
        };
        row("Update on an empty table", "BitBtn2", false, "00:00:00");
        row("Update", "BitBtn2", true, "00:49:27");
        row("Open", "Open", false, "00:49:27");
        row("speed unit", "Mph1", true, "00:49:27");
        row("distance unit", "Kilometer1", true, "00:49:27");
    }
}

void TestTableCommands::totalTimeShowsTwoHourDigits()
{
    QFETCH(QString, longTime);
    QFETCH(QString, command);
    QFETCH(bool, split);
    QFETCH(QString, shown);
    // The pattern has to be set before the window is built from these settings.
    RegionalSettings rs = RegionalSettings::withPoint();
    rs.longTimePattern = longTime;
    WindowFixture w(rs);
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    auto *totalTime = f.findChild<MaskEdit *>(QStringLiteral("MaskEdit2"));
    QVERIFY(totalTime);
    if (split)
        w.insertSplit(QStringLiteral("004927"), QStringLiteral("10000"));
    // Something else in the field, so the command's write is seen.
    totalTime->setText(QStringLiteral("12:00:00"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (command == QLatin1String("BitBtn2")) {
        QTest::mouseClick(f.findChild<QPushButton *>(command), Qt::LeftButton);
    } else {
        auto *action = f.findChild<QAction *>(command);
        QVERIFY(action);
        // The total must come from the file here, so no split is typed in. That also leaves the
        // table unchanged, and Open goes to its dialog without asking about a save.
        if (command == QLatin1String("Open")) {
            const QString path = dir.filePath(QStringLiteral("run.txt"));
            splitfile::save(path,
                            {splittable::headerLine(i18n::lookupIn(i18n::English)),
                             QStringLiteral("1\t00:49:27\t10000\t00:04:57\t12.13\t00:49:27"
                                            "\t10000\t00:04:57\t12.13")});
            w.platform.fileNames.enqueue(path);
        } else {
            // The unit commands get a yes to their question, so that they go through and write the
            // total.
            w.platform.yesNoAnswers.enqueue(true);
        }
        action->trigger();
    }
    QVERIFY(w.platform.errors().isEmpty());
    // text() is the content and displayText() what the user sees through the mask; a digit missing
    // from the time could make the two differ.
    QCOMPARE(totalTime->text(), shown);
    QCOMPARE(totalTime->displayText(), shown);
    // The table keeps its own format; the field reads back as the total so far.
    QCOMPARE(formats::parseTime(totalTime->text(), rs), f.runningState().TotalTime);
    if (split || command == QLatin1String("Open"))
        QCOMPARE(f.splitTable().line(1).section(QLatin1Char('\t'), 5, 5), shown);
}

void TestTableCommands::eraseAll_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestTableCommands::eraseAll()
{
    QFETCH(bool, ok);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList before = f.splitTable().lines();
    // Queued before the click, as the question is answered while the click is being handled.
    w.platform.confirmations.enqueue(ok);

    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);

    const QList<FakePlatform::Call> asked = w.platform.callsOf(Kind::Confirm);
    // Exactly one question, with its caption first and then its text.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.constFirst().texts,
             (QStringList {QStringLiteral("Confirm"), QStringLiteral("Delete all splits?")}));
    if (ok) {
        // The header stays, so the table is never left without its first line.
        QCOMPARE(f.splitTable().lines(),
                 QStringList {QStringLiteral(
                         "#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed")});
        // The running state is kept apart from the text of the table, so clearing one does not
        // prove that the other was cleared.
        QCOMPARE(f.runningState().SplitCount, 0);
        QCOMPARE(f.runningState().TotalTime, 0.0);
        QCOMPARE(f.runningState().TotalDistance, 0.0);
        // The entry fields are left as they were.
        QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:10:00"));
    } else {
        // Cancel must leave both the lines and the count alone.
        QCOMPARE(f.splitTable().lines(), before);
        QCOMPARE(f.runningState().SplitCount, 2);
    }
}

void TestTableCommands::saveThenOpenRoundTrip_data()
{
    addDecimalRows();
}

void TestTableCommands::saveThenOpenRoundTrip()
{
    QFETCH(QChar, decimal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000412"), QStringLiteral("1000"));
    // Taken as the table shows them, in the row's own decimal sign, so the file has to bring back
    // the very same text.
    const QStringList saved = f.splitTable().lines();

    w.platform.fileNames.enqueue(path);
    f.Save->trigger();
    QVERIFY(QFile::exists(path));
    const Platform::FileRequest saveRequest = w.platform.lastFileRequest;
    QCOMPARE(saveRequest.filters,
             (QStringList {QStringLiteral("Text files (*.txt)"), QStringLiteral("All (*.*)")}));
    QCOMPARE(saveRequest.defaultSuffix, QStringLiteral("txt"));
    // A completed save makes the present text the saved state.
    QVERIFY(!f.tableHasUnsavedChanges());

    // Something else in the box, then the file back.
    f.splitTable().setLines({QStringLiteral("other")});
    // The line put in above makes the table differ from the saved file, so Open asks before it
    // shows its dialog.
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    w.platform.fileNames.enqueue(path);
    f.Open->trigger();
    QCOMPARE(f.splitTable().lines(), saved);
    const Platform::FileRequest openRequest = w.platform.lastFileRequest;
    QCOMPARE(openRequest.filters,
             (QStringList {QStringLiteral("Textfiles (*.txt)"), QStringLiteral("All (*.*)")}));
    QCOMPARE(openRequest.defaultSuffix, QStringLiteral("txt"));
    // Opening a file also counts as a saved state, so the next command has nothing to ask.
    QVERIFY(!f.tableHasUnsavedChanges());
    // The running state is the file's.
    QCOMPARE(f.runningState().SplitCount, 2);

    // Each dialog offers the name last chosen in it; the tool button opens too.
    w.platform.fileNames.enqueue(std::nullopt);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.platform.lastFileRequest.fileName, path);
    // One dialog from the Open action and one from the tool button. The second was cancelled,
    // which leaves the table and the remembered name as they are.
    QCOMPARE(w.platform.callsOf(Kind::OpenFileName).size(), 2);
    w.platform.fileNames.enqueue(std::nullopt);
    f.Save1->trigger();
    // The Save dialog had its name from the first save in this test, not from the cancelled Open.
    QCOMPARE(w.platform.lastFileRequest.fileName, path);
    QVERIFY(w.platform.errors().isEmpty());
}

void TestTableCommands::cancelledDialogsChangeNothing()
{
    QTemporaryDir dir;
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList lines = f.splitTable().lines();
    f.Save->trigger(); // the fake cancels: no name queued
    // A cancelled save must not pass for a save, or the run could later be lost without a
    // question.
    QVERIFY(f.tableHasUnsavedChanges());
    QVERIFY(QDir(dir.path()).isEmpty());
    // The changes are still unsaved, so Open asks first. Discard only lets it go on to its file
    // dialog, which is cancelled too, and the table must survive both steps.
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    f.Open->trigger();
    QCOMPARE(f.splitTable().lines(), lines);
    QVERIFY(w.platform.errors().isEmpty());
}

void TestTableCommands::saveToFullDiskKeepsChangesUnsaved()
{
    // A small disk of 64 KiB can be filled quickly. Where it cannot be mounted the test is
    // skipped, not failed.
    TmpfsMount disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why() + QStringLiteral("; the full-disk save is not tried")));
    const QString path = disk.filePath(QStringLiteral("run.txt"));
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // The first save goes to a disk with room, so that there is an older file the failing save
    // could damage.
    w.platform.fileNames.enqueue(path);
    f.Save->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    const QByteArray old = disk.contents(QStringLiteral("run.txt"));
    QVERIFY(!old.isEmpty());

    w.insertSplit(QStringLiteral("000412"), QStringLiteral("1000"));
    // Filled only now, after the second split and just before its save. Filled earlier, the first
    // save would have failed as well.
    QVERIFY(disk.fill());
    w.platform.fileNames.enqueue(path);
    f.Save->trigger();
    QCOMPARE(w.platform.errors(), QStringList {QStringLiteral("Failed to Save Stream.")});
    // Byte for byte the same: a failed save must neither cut the old file short nor leave it half
    // written.
    QCOMPARE(disk.contents(QStringLiteral("run.txt")), old);
    // The run is still only in the window, and closing it says so.
    QVERIFY(f.tableHasUnsavedChanges());
    w.platform.saveAnswers.enqueue(SaveAnswer::Cancel);
    // close() returns false when the window refuses, here because the question was answered with
    // Cancel.
    QVERIFY(!f.close());
    // Only closing asked; neither of the two saves did.
    QCOMPARE(w.platform.callsOf(Kind::AskSaveChanges).size(), 1);
}

void TestTableCommands::openMissingFileShowsError()
{
    QTemporaryDir dir;
    // The folder "gone" is never made, so opening the file is bound to fail.
    const QString path = dir.filePath(QStringLiteral("gone/missing.txt"));
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    const QStringList lines = f.splitTable().lines();
    w.platform.fileNames.enqueue(path);
    // The table is fresh, so the command reaches its file dialog without a question first.
    f.Open2->trigger();
    QCOMPARE(w.platform.errors(), QStringList {QStringLiteral("Cannot open file ") + path + '.'});
    // An Error call records the caption first; errors() above gave the message itself.
    QCOMPARE(w.platform.callsOf(Kind::Error).constFirst().texts.value(0),
             QStringLiteral("Stridemark"));
    QCOMPARE(f.splitTable().lines(), lines);
}

// Three commands with four outcomes each make twelve rows. Choosing Save and then cancelling the
// save dialog ends as Cancel does: the command stops and nothing is written.
void TestTableCommands::commandsAskAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<bool>("saveDialogChooses");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("fileWritten");
    // Each command that would lose the table asks first, and the answer decides the same way
    // for all of them.
    for (const char *command : {"Exit1", "Open", "Importlaps1"}) {
        const QString name = QString::fromLatin1(command);
        QTest::addRow("%s, save", command) << name << SaveAnswer::Save << true << true << true;
        QTest::addRow("%s, save, dialog cancelled", command)
                << name << SaveAnswer::Save << false << false << false;
        QTest::addRow("%s, discard", command)
                << name << SaveAnswer::Discard << false << true << false;
        QTest::addRow("%s, cancel", command)
                << name << SaveAnswer::Cancel << false << false << false;
    }
}

void TestTableCommands::commandsAskAboutUnsavedChanges()
{
    QFETCH(QString, command);
    QFETCH(SaveAnswer, answer);
    QFETCH(bool, saveDialogChooses);
    QFETCH(bool, goesOn);
    QFETCH(bool, fileWritten);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unsaved.txt"));
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList lines = f.splitTable().lines();
    // Every row starts with one unsaved split, so the question is sure to come.
    w.platform.saveAnswers.enqueue(answer);
    // The save dialog and the command's own dialog take names from one queue, and the save dialog
    // comes first. Its cancel is therefore queued explicitly; without that entry it would take the
    // laps file meant for Import laps.
    if (answer == SaveAnswer::Save)
        w.platform.fileNames.enqueue(saveDialogChooses ? std::optional<QString>(path)
                                                       : std::nullopt);
    // What the command's own dialog is answered: Open is cancelled there, Import laps gets a
    // watch file of five laps.
    const bool exits = command == QLatin1String("Exit1");
    const bool imports = command == QLatin1String("Importlaps1");
    const std::optional<QString> lapsFile =
            QStringLiteral(STRIDEMARK_TEST_DATA "/watch/laps-only.fit");
    if (!exits)
        w.platform.fileNames.enqueue(imports ? lapsFile : std::nullopt);

    f.findChild<QAction *>(command)->trigger();

    const QList<FakePlatform::Call> asked = w.platform.callsOf(Kind::AskSaveChanges);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.constFirst().texts,
             (QStringList {QStringLiteral("Stridemark"),
                           QStringLiteral("Save changes to the splits?")}));
    // The save dialog appears for the answer Save, even if it is then cancelled, and for no other.
    QCOMPARE(w.platform.callsOf(Kind::SaveFileName).size(), answer == SaveAnswer::Save ? 1 : 0);
    QCOMPARE(QFile::exists(path), fileWritten);
    QVERIFY(w.platform.errors().isEmpty());
    // Exit shows no dialog of its own, so the window's visibility tells whether it went on. For
    // the other two it is whether their file dialog came up.
    if (exits)
        QCOMPARE(!f.isVisible(), goesOn);
    else
        QCOMPARE(w.platform.callsOf(Kind::OpenFileName).size(), goesOn ? 1 : 0);
    if (imports && goesOn) {
        // The header and the five laps, which have replaced the split typed in above.
        QCOMPARE(f.splitTable().count(), 6);
    } else {
        // Open is cancelled in its own dialog even where it goes on, so its table stays as well.
        QCOMPARE(f.splitTable().lines(), lines);
        // Only a written file clears the flag. Discard lets the command go on but does not mark
        // the table as saved.
        QCOMPARE(f.tableHasUnsavedChanges(), !fileWritten);
    }
}

void TestTableCommands::noQuestionWithoutChanges_data()
{
    // The second row shows that the flag follows the saved state and is not merely set by the
    // first edit.
    QTest::addColumn<bool>("editThenUndo");
    QTest::newRow("fresh start") << false;
    QTest::newRow("edit undone") << true;
}

void TestTableCommands::noQuestionWithoutChanges()
{
    QFETCH(bool, editThenUndo);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (editThenUndo) {
        f.RichEdit1->setFocus(Qt::OtherFocusReason);
        f.RichEdit1->moveCursor(QTextCursor::End);
        // Return and x add a second line to a table that holds only its header.
        QTest::keyClick(f.RichEdit1, Qt::Key_Return);
        QTest::keyClicks(f.RichEdit1, QStringLiteral("x"));
        QVERIFY(f.tableHasUnsavedChanges());
        // Undone step by step, as far as the saved state and no further.
        for (int i = 0; i < 2 && f.tableHasUnsavedChanges(); ++i)
            QTest::keyClick(f.RichEdit1, Qt::Key_Z, Qt::ControlModifier);
        // Back to the header alone, so undo took away the typed line and nothing more.
        QCOMPARE(f.splitTable().count(), 1);
    }
    QVERIFY(f.close());
    // close() succeeded above without an answer being queued, and no question was recorded.
    QVERIFY(w.platform.callsOf(Kind::AskSaveChanges).isEmpty());
}

QTEST_MAIN(TestTableCommands)
#include "tst_tablecommands.moc"
