// Split entry in the real window: typing, Enter, the derivations, the mask check, the key filter.

#include "windowfixture.h"

#include "split/formats.h"
#include "split/linestore.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

// Drives the real window through simulated keys and clicks, with a fake platform that records
// error messages. In these tests MaskEdit1 is the split time, MaskEdit3 the split distance,
// MaskEdit2 the total time and MaskEdit4 the total distance; BitBtn1 is Insert, BitBtn2 Update and
// BitBtn3 Erase all. Each test builds its own WindowFixture, so nothing typed in one reaches the
// next.
class TestEntry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its rows by name alone: X_data fills the table, then X runs once
    // for each row. Renaming one of a pair without the other leaves QFETCH with nothing to fetch.
    void focusComesBackToTheSplitTime_data();
    void focusComesBackToTheSplitTime();
    void tabComesIntoTheCheckedMode();
    void insertTypedSplit_data();
    void insertTypedSplit();
    void enterInEntryFieldInserts_data();
    void enterInEntryFieldInserts();
    void enterInTableIsNewLine();
    void typingAfterInsertReplacesTheSplit();
    void typedTotalsDeriveSplit_data();
    void typedTotalsDeriveSplit();
    void typingATotalOverItsTextSaysNothing();
    void totalThatDoesNotConvertIsReportedOnLeaving_data();
    void totalThatDoesNotConvertIsReportedOnLeaving();
    void badSplitDistanceStopsInsert();
    void splitNoRunHoldsIsRefused_data();
    void splitNoRunHoldsIsRefused();
    void runPastADay_data();
    void runPastADay();
    void programSetTimeKeepsItsHours_data();
    void programSetTimeKeepsItsHours();
    void leavingIncompleteTimeIsRefused_data();
    void leavingIncompleteTimeIsRefused();
    void escapeAbandonsTyping();
    void escapeGivesBackWhatTheFieldShowed_data();
    void escapeGivesBackWhatTheFieldShowed();
    void timesTypedFromTheRight_data();
    void timesTypedFromTheRight();
    void typingAtAChosenPlaceEditsTheMask_data();
    void typingAtAChosenPlaceEditsTheMask();
    void enterWithIncompleteTotalTimeIsRefused();
    void clickingInsertAwayFromIncompleteTime();
    void commandThatSetsTheFieldEndsTheRefusal();
    void keyFilter_data();
    void keyFilter();
    void pastedTextIsNotFiltered();
};

void TestEntry::insertTypedSplit_data()
{
    addDecimalRows();
}

// Records one split typed by hand and checks what Insert leaves behind: the row, the total fields,
// the running state and the focus. The rows of the data function repeat it under different decimal
// signs, so the expected distances and speeds go through num() while the times stay as written.
void TestEntry::insertTypedSplit()
{
    QFETCH(QChar, decimal);
    WindowFixture w(regionalWith(decimal));
    // Focus and key handling depend on the window being active. QVERIFY returns from the test when
    // it is not, which is clearer than a string of focus failures further down.
    QVERIFY(w.activated);

    // Only digits are given for the time; the mask supplies the separators, so 000500 stands in
    // the field as 00:05:00.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));

    WindowControls &f = w.ui;
    QCOMPARE(f.splitTable().count(), 2);
    // Columns are number, then time, distance, pace and speed of the split, then the same four of
    // the run so far. 1000 m in 5 minutes is a pace of 5:00 per km and 12.00 km/h, and for the
    // first split both halves are alike.
    QCOMPARE(f.splitTable().line(1),
             w.num(QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t"
                                  "00:05:00\t12.00")));
    QCOMPARE(f.MaskEdit3->text(), w.num(QStringLiteral("1000.00")));
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:05:00"));
    QCOMPARE(f.MaskEdit4->text(), w.num(QStringLiteral("1000.00")));
    QCOMPARE(f.runningState().SplitCount, 1);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
    QVERIFY(w.platform.errors().isEmpty());

    // The split fields keep their values: Enter again records the same split.
    QTest::keyClick(f.MaskEdit1, Qt::Key_Return);
    // The second row adds the same 00:05:00 and 1000.00 to the totals, giving 00:10:00 and
    // 2000.00, while pace and speed stay as they were because both splits are equally fast.
    QCOMPARE(f.splitTable().line(2),
             w.num(QStringLiteral("2\t00:05:00\t1000.00\t00:05:00\t12.00\t00:10:00\t2000.00\t"
                                  "00:05:00\t12.00")));
}

void TestEntry::enterInEntryFieldInserts_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("split time") << QStringLiteral("MaskEdit1");
    QTest::newRow("split distance") << QStringLiteral("MaskEdit3");
    QTest::newRow("total time") << QStringLiteral("MaskEdit2");
    QTest::newRow("total distance") << QStringLiteral("MaskEdit4");
}

// Nothing is typed, so the row comes from the values the fields start with; what matters is that
// Enter inserts from whichever field has the focus and that the focus then goes to the split time.
// Key_Enter is the key on the number pad, where the other tests press Key_Return, so both keys are
// covered.
void TestEntry::enterInEntryFieldInserts()
{
    QFETCH(QString, field);
    WindowFixture w;
    QVERIFY(w.activated);
    auto *edit = w.form->findChild<MaskEdit *>(field);
    QVERIFY(edit);
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(w.ui.runningState().SplitCount, 1);
    QCOMPARE(w.ui.splitTable().count(), 2);
    QCOMPARE(QApplication::focusWidget(), w.ui.MaskEdit1);
}

// Relies on Insert leaving the split time selected: the digits typed next must replace the old
// time, not edit it at some caret position. The same holds for the distance when Tab enters it, or
// 800 would be mixed into the 1000.00 already there.
void TestEntry::typingAfterInsertReplacesTheSplit()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);

    // No caret placing by hand: the user just types the next split over the last one.
    QTest::keyClicks(f.MaskEdit1, QStringLiteral("000430"));
    QTest::keyClick(f.MaskEdit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit3);
    QTest::keyClicks(f.MaskEdit3, QStringLiteral("800"));
    QTest::keyClick(f.MaskEdit3, Qt::Key_Return);

    QCOMPARE(f.splitTable().count(), 3);
    QCOMPARE(f.splitTable().line(2).section(QLatin1Char('\t'), 0, 2),
             QStringLiteral("2\t00:04:30\t800.00"));
    // The total follows from the recorded 00:05:00 plus the new 00:04:30.
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:09:30"));
}

// The table is an ordinary text box in which Enter has to stay a line break. If the window took
// Enter there as Insert, nobody could add a line by hand; the count of splits staying at 0 shows
// that it does not.
void TestEntry::enterInTableIsNewLine()
{
    WindowFixture w;
    QVERIFY(w.activated);
    QPlainTextEdit *box = w.ui.RichEdit1;
    box->setFocus(Qt::OtherFocusReason);
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("typed"));
    QCOMPARE(w.ui.runningState().SplitCount, 0);
    // Exactly one line break stands between the heading and the typed word, so the heading has no
    // line end of its own and Enter added just one.
    QVERIFY(box->toPlainText().endsWith(QStringLiteral("T-speed\ntyped")));
}

void TestEntry::typedTotalsDeriveSplit_data()
{
    addDecimalRows();
}

void TestEntry::typedTotalsDeriveSplit()
{
    QFETCH(QChar, decimal);
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));

    // Totals read off a watch: the split fields follow at once, measured from the last Insert.
    WindowFixture::typeTime(f.MaskEdit2, QStringLiteral("001200"));
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:07:00"));
    WindowFixture::typeText(f.MaskEdit4, w.num(QStringLiteral("2500.5")));
    QCOMPARE(f.MaskEdit3->text(), w.num(QStringLiteral("1500.50")));
    // Deriving only fills fields. The run itself moves on Insert, so the count is still that of
    // the first split.
    QCOMPARE(f.runningState().SplitCount, 1);
    QVERIFY(w.platform.errors().isEmpty());

    QTest::keyClick(f.MaskEdit4, Qt::Key_Return);
    // Paces are cut to whole seconds, not rounded: 420 s over 1.5005 km is 279.9 s, shown as
    // 00:04:39, and 720 s over 2.5005 km is 287.9 s, shown as 00:04:47. Speeds are rounded to two
    // places, 12.861 becoming 12.86.
    QCOMPARE(f.splitTable().line(2),
             w.num(QStringLiteral("2\t00:07:00\t1500.50\t00:04:39\t12.86\t00:12:00\t2500.50\t"
                                  "00:04:47\t12.50")));
}

// Guards against messages and jumping values while a total is still being typed. Errors are
// counted only at the end of each part, so a message at any digit in between would be caught.
void TestEntry::typingATotalOverItsTextSaysNothing()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.platform.clearCalls();
    // Entering the field selects its text: the total is typed over it, digit by digit, and the
    // half-typed masks ("1::", "12::", ...) wait without a word.
    f.MaskEdit2->setFocus(Qt::TabFocusReason);
    QVERIFY(f.MaskEdit2->hasSelectedText());
    const QString splitBefore = f.MaskEdit1->text();
    // The digits fill the time from the right, passing through values such as 00:00:12 and
    // 00:01:23. These lie below the 00:05:00 already recorded, so no split can be worked out and
    // the split field must keep its text. Only the last digit makes 00:12:30, which gives the
    // 00:07:30 checked after the loop.
    for (const QChar digit : QStringLiteral("001230")) {
        QTest::keyClick(f.MaskEdit2, digit.toLatin1());
        if (f.MaskEdit2->text() != QStringLiteral("00:12:30"))
            QCOMPARE(f.MaskEdit1->text(), splitBefore);
    }
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:12:30"));
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:07:30"));
    // The same for the distance: an emptied field waits too.
    WindowFixture::typeText(f.MaskEdit4, QString());
    // Backspace in the field just emptied must be harmless too. Then 2, 25 and 250, all less than
    // the 1000 recorded, have to pass without a message before 2500 gives the split of 1500.00.
    QTest::keyClick(f.MaskEdit4, Qt::Key_Backspace);
    QTest::keyClicks(f.MaskEdit4, QStringLiteral("2500"));
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("1500.00"));
}

void TestEntry::totalThatDoesNotConvertIsReportedOnLeaving_data()
{
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("message");
    const QString badTime = QStringLiteral("'20:65:00' is not a valid time.");
    const QString badNumber = QStringLiteral("'1.2.' is not a valid floating point value.");
    QTest::newRow("time, Tab") << true << false << badTime;
    QTest::newRow("time, Enter") << true << true << badTime;
    QTest::newRow("distance, Tab") << false << false << badNumber;
    QTest::newRow("distance, Enter") << false << true << badNumber;
}

// A total that cannot be converted is tolerated while the user types and reported once, when the
// field is left by Tab or Enter is pressed. The split beside it has to keep the last value that
// could be derived, not fall to zero or go blank.
void TestEntry::totalThatDoesNotConvertIsReportedOnLeaving()
{
    QFETCH(bool, time);
    QFETCH(bool, byEnter);
    QFETCH(QString, message);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.platform.clearCalls();
    MaskEdit *total = time ? f.MaskEdit2 : f.MaskEdit4;
    MaskEdit *split = time ? f.MaskEdit1 : f.MaskEdit3;
    QString splitBefore = split->text();
    if (time) {
        // "20:05:00" converts and is derived from; "20:65:00" does not.
        WindowFixture::typeTime(total, QStringLiteral("20"));
        // Typed at the first place, 20 turns 00:05:00 into 20:05:00, and the split is derived
        // afresh from that. The text to compare with is therefore taken again here; the one from
        // before the typing would no longer match.
        splitBefore = split->text();
        // The 6 lands in the tens of minutes and gives 20:65:00. The mask is complete, so the
        // check for blank places has nothing to object to; it is the conversion that fails, with a
        // message of its own.
        QTest::keyClicks(total, QStringLiteral("6"));
    } else {
        // "1.2" converts and is derived from; the second separator does not.
        WindowFixture::typeText(total, QStringLiteral("1.2"));
        splitBefore = split->text();
        // The key filter lets a second decimal sign through, which leaves the text as "1.2.".
        QTest::keyClick(total, '.');
    }
    QVERIFY(w.platform.errors().isEmpty());

    QTest::keyClick(total, byEnter ? Qt::Key_Return : Qt::Key_Tab);
    // Lets queued events run before the errors are read, so that a message raised late, or raised
    // twice, shows up in the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(w.platform.errors(), QStringList {message});
    QCOMPARE(split->text(), splitBefore);
    // Enter reports instead of inserting; a second Enter inserts, as after the message today.
    QCOMPARE(f.splitTable().count(), 2);
    // The first Enter used up the report. The second inserts from the split fields, which still
    // hold usable values, and adds no further message.
    if (byEnter) {
        QTest::keyClick(total, Qt::Key_Return);
        QCOMPARE(f.splitTable().count(), 3);
        QCOMPARE(w.platform.errors().size(), 1);
    }
}

// Insert takes the time before the distance, so a distance that cannot be read stops it half way:
// the total time has already been filled in, but no row is written and the count stays at 0. The
// first text recorded with an error is the title of the message box.
void TestEntry::badSplitDistanceStopsInsert()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    WindowFixture::typeTime(f.MaskEdit1, QStringLiteral("000500"));
    WindowFixture::typeText(f.MaskEdit3, QStringLiteral("1.2.3"));
    QTest::keyClick(f.MaskEdit3, Qt::Key_Return);

    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("'1.2.3' is not a valid floating point value.")});
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::Error).constFirst().texts.value(0),
             QStringLiteral("Stridemark"));
    QCOMPARE(f.splitTable().count(), 1);
    QCOMPARE(f.runningState().SplitCount, 0);
    // What the time step did stays.
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:05:00"));
}

void TestEntry::splitNoRunHoldsIsRefused_data()
{
    // The split distance, typed or pasted, under the distance unit item (metres when empty).
    QTest::addColumn<QString>("distance");
    // Digits can be typed, but the e of 1e308 would be dropped by the key filter, so rows with
    // false set the text directly and reach the conversion in full.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("unitItem");
    QTest::addColumn<QString>("shown");
    QTest::newRow("99,999,999,999,999 m typed") << QStringLiteral("99999999999999") << true
                                                << QString() << QStringLiteral("99999999999999 m");
    QTest::newRow("308 nines pasted") << QString(308, QLatin1Char('9')) << false << QString()
                                      << QString(308, QLatin1Char('9')) + QStringLiteral(" m");
    // Still a finite double, as is the row of 308 nines, so the conversion itself succeeds and
    // only the check on the length can refuse it.
    QTest::newRow("1e308 pasted") << QStringLiteral("1e308") << false << QString()
                                  << QStringLiteral("1e308 m");
    QTest::newRow("1500 km") << QStringLiteral("1500") << true << QStringLiteral("Kilometer1")
                             << QStringLiteral("1500 km");
    // Just over the limit when converted: 622 × 1.609344 is about 1001.0 km, while 621 miles would
    // be about 999.4 km. It shows that the limit applies to the real length, whatever the unit,
    // and that the message names the value in the unit typed.
    QTest::newRow("622 mi") << QStringLiteral("622") << true << QStringLiteral("Miles1")
                            << QStringLiteral("622 mi");
}

void TestEntry::splitNoRunHoldsIsRefused()
{
    // A split no run can hold is refused with its value named, and nothing moves: no row, the
    // totals and the running state as they were.
    QFETCH(QString, distance);
    QFETCH(bool, typed);
    QFETCH(QString, unitItem);
    QFETCH(QString, shown);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    if (!unitItem.isEmpty()) {
        auto *item = f.findChild<QAction *>(unitItem);
        QVERIFY(item);
        item->trigger();
    }
    auto *splitTime = f.findChild<MaskEdit *>(QStringLiteral("MaskEdit1"));
    auto *splitDistance = f.findChild<MaskEdit *>(QStringLiteral("MaskEdit3"));
    auto *totalTime = f.findChild<MaskEdit *>(QStringLiteral("MaskEdit2"));
    auto *totalDistance = f.findChild<MaskEdit *>(QStringLiteral("MaskEdit4"));
    QVERIFY(splitTime && splitDistance && totalTime && totalDistance);
    const QString totalTimeBefore = totalTime->text();
    const QString totalDistanceBefore = totalDistance->text();
    WindowFixture::typeTime(splitTime, QStringLiteral("000500"));
    if (typed) {
        WindowFixture::typeText(splitDistance, distance);
    } else {
        splitDistance->setFocus(Qt::OtherFocusReason);
        splitDistance->setText(distance);
    }
    w.platform.clearCalls();

    // Pressing Enter twice shows that a refusal leaves nothing behind that would let the same
    // split through the second time, and that each press gives one message, no more.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(splitDistance, Qt::Key_Return);
        QCOMPARE(w.platform.errors().size(), press + 1);
        QCOMPARE(w.platform.errors().constLast(),
                 QStringLiteral("The split distance %1 is more than 1000 km: no run is that long.")
                         .arg(shown));
        QCOMPARE(f.splitTable().count(), 1);
        QCOMPARE(f.runningState().SplitCount, 0);
        QCOMPARE(f.runningState().TotalTime, 0.0);
        QCOMPARE(f.runningState().TotalDistance, 0.0);
        QCOMPARE(totalTime->text(), totalTimeBefore);
        QCOMPARE(totalDistance->text(), totalDistanceBefore);
        QCOMPARE(splitDistance->text(), distance);
    }

    // A split a run can hold is row 1.
    splitDistance->setText(QStringLiteral("10"));
    // The five minutes typed at the start are still in the split time, and the chosen unit still
    // applies, so the row reads 10.00 in metres, kilometres and miles alike. The two refused
    // attempts have used up no number.
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QCOMPARE(f.splitTable().count(), 2);
    QVERIFY(f.splitTable().line(1).startsWith(QStringLiteral("1\t00:05:00\t10.00\t")));
    QCOMPARE(f.runningState().SplitCount, 1);
    QCOMPARE(w.platform.errors().size(), 2);
}

void TestEntry::runPastADay_data()
{
    // After a first split of 23 hours: what is typed for the second, what the fields then show
    // (before Enter), and the total time Insert writes ("" when it is not pressed).
    QTest::addColumn<QString>("splitDigits");
    QTest::addColumn<QString>("totalDigits");
    QTest::addColumn<QString>("splitShown");
    QTest::addColumn<QString>("totalShown");
    QTest::addColumn<QString>("rowTotal");
    const auto row = [](const char *name, const char *split, const char *total,
                        const char *splitShown, const char *totalShown, const char *rowTotal) {
        QTest::newRow(name) << QString::fromLatin1(split) << QString::fromLatin1(total)
                            << QString::fromLatin1(splitShown) << QString::fromLatin1(totalShown)
                            << QString::fromLatin1(rowTotal);
    };
    // Typing a split leaves the total field alone until Insert, hence 23:00:00 before Enter.
    // Insert then writes 23:00:00 + 02:00:00 as 25:00:00; a clock time that wraps at midnight
    // would give 01:00:00.
    row("split past a day", "020000", "", "02:00:00", "23:00:00", "25:00:00");
    row("total of 24 hours", "", "240000", "01:00:00", "24:00:00", "24:00:00");
    // The largest time that two hour places can hold; less the 23 hours recorded, it leaves a
    // split of 76:59:59.
    row("most a field takes", "", "995959", "76:59:59", "99:59:59", "99:59:59");
    // Two places for the hours: the third digit typed goes on to the minutes. The 10:00:00 it
    // leaves is below the total so far: the split field keeps the split typed before.
    row("100 hours cannot be typed", "", "1000000", "23:00:00", "10:00:00", "");
    // A total the fields cannot take as typed is still shown whole when Insert writes it.
    row("total past 99:59:59", "990000", "", "99:00:00", "23:00:00", "122:00:00");
}

// Follows a time of 24 hours or more the whole way round: from the field to the row, back to the
// total field, into the running state, and through Update from the table again. A wrap or a cut at
// any one of these steps would lose whole hours.
void TestEntry::runPastADay()
{
    QFETCH(QString, splitDigits);
    QFETCH(QString, totalDigits);
    QFETCH(QString, splitShown);
    QFETCH(QString, totalShown);
    QFETCH(QString, rowTotal);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("230000"), QStringLiteral("200000"));
    if (!splitDigits.isEmpty())
        WindowFixture::typeTime(f.MaskEdit1, splitDigits);
    if (!totalDigits.isEmpty())
        WindowFixture::typeTime(f.MaskEdit2, totalDigits);
    QCOMPARE(f.MaskEdit1->text(), splitShown);
    QCOMPARE(f.MaskEdit2->text(), totalShown);
    QVERIFY(w.platform.errors().isEmpty());
    // An empty total marks a row that only looks at the fields; Enter is not pressed there.
    if (rowTotal.isEmpty())
        return;

    // Enter goes to whichever field was typed in last. The other one was never entered, as empty
    // digits skip its typing altogether.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.splitTable().count(), 3);
    const QStringList cells = f.splitTable().line(2).split(QLatin1Char('\t'));
    QCOMPARE(cells.at(1), splitShown);
    QCOMPARE(cells.at(5), rowTotal);
    QCOMPARE(f.MaskEdit2->text(), rowTotal);
    // displayText() shows the mask as the user sees it, blanks included, so this also checks that
    // the field has widened to hold 122:00:00 in full and has no blank left over.
    QCOMPARE(f.MaskEdit2->displayText(), rowTotal);
    QCOMPARE(f.runningState().TotalTime, formats::parseTime(rowTotal, w.regional));
    // Update reads the table back to the same total.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // Update works the running state out again from the text of the table, so the long time must
    // also be readable when it comes from a cell.
    QCOMPARE(f.runningState().SplitCount, 2);
    QCOMPARE(f.runningState().TotalTime, formats::parseTime(rowTotal, w.regional));
    QCOMPARE(f.MaskEdit2->text(), rowTotal);
}

void TestEntry::programSetTimeKeepsItsHours_data()
{
    // Texts set one after the other into the total time field, each with what it then shows.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a single hour digit goes right")
            << QStringList {"0:15:00"} << QStringList {"_0:15:00"};
    QTest::newRow("three digits, then two again")
            << QStringList {"122:00:00", "05:00:00", "1000:00:00", "9:05:00"}
            << QStringList {"122:00:00", "05:00:00", "1000:00:00", "_9:05:00"};
    QTest::newRow("the longest time") << QStringList {"99999:59:59"} << QStringList {"99999:59:59"};
}

// A time set by the program may have more hour digits than one typed by hand. The texts are set
// one after the other into the same field, so it has to widen and narrow again: 122:00:00, then
// 05:00:00, then 1000:00:00. A width left over from the text before would show as extra blanks or
// lost digits.
void TestEntry::programSetTimeKeepsItsHours()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shown);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    for (int i = 0; i < texts.size(); ++i) {
        f.MaskEdit2->setText(texts.at(i));
        QCOMPARE(f.MaskEdit2->displayText(), shown.at(i));
        // A single hour digit leaves the first place blank, shown as an underscore. That place is
        // optional, so the field must still count as complete.
        QVERIFY(f.MaskEdit2->hasAcceptableInput());
        QCOMPARE(formats::parseTime(f.MaskEdit2->text(), w.regional),
                 formats::parseTime(texts.at(i), w.regional));
    }
    QVERIFY(w.platform.errors().isEmpty());
    // Typed over, the field keeps to its two places again.
    f.MaskEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.MaskEdit2, QStringLiteral("1234567"));
    // Typing brings back the two hour places: six digits fill the field and the seventh is
    // dropped. Nothing has been recorded yet, so the split derived from the total equals it.
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("12:34:56"));
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("12:34:56"));
    // Escape goes back to the time the program set, whole.
    QTest::keyClick(f.MaskEdit2, Qt::Key_Escape);
    QCOMPARE(f.MaskEdit2->displayText(), shown.constLast());
}

void TestEntry::leavingIncompleteTimeIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("blankPosition");
    QTest::addColumn<bool>("refused");
    QTest::newRow("split, first hour digit (optional)") << "MaskEdit1" << 0 << false;
    QTest::newRow("split, second hour digit") << "MaskEdit1" << 1 << true;
    QTest::newRow("split, last second digit") << "MaskEdit1" << 7 << true;
    QTest::newRow("total, minutes") << "MaskEdit2" << 3 << true;
}

// Blanks one place of a complete time and then tries to leave with Tab. Positions count the
// separators, which stand at 2 and 5, so 1 is the second hour digit, 3 the first minute digit and
// 7 the last second digit. Only the first hour digit may be missing.
void TestEntry::leavingIncompleteTimeIsRefused()
{
    QFETCH(QString, field);
    QFETCH(int, blankPosition);
    QFETCH(bool, refused);
    WindowFixture w;
    QVERIFY(w.activated);
    auto *edit = w.form->findChild<MaskEdit *>(field);
    QVERIFY(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->setCursorPosition(blankPosition);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->displayText().at(blankPosition), QChar('_'));
    w.platform.clearCalls();

    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();

    const QString message =
            QStringLiteral("Invalid input value.  Use escape key to abandon changes.");
    if (refused) {
        QCOMPARE(w.platform.errors(), QStringList {message});
        // A refusal has to keep the user in the field as well as give its message; the focus is
        // read after the queued events, when any move back has taken place.
        QCOMPARE(QApplication::focusWidget(), edit);
    } else {
        QVERIFY(w.platform.errors().isEmpty());
        QVERIFY(QApplication::focusWidget() != edit);
    }
}

// Covers Escape after a total that was valid for a moment and then broken. The 01:10:00 had
// already changed the split, so Escape has two fields to put back, not just the one that has the
// focus.
void TestEntry::escapeAbandonsTyping()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    f.MaskEdit2->setText(QStringLiteral("00:10:00"));
    const QString splitBefore = f.MaskEdit1->text();
    WindowFixture::typeTime(f.MaskEdit2, QStringLiteral("01"));
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("01:10:00"));
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("01:10:00"));
    f.MaskEdit2->setCursorPosition(4);
    // With the caret at 4, Backspace blanks the first minute digit at position 3 and the time is
    // incomplete. Without Escape, the Tab further down would be refused.
    QTest::keyClick(f.MaskEdit2, Qt::Key_Backspace);
    QVERIFY(!f.MaskEdit2->hasAcceptableInput());

    QTest::keyClick(f.MaskEdit2, Qt::Key_Escape);
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:10:00"));
    // The split beside it is back as it stood before the typing, not worked out again.
    QCOMPARE(f.MaskEdit1->text(), splitBefore);
    w.platform.clearCalls();
    QTest::keyClick(f.MaskEdit2, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit4);
}

namespace {

// The window's entry field of that name.
MaskEdit *entryField(const WindowFixture &w, const QString &name)
{
    return w.form->findChild<MaskEdit *>(name);
}

// Keys typed into a field: '\b' stands for Backspace, '\x1b' for Escape. A ':' comes with
// Shift held down first, as on the keyboards that have it over ';'.
void typeKeys(QWidget *edit, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (c == QChar(0x1b)) {
            QTest::keyClick(edit, Qt::Key_Escape);
        } else if (c == QLatin1Char(':')) {
            // Shift arrives as a key press of its own before the colon. A field that took it for
            // the end of the typing would stop filling from the right, and 4:55 would no longer
            // become 00:04:55.
            QTest::keyPress(edit, Qt::Key_Shift);
            QTest::keyClick(edit, ':', Qt::ShiftModifier);
            QTest::keyRelease(edit, Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(edit, c.toLatin1());
        }
    }
}

// A field entered as Tab enters it, its text selected, then the keys.
void typeOver(MaskEdit *edit, const QString &keys)
{
    edit->setFocus(Qt::TabFocusReason);
    // A field that already has the focus gets no new focus event from setFocus(), so its text is
    // selected here in any case. With no keys given, the field is simply left selected.
    edit->selectAll();
    typeKeys(edit, keys);
}

} // namespace

void TestEntry::escapeGivesBackWhatTheFieldShowed_data()
{
    // After a first split of 00:05:00 and 1000, Insert again with the split time or the total
    // time typed, or as it stands; then "01" typed (over the selected field, or at its first
    // place) and Escape.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typedBeforeInsert");
    QTest::addColumn<bool>("atFirstPlace");
    QTest::addColumn<QString>("shown");
    QTest::newRow("split time, the same split again")
            << "MaskEdit1" << QString() << false << "00:05:00";
    QTest::newRow("split time, a split typed the same") << "MaskEdit1"
                                                        << "500" << false << "00:05:00";
    QTest::newRow("split time, a new split") << "MaskEdit1"
                                             << "430" << false << "00:04:30";
    QTest::newRow("split time, at its first place")
            << "MaskEdit1" << QString() << true << "00:05:00";
    // The total Insert writes is the one typed: its text does not change.
    QTest::newRow("total time typed") << "MaskEdit2"
                                      << "1200" << false << "00:12:00";
    QTest::newRow("total time, at its first place") << "MaskEdit2"
                                                    << "1200" << true << "00:12:00";
}

// After Insert, the text that Escape returns to must be what Insert left in the field, even where
// Insert wrote the same text that was there already. A stale copy would bring back the time from
// before the last split.
void TestEntry::escapeGivesBackWhatTheFieldShowed()
{
    QFETCH(QString, field);
    QFETCH(QString, typedBeforeInsert);
    QFETCH(bool, atFirstPlace);
    QFETCH(QString, shown);
    WindowFixture w;
    QVERIFY(w.activated);
    MaskEdit *edit = entryField(w, field);
    MaskEdit *splitTime = entryField(w, QStringLiteral("MaskEdit1"));
    QVERIFY(edit && splitTime);
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    if (!typedBeforeInsert.isEmpty())
        typeOver(edit, typedBeforeInsert);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.ui.splitTable().count(), 3);
    QCOMPARE(edit->text(), shown);

    const QString splitShown = splitTime->text();
    edit->setFocus(Qt::TabFocusReason);
    if (atFirstPlace)
        QTest::keyClick(edit, Qt::Key_Home);
    else
        QCOMPARE(edit->selectedText(), edit->displayText());
    // Over the selection these digits give 00:00:01; at the first place they replace the hours, so
    // 00:12:00 becomes 01:12:00. In that last case the split changes to 01:00:00 on the way, and
    // Escape has to bring it back to 00:07:00.
    QTest::keyClicks(edit, QStringLiteral("01"));
    QVERIFY(edit->text() != shown);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->displayText(), shown);
    QVERIFY(!edit->isModified());
    // A total typed had its split worked out: that goes back too.
    QCOMPARE(splitTime->text(), splitShown);

    // Enter then goes on from what stood there, without a word: the split is recorded again,
    // after the total so far (not below it).
    w.platform.clearCalls();
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(w.ui.splitTable().count(), 4);
    const QStringList cells = w.ui.splitTable().line(3).split(QLatin1Char('\t'));
    // The recorded split is the one shown before the typing, so Enter used the restored values.
    // For the total rows the run goes on from 00:12:00 to 00:19:00; comparing these as text works
    // because both have two digits in every group.
    QCOMPARE(cells.at(1), splitShown);
    if (edit != splitTime)
        QVERIFY(cells.at(5) > shown);
}

void TestEntry::timesTypedFromTheRight_data()
{
    // Keys typed over the selected field ('\b' Backspace), under the time separator given, and
    // what the field then shows.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    const QChar colon(':');
    const QChar dot('.');
    const auto row = [](const char *name, const char *field, QChar separator, const char *keys,
                        const char *shown) {
        QTest::newRow(name) << QString::fromLatin1(field) << separator << QString::fromLatin1(keys)
                            << QString::fromLatin1(shown);
    };
    row("one digit", "MaskEdit1", colon, "7", "00:00:07");
    // Digits push in from the right, two to a group: 4, then 45, then 455 read as 00:00:04,
    // 00:00:45 and 00:04:55.
    row("minutes and seconds", "MaskEdit1", colon, "455", "00:04:55");
    row("an hour", "MaskEdit1", colon, "10000", "01:00:00");
    row("six digits, as the mask has them", "MaskEdit1", colon, "000500", "00:05:00");
    row("a seventh digit has no place", "MaskEdit1", colon, "1234567", "12:34:56");
    row("a colon closes the minutes", "MaskEdit1", colon, "4:55", "00:04:55");
    row("hours, minutes, seconds", "MaskEdit1", colon, "1:2:3", "01:02:03");
    row("a group just closed", "MaskEdit1", colon, "4:", "00:04:00");
    // The third group is the last, so the colon after 34 is passed over, and the 5 after it finds
    // the seconds already full.
    row("no fourth group", "MaskEdit1", colon, "1:2:34:5", "01:02:34");
    // A colon closes a group of one or two digits. Three digits already reach into the next group,
    // so the colon has nothing to close and is passed over.
    row("no colon after three digits", "MaskEdit1", colon, "455:", "00:04:55");
    row("a letter is passed over", "MaskEdit1", colon, "4x55", "00:04:55");
    // Without the Backspace the four digits read 00:45:56; taking the last one away moves the
    // others back to the right, to 00:04:55.
    row("Backspace takes the last digit", "MaskEdit1", colon, "4556\b", "00:04:55");
    row("Backspace takes a colon", "MaskEdit1", colon, "4:\b55", "00:04:55");
    row("Backspace to nothing", "MaskEdit1", colon, "45\b\b", "00:00:00");
    row("the regional separator", "MaskEdit1", dot, "4.55", "00.04.55");
    // The colon works as a separator even where the region uses another one; the field still shows
    // the regional sign.
    row("a colon under another separator", "MaskEdit1", dot, "1:2:3", "01.02.03");
    row("total time", "MaskEdit2", colon, "1:05:00", "01:05:00");
    row("total time, digits", "MaskEdit2", colon, "5959", "00:59:59");
}

void TestEntry::timesTypedFromTheRight()
{
    QFETCH(QString, field);
    QFETCH(QChar, separator);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    RegionalSettings rs = RegionalSettings::withPoint();
    rs.timeSeparator = separator;
    WindowFixture w(rs);
    QVERIFY(w.activated);
    MaskEdit *edit = entryField(w, field);
    MaskEdit *splitTime = entryField(w, QStringLiteral("MaskEdit1"));
    QVERIFY(edit && splitTime);
    typeOver(edit, keys);
    QCOMPARE(edit->text(), shown);
    QVERIFY(edit->hasAcceptableInput());
    QVERIFY(edit->isModified());
    // A total typed so is derived from as any other: the split follows it.
    if (edit != splitTime)
        QCOMPARE(splitTime->text(), shown);
    QVERIFY(w.platform.errors().isEmpty());

    // Enter records what the field shows.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(w.ui.splitTable().count(), 2);
    // Column 1 is the split time. For the total time rows it equals the typed total, because no
    // earlier split is there to be taken off.
    QCOMPARE(w.ui.splitTable().line(1).section(QLatin1Char('\t'), 1, 1), shown);

    // Escape after filling gives back the text from before the typing.
    typeOver(splitTime, keys + QStringLiteral("9"));
    QTest::keyClick(splitTime, Qt::Key_Escape);
    QCOMPARE(splitTime->text(), shown);
}

void TestEntry::typingAtAChosenPlaceEditsTheMask_data()
{
    // Keys typed over the selected split time first (may be none), then how the caret is
    // placed, then keys typed there.
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Home, then digits") << ""
                                       << "home"
                                       << "12"
                                       << "12:00:00";
    // The 4 takes the tens of hours and makes 40:00:00, the colon jumps over the hour digit still
    // to come, and 55 goes into the minutes.
    QTest::newRow("Home, then a colon skips to the minutes") << ""
                                                             << "home"
                                                             << "4:55"
                                                             << "40:55:00";
    QTest::newRow("arrow keys to the minutes") << ""
                                               << "right2"
                                               << "4"
                                               << "00:40:00";
    QTest::newRow("mouse at the start") << ""
                                        << "mouse"
                                        << "12"
                                        << "12:00:00";
    QTest::newRow("mouse after filling") << "455"
                                         << "mouse"
                                         << "1"
                                         << "10:04:55";
    // Filling leaves 00:04:55 with the caret at the end. One step left puts it before the last
    // digit, which the 9 then replaces, where filling on from the right would have given 00:45:59.
    QTest::newRow("arrow key after filling") << "455"
                                             << "left"
                                             << "9"
                                             << "00:04:59";
}

// The counterpart of timesTypedFromTheRight: once the user has placed the caret by key or mouse,
// digits overwrite the places from there on. Which of the two ways applies depends on what was
// done just before, so rows with and without earlier filling are both needed.
void TestEntry::typingAtAChosenPlaceEditsTheMask()
{
    QFETCH(QString, filled);
    QFETCH(QString, place);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    WindowFixture w;
    QVERIFY(w.activated);
    MaskEdit *edit = entryField(w, QStringLiteral("MaskEdit1"));
    QVERIFY(edit);
    typeOver(edit, filled);
    if (place == QLatin1String("home")) {
        QTest::keyClick(edit, Qt::Key_Home);
    } else if (place == QLatin1String("right2")) {
        QTest::keyClick(edit, Qt::Key_Home);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(edit, Qt::Key_Right);
    } else if (place == QLatin1String("left")) {
        QTest::keyClick(edit, Qt::Key_Left);
    } else {
        // The left edge of the text: the caret goes before the first place.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(1, edit->height() / 2));
    }
    // While the text is selected, typing would replace it and fill from the right, so the
    // selection must be gone before the keys are sent.
    QVERIFY(!edit->hasSelectedText());
    typeKeys(edit, keys);
    QCOMPARE(edit->text(), shown);
}

// Enter does not move the focus, so the check made on leaving a field would not come into play by
// itself. Insert has to make the same check, give the message just once and leave the run as it
// was.
void TestEntry::enterWithIncompleteTotalTimeIsRefused()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    f.MaskEdit2->setFocus(Qt::OtherFocusReason);
    f.MaskEdit2->setCursorPosition(6);
    QTest::keyClick(f.MaskEdit2, Qt::Key_Delete);
    w.platform.clearCalls();

    QTest::keyClick(f.MaskEdit2, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w.platform.errors(),
             QStringList {
                     QStringLiteral("Invalid input value.  Use escape key to abandon changes.")});
    QCOMPARE(f.runningState().SplitCount, 0);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
}

// The press on the button takes the focus away from the incomplete field before the click is
// complete. The refusal must therefore also stop the command of the button, or a split with a
// half-typed time would be recorded, and it must give one message, not one for the leaving and
// another for the Insert.
void TestEntry::clickingInsertAwayFromIncompleteTime()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    f.MaskEdit1->setFocus(Qt::OtherFocusReason);
    f.MaskEdit1->setCursorPosition(4);
    QTest::keyClick(f.MaskEdit1, Qt::Key_Delete);

    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(w.platform.errors(),
             QStringList {
                     QStringLiteral("Invalid input value.  Use escape key to abandon changes.")});
    QCOMPARE(f.runningState().SplitCount, 0);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
}

// The focus leaves the incomplete field when the mouse goes down, but Update writes the field only
// when the click completes. A message shown at the moment of leaving would come too early, so the
// field has to be judged after the command has run. By then it holds 00:00:00 and the focus may
// stay on the button.
void TestEntry::commandThatSetsTheFieldEndsTheRefusal()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    f.MaskEdit2->setFocus(Qt::OtherFocusReason);
    f.MaskEdit2->setCursorPosition(4);
    QTest::keyClick(f.MaskEdit2, Qt::Key_Delete);
    w.platform.clearCalls();

    // Update writes the total time field, so the half-typed time is gone.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:00:00"));
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);
}

void TestEntry::keyFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The filter drops single keys and does not refuse the whole text: from "1a2,-3.5 x" the
    // digits and the point remain, giving 123.5. With the comma as decimal sign the same keys give
    // 12,35.
    QTest::newRow("split, point") << "MaskEdit3" << QChar('.') << "1a2,-3.5 x"
                                  << "123.5";
    QTest::newRow("split, comma") << "MaskEdit3" << QChar(',') << "1a2,-3.5 x"
                                  << "12,35";
    // Signs and exponents are dropped, but a second decimal sign is not: the filter looks at one
    // key at a time and leaves the number as a whole to the conversion.
    QTest::newRow("total, point") << "MaskEdit4" << QChar('.') << "+7e1.2.3"
                                  << "71.2.3";
    QTest::newRow("total, comma") << "MaskEdit4" << QChar(',') << "9 000,5"
                                  << "9000,5";
}

void TestEntry::keyFilter()
{
    QFETCH(QString, field);
    QFETCH(QChar, decimal);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);
    auto *edit = w.form->findChild<MaskEdit *>(field);
    QVERIFY(edit);
    WindowFixture::typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Backspace passes the filter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), shown.chopped(1));
}

// The filter acts on key presses, so text pasted into the field arrives unchanged, minus sign,
// space and letter included. Code that reads a distance field therefore cannot count on finding
// only digits and a decimal sign in it.
void TestEntry::pastedTextIsNotFiltered()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    QGuiApplication::clipboard()->setText(QStringLiteral("-12 m"));
    f.MaskEdit3->setFocus(Qt::OtherFocusReason);
    f.MaskEdit3->selectAll();
    f.MaskEdit3->paste();
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("-12 m"));
}

void TestEntry::focusComesBackToTheSplitTime_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a button") << "BitBtn3"
                              << "MaskEdit1";
    QTest::newRow("a display mode") << "RadioGroup1"
                                    << "MaskEdit1";
    // A field or the table the user was in keeps the focus.
    QTest::newRow("the distance field") << "MaskEdit4"
                                        << "MaskEdit4";
    QTest::newRow("the table") << "RichEdit1"
                               << "RichEdit1";
}

// When the window becomes active again, a button that had the focus gives it up to the split time,
// so that the next digits go into a field. Where the user was in a field or in the table, the
// focus stays put.
void TestEntry::focusComesBackToTheSplitTime()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    WindowFixture w;
    QVERIFY(w.activated);
    // RadioGroup1 names the group as a whole; it is the checked button inside it that takes the
    // focus.
    QWidget *from = before == QLatin1String("RadioGroup1")
            ? static_cast<QWidget *>(w.ui.RadioGroup1Items->checkedButton())
            : w.ui.findChild<QWidget *>(before);
    from->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), from);
    // A window of the program's own comes and goes, as a dialog cancelled does.
    QDialog dialog(&w.ui.window);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.reject();
    QApplication::setActiveWindow(&w.ui.window);
    QVERIFY(QTest::qWaitForWindowActive(&w.ui.window));
    // The focus may move only after the window has become active, so the check is repeated until
    // it holds or time runs out.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), after);
}

// The display modes are one stop in the Tab order: Tab from the button before them lands on the
// checked mode, whichever it is, and the next Tab goes on to the check box without visiting the
// other modes. The numbers 1 and 2 are the ids of the buttons in the group.
void TestEntry::tabComesIntoTheCheckedMode()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QVERIFY(w.activated);
    // Pace at the start; then Time, chosen with the mouse.
    for (int mode : {1, 2}) {
        if (mode == 2)
            QTest::mouseClick(f.RadioGroup1Items->button(2), Qt::LeftButton);
        f.BitBtn3->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.BitBtn3, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.RadioGroup1Items->button(mode));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.CheckBox1));
    }
    // Erase all leaves the split time field ready for a new run.
    w.platform.confirmations.enqueue(true);
    // The command asks for confirmation, and the answer queued just before is given to it. click()
    // returns when the command is done, so the focus can be checked straight away.
    f.BitBtn3->click();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.MaskEdit1));
}

// The tests create widgets, so this main function sets up a full QApplication. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
