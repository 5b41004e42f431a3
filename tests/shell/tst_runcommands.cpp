// Commands that go on from a run already in the table, in the real window: a run continued after
// Open or Import laps, a total below the total so far, Delete last split, Clear compare, and a
// unit changed with splits in the table.

#include "chart/chartgraph.h"
#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/splitfile.h"
#include "split/splittable.h"
#include "windowfixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

namespace {

// Ten splits of 00:05:00 and 1000, as Insert writes them: a 10 km run of 50 minutes.
QStringList tenKilometres(const RegionalSettings &rs)
{
    QStringList lines {QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace"
                                      "\tT-speed")};
    for (int i = 1; i <= 10; ++i) {
        // The total time is built by an inner arg() pair as hours and minutes from i * 5 minutes:
        // i = 10 gives 50 / 60 = 0 and 50 % 60 = 50, so 00:50:00, beside a total distance of
        // 10000.00.
        const QString line = QStringLiteral("%1\t00:05:00\t1000.00\t00:05:00\t12.00\t%2\t%3.00"
                                            "\t00:05:00\t12.00")
                                     .arg(i)
                                     .arg(QStringLiteral("%1:%2:00")
                                                  .arg(i * 5 / 60, 2, 10, QLatin1Char('0'))
                                                  .arg(i * 5 % 60, 2, 10, QLatin1Char('0')))
                                     .arg(i * 1000);
        // The rows are built with a point and changed here in one go. Times hold colons only, so
        // nothing but the decimals is touched. The copy is needed because replace() works in place
        // and line is const.
        lines << QString(line).replace(QLatin1Char('.'), rs.decimalSeparator);
    }
    return lines;
}

// STRIDEMARK_TEST_DATA has to be a string literal, since it is joined to "/watch/" by the
// compiler.
QString watchFile(const char *name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + QLatin1String(name);
}

// Splits a table line at its tabs, in the order of the heading: 0 is the number, 2 the split
// distance, 3 the pace, 4 the speed, 5 the total time and 6 the total distance. Empty cells are
// kept, so the indexes do not shift.
QStringList cells(const QString &line)
{
    return line.split(QLatin1Char('\t'));
}

} // namespace

// Qt Test runs each slot once for every row of its _data partner. Each run builds a WindowFixture
// of its own, so splits, units and language set by one row do not reach the next.
class TestRunCommands : public QObject
{
    Q_OBJECT

private slots:
    void runContinuesAfterOpenOrImport_data();
    void runContinuesAfterOpenOrImport();
    void totalBelowTheTotalSoFarIsRefused_data();
    void totalBelowTheTotalSoFarIsRefused();
    void deleteLastSplit_data();
    void deleteLastSplit();
    void clearCompare_data();
    void clearCompare();
    void distanceUnitWithSplits_data();
    void distanceUnitWithSplits();
    void speedUnitWithSplits_data();
    void speedUnitWithSplits();
    void noQuestionWithoutAChange_data();
    void noQuestionWithoutAChange();
};

void TestRunCommands::runContinuesAfterOpenOrImport_data()
{
    QTest::addColumn<QString>("how"); // "rtf", "plain" or "import"
    QTest::addColumn<QChar>("decimal");
    // The table's run: its rows, then the totals after one more split of 00:16:00 and 1000,
    // and the average split the status bar shows then.
    QTest::addColumn<int>("rows");
    // The run's own total plus the added split: 00:50:00 + 00:16:00 is 01:06:00 for the files, and
    // 00:22:23 + 00:16:00 is 00:38:23 for the laps.
    QTest::addColumn<QString>("totalTime");
    QTest::addColumn<QString>("totalDistance");
    // The total time over all splits, the added one included, with the fraction of a second cut
    // off. The files give 66 minutes / 11 = 6:00. The laps give 2303 s / 6 = 383.83 s, shown as
    // 0:06:23 and not rounded up to 0:06:24.
    QTest::addColumn<QString>("averageSplit");
    QTest::newRow("split file") << "rtf" << QChar('.') << 10 << "01:06:00"
                                << "11000.00"
                                << "Ave. split: 0:06:00";
    QTest::newRow("split file, comma") << "rtf" << QChar(',') << 10 << "01:06:00"
                                       << "11000,00"
                                       << "Ave. split: 0:06:00";
    QTest::newRow("plain text") << "plain" << QChar('.') << 10 << "01:06:00"
                                << "11000.00"
                                << "Ave. split: 0:06:00";
    // Five laps, 00:22:23 over 4513.08 m: entered through Insert, they count already.
    QTest::newRow("import laps") << "import" << QChar('.') << 5 << "00:38:23"
                                 << "5513.08"
                                 << "Ave. split: 0:06:23";
}

void TestRunCommands::runContinuesAfterOpenOrImport()
{
    QFETCH(QString, how);
    QFETCH(QChar, decimal);
    QFETCH(int, rows);
    QFETCH(QString, totalTime);
    QFETCH(QString, totalDistance);
    QFETCH(QString, averageSplit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    // Work before the file: two splits the file knows nothing of.
    w.insertSplit(QStringLiteral("001000"), QStringLiteral("2500"));
    // The second insert makes 00:20:00 and 5000 in two rows. Were any of it carried over, the row
    // number, both totals and the average checked at the end would all come out wrong.
    w.insertSplit(QStringLiteral("001000"), QStringLiteral("2500"));
    // The inserted splits are unsaved, so the question about them comes up inside trigger(). Its
    // answer must be in the queue before that, as must the file name.
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);

    if (how == QLatin1String("import")) {
        w.platform.fileNames.enqueue(watchFile("laps-only.fit"));
        f.Importlaps1->trigger();
    } else {
        // Both kinds are written under the same name, so the extension cannot tell them apart;
        // only the content differs.
        const QString path = dir.filePath(QStringLiteral("run.txt"));
        const QStringList lines = tenKilometres(w.regional);
        if (how == QLatin1String("rtf")) {
            splitfile::save(path, lines);
        } else {
            // The QFile goes out of scope at the end of this branch, which closes it and flushes
            // its buffer before Open reads the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        }
        w.platform.fileNames.enqueue(path);
        f.Open->trigger();
        // The table is the file's, not a row rewritten; the total fields show its totals.
        QCOMPARE(f.splitTable().lines(), lines);
        QVERIFY(!f.tableHasUnsavedChanges());
        QCOMPARE(f.MaskEdit4->text(), w.num(QStringLiteral("10000.00")));
        // parseTime gives a time as a fraction of a day, so 50 minutes is 50 / 1440.
        QCOMPARE(formats::parseTime(f.MaskEdit2->text(), w.regional), 50.0 / 1440);
    }
    QVERIFY(w.platform.errors().isEmpty());
    // SplitCount leaves out the heading, which the table's own count takes in.
    QCOMPARE(f.runningState().SplitCount, rows);
    QCOMPARE(f.splitTable().count(), rows + 1);

    // The next split is row N + 1, added to the file's totals, and the summary divides by N + 1.
    w.insertSplit(QStringLiteral("001600"), QStringLiteral("1000"));
    QVERIFY(w.platform.errors().isEmpty());
    // With the heading at 0, the new split N + 1 is at index rows + 1. A count begun afresh would
    // have numbered it 1 or left it somewhere else.
    const QStringList last = cells(f.splitTable().line(rows + 1));
    QCOMPARE(last.at(0), QString::number(rows + 1));
    QCOMPARE(last.at(5), totalTime);
    QCOMPARE(last.at(6), totalDistance);
    QCOMPARE(f.statusPanel(2)->text(), averageSplit);
    // The chart must hold the loaded rows as well as the new one: 11 points after a file, 6 after
    // the laps.
    QCOMPARE(f.chart()->model().series(mainseries::CurrentSplit).count(), rows + 1);
}

void TestRunCommands::totalBelowTheTotalSoFarIsRefused_data()
{
    QTest::addColumn<bool>("danish");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<bool>("time"); // the total time typed, else the total distance
    QTest::addColumn<QString>("typed");
    // The message quotes the total as typed ("5000", without decimals) and the total so far as the
    // table writes it ("10000.00").
    QTest::addColumn<QString>("message");
    // The split a step back used to give: the size of the difference.
    QTest::addColumn<QString>("stepBack");
    QTest::newRow("time") << false << QChar('.') << true << "004005"
                          << "The total 00:40:05 is less than the total so far, 00:49:52."
                          << "00:09:47";
    QTest::newRow("time, Danish") << true << QChar(',') << true << "004005"
                                  << "Totalen 00:40:05 er mindre end totalen indtil nu, 00:49:52."
                                  << "00:09:47";
    QTest::newRow("distance") << false << QChar('.') << false << "5000"
                              << "The total 5000 is less than the total so far, 10000.00."
                              << "5000.00";
    QTest::newRow("distance, Danish") << true << QChar(',') << false << "9999,5"
                                      << "Totalen 9999,5 er mindre end totalen indtil nu, 10000,00."
                                      << "0,50";
}

void TestRunCommands::totalBelowTheTotalSoFarIsRefused()
{
    QFETCH(bool, danish);
    QFETCH(QChar, decimal);
    QFETCH(bool, time);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stepBack);
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    // One split makes its own figures the totals so far, 00:49:52 and 10000, and the split fields
    // are left showing the same.
    w.insertSplit(QStringLiteral("004952"), QStringLiteral("10000"));
    const QStringList table = f.splitTable().lines();
    // Each total field is paired with the split field that follows it, so the steps below serve
    // for time and distance alike.
    MaskEdit *total = time ? f.MaskEdit2 : f.MaskEdit4;
    MaskEdit *split = time ? f.MaskEdit1 : f.MaskEdit3;
    // Forgets the calls made while setting up, so that errors() below holds only what typing and
    // Enter bring about.
    w.platform.clearCalls();

    // Typed digit by digit: the split follows each total on the way that is taken (00:49:52,
    // where the first digits leave the total so far, gives 00:00:00), and is then left as it
    // is; never the size of the step back.
    if (time)
        WindowFixture::typeTime(total, typed);
    else
        WindowFixture::typeText(total, typed);
    const QString splitBefore = split->text();
    QVERIFY2(splitBefore != stepBack, qPrintable(splitBefore));
    // A distance being typed passes 5, 50, 500 and 5000, all below 10000, so the split is never
    // rewritten and still shows the 10000.00 that Insert left there.
    QCOMPARE(splitBefore, time ? QStringLiteral("00:00:00") : w.num(QStringLiteral("10000.00")));
    QVERIFY(w.platform.errors().isEmpty());

    // Enter reports it and records nothing, as often as it is pressed.
    QTest::keyClick(total, Qt::Key_Return);
    // Typing alone reported nothing; the message comes with Enter. The calls are not cleared in
    // between, so the second Enter is seen as the same message twice.
    QCOMPARE(w.platform.errors(), QStringList {message});
    QTest::keyClick(total, Qt::Key_Return);
    QCOMPARE(w.platform.errors(), (QStringList {message, message}));
    // A refusal must leave everything as it was: the rows, the split count and the split field.
    QCOMPARE(f.splitTable().lines(), table);
    QCOMPARE(f.runningState().SplitCount, 1);
    QCOMPARE(split->text(), splitBefore);

    // A total above the last is taken, and Insert records its split.
    if (time)
        WindowFixture::typeTime(total, QStringLiteral("010000"));
    else
        WindowFixture::typeText(total, w.num(QStringLiteral("12000")));
    // The new total less the total so far: 01:00:00 - 00:49:52 is 00:10:08, and 12000 - 10000 is
    // 2000. The refused total before it leaves no trace in the sum.
    QCOMPARE(split->text(), time ? QStringLiteral("00:10:08") : w.num(QStringLiteral("2000.00")));
    QTest::keyClick(total, Qt::Key_Return);
    // Still the two earlier refusals, so this Enter was accepted. The table then has its heading
    // and two splits.
    QCOMPARE(w.platform.errors().size(), 2);
    QCOMPARE(f.splitTable().count(), 3);
    QCOMPARE(cells(f.splitTable().line(2)).at(time ? 5 : 6),
             time ? QStringLiteral("01:00:00") : w.num(QStringLiteral("12000.00")));
}

void TestRunCommands::deleteLastSplit_data()
{
    QTest::addColumn<QString>("how"); // "menu" or "button"
    // How many splits are inserted before the command. One leaves an empty table behind, and none
    // checks that the command does nothing and reports no error.
    QTest::addColumn<int>("splits");
    QTest::addColumn<bool>("danish");
    QTest::newRow("menu") << "menu" << 3 << false;
    QTest::newRow("button") << "button" << 3 << false;
    QTest::newRow("button, Danish") << "button" << 2 << true;
    QTest::newRow("the only split") << "menu" << 1 << false;
    QTest::newRow("no split") << "button" << 0 << false;
}

void TestRunCommands::deleteLastSplit()
{
    QFETCH(QString, how);
    QFETCH(int, splits);
    QFETCH(bool, danish);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    // The ampersand marks the menu item's mnemonic key; the button's tooltip carries the same
    // words without it.
    QCOMPARE(f.Deletelastsplit1->text(),
             danish ? QStringLiteral("&Slet sidste split") : QStringLiteral("&Delete last split"));
    QCOMPARE(f.SpeedButton14->toolTip(),
             danish ? QStringLiteral("Slet sidste split") : QStringLiteral("Delete last split"));
    // Splits of 00:05:00, 00:06:00, 00:07:00 ... over a kilometre each.
    for (int i = 0; i < splits; ++i)
        w.insertSplit(QStringLiteral("00%1").arg(5 + i, 2, 10, QLatin1Char('0')) + "00",
                      QStringLiteral("1000"));
    // Taken before the command, so that the rows left can be compared text for text and not only
    // counted.
    const QStringList before = f.splitTable().lines();

    if (how == QLatin1String("menu"))
        f.Deletelastsplit1->trigger();
    else
        QTest::mouseClick(f.SpeedButton14, Qt::LeftButton);
    QVERIFY(w.platform.errors().isEmpty());
    // Deleting from an empty table leaves 0 splits, not -1.
    const int left = std::max(splits - 1, 0);
    QCOMPARE(f.splitTable().lines(), before.mid(0, left + 1));
    QCOMPARE(f.runningState().SplitCount, left);
    // The chart is rebuilt, and the totals are the row's before.
    QCOMPARE(f.chart()->model().series(mainseries::CurrentSplit).count(), left);
    // The text tells two empty tables apart. With no split to delete the field still reads "0", as
    // at start; after the only split is deleted it has been rewritten as "0.00".
    QCOMPARE(f.MaskEdit4->text(),
             splits == 0 ? QStringLiteral("0") : QString::number(left * 1000) + ".00");
    if (left > 0)
        QVERIFY(f.tableHasUnsavedChanges());

    // The next split continues from the row before the one deleted.
    w.insertSplit(QStringLiteral("001000"), QStringLiteral("1000"));
    // The new row takes the number of the deleted one, so the numbering has no gap.
    const QStringList last = cells(f.splitTable().line(left + 1));
    QCOMPARE(last.at(0), QString::number(left + 1));
    QCOMPARE(last.at(6), QString::number((left + 1) * 1000) + ".00");
    // The minutes that remain, 5 + 6 + ..., and the 10 just added, as a fraction of a day. For
    // three splits left is 2: 2 * 5 + 2 * 1 / 2 + 10 = 21 minutes, which is 5 + 6 + 10. The
    // halving is exact, since one of two neighbouring numbers is even.
    QCOMPARE(formats::parseTime(last.at(5), w.regional),
             (left * 5 + left * (left - 1) / 2 + 10) / 1440.0);
}

void TestRunCommands::clearCompare_data()
{
    QTest::addColumn<bool>("slotTwo");
    QTest::addColumn<bool>("danish");
    QTest::newRow("#1") << false << false;
    QTest::newRow("#2") << true << false;
    QTest::newRow("#1, Danish") << false << true;
}

void TestRunCommands::clearCompare()
{
    QFETCH(bool, slotTwo);
    QFETCH(bool, danish);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    const QString path = dir.filePath(QStringLiteral("earlier.txt"));
    splitfile::save(path, tenKilometres(w.regional));
    // Both slots are filled with the same run of ten splits, so a clear that reached the wrong
    // slot, or both, would show. Each click asks for a file, hence one queued name per button.
    for (QToolButton *open : {f.SpeedButton2, f.SpeedButton11}) {
        w.platform.fileNames.enqueue(path);
        QTest::mouseClick(open, Qt::LeftButton);
    }
    QVERIFY(w.platform.errors().isEmpty());
    // A reference, so the checks after the clear read the model as it then is.
    ChartModel &m = f.chart()->model();

    // The two items differ in their mnemonic as well as their number, so each text is checked in
    // full.
    QAction *clear = slotTwo ? f.Compare2Clear1 : f.Compare1Clear1;
    QCOMPARE(clear->text(),
             danish ? (slotTwo ? QStringLiteral("Fje&rn sammenligning #2")
                               : QStringLiteral("Fj&ern sammenligning #1"))
                    : (slotTwo ? QStringLiteral("Clea&r compare #2")
                               : QStringLiteral("&Clear compare #1")));
    clear->trigger();

    // The slot as at start: its series empty and hidden, its toggles (and their items) up.
    const SlotSeries mine = comparisonSeries(slotTwo ? ComparisonSlot::Two : ComparisonSlot::One);
    const SlotSeries other = comparisonSeries(slotTwo ? ComparisonSlot::One : ComparisonSlot::Two);
    for (SeriesId id : {mine.split, mine.total}) {
        // Data, the series' active flag and the graph's visibility are checked one by one, because
        // an emptied series could still be switched on.
        QVERIFY(m.series(id).isEmpty());
        QVERIFY(!m.series(id).active);
        QVERIFY(!f.chart()->graph(id)->visible());
    }
    // The split toggle comes first and the total toggle second; the last step relies on that order
    // when it clicks toggles[0].
    QToolButton *toggles[] = {slotTwo ? f.SpeedButton12 : f.SpeedButton9,
                              slotTwo ? f.SpeedButton13 : f.SpeedButton10};
    for (QToolButton *toggle : toggles)
        QVERIFY(!toggle->isChecked());
    // The menu items that mirror the toggles are looked up by object name under Graf1.
    const char *items[] = {slotTwo ? "Compare2Split1" : "Compare1Split1",
                           slotTwo ? "Compare2Total1" : "Compare1Total1"};
    for (const char *item : items)
        QVERIFY(!f.Graf1->findChild<QAction *>(QLatin1String(item))->isChecked());
    // The other slot keeps its run.
    for (SeriesId id : {other.split, other.total}) {
        // Ten points and still active: clearing one slot must neither empty the other nor hide it.
        QCOMPARE(m.series(id).count(), 10);
        QVERIFY(m.series(id).active);
    }
    // The toggles show the empty slot again, with nothing in it.
    QTest::mouseClick(toggles[0], Qt::LeftButton);
    // The click switches the split series on again without bringing back any of the cleared
    // points.
    QVERIFY(m.series(mine.split).active);
    QVERIFY(m.series(mine.split).isEmpty());
}

void TestRunCommands::distanceUnitWithSplits_data()
{
    QTest::addColumn<bool>("danish");
    QTest::addColumn<int>("splits");
    // The answer given to the question. It decides whether the distances are converted, not
    // whether the unit changes.
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::newRow("Yes") << false << 10 << true << "Convert the 10 splits from Meter to Miles?";
    QTest::newRow("No") << false << 10 << false << "Convert the 10 splits from Meter to Miles?";
    QTest::newRow("Yes, Danish") << true << 10 << true
                                 << "Omregn de 10 splittider fra Meter til Miles?";
    // A single split has a wording of its own, without the number.
    QTest::newRow("one split") << false << 1 << true << "Convert the split from Meter to Miles?";
    QTest::newRow("one split, Danish")
            << true << 1 << false << "Omregn splittiden fra Meter til Miles?";
}

void TestRunCommands::distanceUnitWithSplits()
{
    QFETCH(bool, danish);
    QFETCH(int, splits);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    for (int i = 0; i < splits; ++i)
        w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList before = f.splitTable().lines();
    // Clears what the inserts logged, so exactly one question can be expected below.
    w.platform.clearCalls();
    w.platform.yesNoAnswers.enqueue(yes);

    f.Miles1->trigger();
    const QList<FakePlatform::Call> asked = w.platform.callsOf(Kind::AskYesNo);
    QCOMPARE(asked.size(), 1);
    // The title stays "Confirm" in the Danish rows too; only the question is translated.
    QCOMPARE(asked.constFirst().texts, (QStringList {QStringLiteral("Confirm"), question}));
    QVERIFY(w.platform.errors().isEmpty());
    // The unit is chosen either way.
    QVERIFY(f.Miles1->isChecked());
    QCOMPARE(f.Label3->text(), QStringLiteral("(Miles)"));

    if (!yes) {
        // Today's way: the numbers stay, read in the new unit.
        QCOMPARE(f.splitTable().lines(), before);
        QCOMPARE(f.MaskEdit3->text(), QStringLiteral("1000.00"));
        QCOMPARE(f.MaskEdit4->text(), QString::number(splits * 1000) + ".00");
        return;
    }
    // Every distance converted, then Update: the paces and speeds are those of the same run.
    QCOMPARE(f.splitTable().count(), splits + 1);
    const QStringList first = cells(f.splitTable().line(1));
    // 1000 m is 0.6214 mile, kept as 0.62. Pace and speed keep their own units and are worked out
    // again from the rounded distance: 0.62 mile in five minutes is about 998 m, so 11.97 km/h
    // where the row had 12.00.
    QCOMPARE(first.at(2), QStringLiteral("0.62"));
    QCOMPARE(first.at(3), QStringLiteral("00:05:00"));
    QCOMPARE(first.at(4), QStringLiteral("11.97"));
    const QStringList last = cells(f.splitTable().line(splits));
    // The total after ten splits is not ten times the rounded 0.62, which would be 6.20.
    QCOMPARE(last.at(6), splits == 10 ? QStringLiteral("6.22") : QStringLiteral("0.62"));
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("0.62"));
    QCOMPARE(f.MaskEdit4->text(), splits == 10 ? QStringLiteral("6.22") : QStringLiteral("0.62"));
    QCOMPARE(f.runningState().SplitCount, splits);
    // The next split is typed in miles and continues the run.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("0.62"));
    // The typed distance is added to the converted total: 6.22 + 0.62 = 6.84, or 0.62 + 0.62 =
    // 1.24 after one split.
    QCOMPARE(cells(f.splitTable().line(splits + 1)).at(6),
             splits == 10 ? QStringLiteral("6.84") : QStringLiteral("1.24"));
}

void TestRunCommands::speedUnitWithSplits_data()
{
    QTest::addColumn<bool>("danish");
    QTest::addColumn<bool>("yes");
    // The question names speed and pace units together, because one menu item sets both. In Danish
    // the old unit reads Km/t, while Mph stays as it is.
    QTest::addColumn<QString>("question");
    QTest::newRow("Yes") << false << true
                         << "Convert the paces and speeds of the 10 splits from Km/h, min/km "
                            "to Mph, min/mile?";
    QTest::newRow("No") << false << false
                        << "Convert the paces and speeds of the 10 splits from Km/h, min/km "
                           "to Mph, min/mile?";
    QTest::newRow("Yes, Danish") << true << true
                                 << "Omregn pace og hastighed for de 10 splittider fra "
                                    "Km/t, min/km til Mph, min/mile?";
}

void TestRunCommands::speedUnitWithSplits()
{
    QFETCH(bool, danish);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    for (int i = 0; i < 10; ++i)
        w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // Speed mode: the axis is titled by the speed unit.
    QTest::mouseClick(f.RadioGroup1Items->button(0), Qt::LeftButton);
    // Kept from before the change, so that a No can be seen to leave the axis alone.
    const QString title = f.chart()->model().rightAxisTitle;
    const QStringList before = f.splitTable().lines();
    w.platform.clearCalls();
    w.platform.yesNoAnswers.enqueue(yes);

    f.Mph1->trigger();
    const QList<FakePlatform::Call> asked = w.platform.callsOf(Kind::AskYesNo);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.constFirst().texts, (QStringList {QStringLiteral("Confirm"), question}));
    // As with the distance unit, the item is chosen whatever the answer; a No only keeps the rows
    // and the axis title.
    QVERIFY(f.Mph1->isChecked());
    if (!yes) {
        QCOMPARE(f.splitTable().lines(), before);
        QCOMPARE(f.chart()->model().rightAxisTitle, title);
        return;
    }
    // Update in the new unit: 12 km/h is 7.46 mph, 5 minutes a kilometre 8:02 a mile.
    const QStringList first = cells(f.splitTable().line(1));
    QCOMPARE(first.at(3), QStringLiteral("00:08:02"));
    QCOMPARE(first.at(4), QStringLiteral("7.46"));
    // The chart plots the figure as the table rounds it. The unrounded 12 / 1.609 is about 7.458,
    // which QCOMPARE would not accept as 7.46.
    QCOMPARE(f.chart()->model().series(mainseries::CurrentSplit).point(0).y, 7.46);
    QCOMPARE(f.chart()->model().rightAxisTitle, QStringLiteral("Mph"));
    QVERIFY(w.platform.errors().isEmpty());
}

void TestRunCommands::noQuestionWithoutAChange_data()
{
    // The object name of the menu action, by which the test finds it.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("splits");
    QTest::addColumn<QString>("table"); // "rows", "header" or "unreadable"
    // Choosing the unit already in force changes nothing, so there is nothing to ask even with two
    // splits in the table.
    QTest::newRow("the distance unit in force") << "Meter1" << 2 << "rows";
    QTest::newRow("the speed unit in force") << "Kmt1" << 2 << "rows";
    QTest::newRow("distance, no split") << "Kilometer1" << 0 << "header";
    QTest::newRow("speed, no split") << "Mphmin100m1" << 0 << "header";
    // The table has a line below its heading here, but none that reads as a split, so counting
    // lines would not be enough to decide whether to ask.
    QTest::newRow("distance, no row that reads") << "Yards1" << 0 << "unreadable";
}

void TestRunCommands::noQuestionWithoutAChange()
{
    QFETCH(QString, item);
    QFETCH(int, splits);
    QFETCH(QString, table);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    for (int i = 0; i < splits; ++i)
        w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    if (table == QLatin1String("unreadable"))
        f.splitTable().append(QStringLiteral("a note typed by hand"));
    const QStringList before = f.splitTable().lines();
    w.platform.clearCalls();
    // A Yes is queued although no question is expected. Should one come, it would show in the
    // calls, and any conversion would show in the rows.
    w.platform.yesNoAnswers.enqueue(true);

    f.findChild<QAction *>(item)->trigger();
    QVERIFY(w.platform.callsOf(Kind::AskYesNo).isEmpty());
    // Leaving out the question must not leave out the choice: the item is checked in all of these
    // cases.
    QVERIFY(f.findChild<QAction *>(item)->isChecked());
    QCOMPARE(f.splitTable().lines(), before);
}

// Supplies main() and the application object that the widgets need. The .moc include below belongs
// to it, since a Q_OBJECT class defined in a .cpp has its meta-object code compiled in there.
QTEST_MAIN(TestRunCommands)
#include "tst_runcommands.moc"
