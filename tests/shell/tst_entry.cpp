// Split entry in the real window: typing, Enter, the derivations, the mask check, the key filter.

#include "windowfixture.h"

#include "split/formats.h"
#include "split/linestore.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

class TestEntry : public QObject
{
    Q_OBJECT

private slots:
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
    void overflowingTotalStopsInsert_data();
    void overflowingTotalStopsInsert();
    void runPastADay_data();
    void runPastADay();
    void programSetTimeKeepsItsHours_data();
    void programSetTimeKeepsItsHours();
    void leavingIncompleteTimeIsRefused_data();
    void leavingIncompleteTimeIsRefused();
    void escapeAbandonsTyping();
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

void TestEntry::insertTypedSplit()
{
    QFETCH(QChar, decimal);
    WindowFixture w(regionalWith(decimal));
    QVERIFY(w.activated);

    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));

    WindowControls &f = w.ui;
    QCOMPARE(f.splitTable().count(), 2);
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
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:09:30"));
}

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
    QCOMPARE(f.runningState().SplitCount, 1);
    QVERIFY(w.platform.errors().isEmpty());

    QTest::keyClick(f.MaskEdit4, Qt::Key_Return);
    QCOMPARE(f.splitTable().line(2),
             w.num(QStringLiteral("2\t00:07:00\t1500.50\t00:04:39\t12.86\t00:12:00\t2500.50\t"
                                  "00:04:47\t12.50")));
}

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
        splitBefore = split->text();
        QTest::keyClicks(total, QStringLiteral("6"));
    } else {
        // "1.2" converts and is derived from; the second separator does not.
        WindowFixture::typeText(total, QStringLiteral("1.2"));
        splitBefore = split->text();
        QTest::keyClick(total, '.');
    }
    QVERIFY(w.platform.errors().isEmpty());

    QTest::keyClick(total, byEnter ? Qt::Key_Return : Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(w.platform.errors(), QStringList {message});
    QCOMPARE(split->text(), splitBefore);
    // Enter reports instead of inserting; a second Enter inserts, as after the message today.
    QCOMPARE(f.splitTable().count(), 2);
    if (byEnter) {
        QTest::keyClick(total, Qt::Key_Return);
        QCOMPARE(f.splitTable().count(), 3);
        QCOMPARE(w.platform.errors().size(), 1);
    }
}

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

void TestEntry::overflowingTotalStopsInsert_data()
{
    QTest::addColumn<QString>("distance");
    QTest::newRow("308 nines typed") << QString(308, QLatin1Char('9'));
    QTest::newRow("1e308 pasted") << QStringLiteral("1e308");
}

void TestEntry::overflowingTotalStopsInsert()
{
    // The second split takes the total distance past the largest number: the total field's own
    // change handler and Insert's read-back both fail, and the running state must not move.
    QFETCH(QString, distance);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    WindowFixture::typeTime(f.MaskEdit1, QStringLiteral("000500"));
    f.MaskEdit3->setText(distance);
    QTest::keyClick(f.MaskEdit3, Qt::Key_Return);
    QCOMPARE(f.splitTable().count(), 2);
    QVERIFY(w.platform.errors().isEmpty());
    const RunningState before = f.runningState();

    for (int press = 0; press < 2; ++press) {
        w.platform.clearCalls();
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QVERIFY(!w.platform.errors().isEmpty());
        QCOMPARE(w.platform.errors().constLast(),
                 QStringLiteral("'INF' is not a valid floating point value."));
        QCOMPARE(f.splitTable().count(), 2);
        QCOMPARE(f.runningState().SplitCount, before.SplitCount);
        QCOMPARE(f.runningState().TotalTime, before.TotalTime);
        QCOMPARE(f.runningState().TotalDistance, before.TotalDistance);
    }

    // A sensible split afterwards is row 2, continuing from the first one.
    f.MaskEdit3->setText(QStringLiteral("1000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCOMPARE(f.splitTable().count(), 3);
    QVERIFY(f.splitTable().line(2).startsWith(QStringLiteral("2\t00:05:00\t")));
    QCOMPARE(f.runningState().SplitCount, 2);
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:10:00"));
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
    row("split past a day", "020000", "", "02:00:00", "23:00:00", "25:00:00");
    row("total of 24 hours", "", "240000", "01:00:00", "24:00:00", "24:00:00");
    row("most a field takes", "", "995959", "76:59:59", "99:59:59", "99:59:59");
    // Two places for the hours: the third digit typed goes on to the minutes. The 10:00:00 it
    // leaves is below the total so far: the split field keeps the split typed before.
    row("100 hours cannot be typed", "", "1000000", "23:00:00", "10:00:00", "");
    // A total the fields cannot take as typed is still shown whole when Insert writes it.
    row("total past 99:59:59", "990000", "", "99:00:00", "23:00:00", "122:00:00");
}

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
    if (rowTotal.isEmpty())
        return;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.splitTable().count(), 3);
    const QStringList cells = f.splitTable().line(2).split(QLatin1Char('\t'));
    QCOMPARE(cells.at(1), splitShown);
    QCOMPARE(cells.at(5), rowTotal);
    QCOMPARE(f.MaskEdit2->text(), rowTotal);
    QCOMPARE(f.MaskEdit2->displayText(), rowTotal);
    QCOMPARE(f.runningState().TotalTime, formats::parseTime(rowTotal, w.regional));
    // Update reads the table back to the same total.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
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
        QVERIFY(f.MaskEdit2->hasAcceptableInput());
        QCOMPARE(formats::parseTime(f.MaskEdit2->text(), w.regional),
                 formats::parseTime(texts.at(i), w.regional));
    }
    QVERIFY(w.platform.errors().isEmpty());
    // Typed over, the field keeps to its two places again.
    f.MaskEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.MaskEdit2, QStringLiteral("1234567"));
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
        QCOMPARE(QApplication::focusWidget(), edit);
    } else {
        QVERIFY(w.platform.errors().isEmpty());
        QVERIFY(QApplication::focusWidget() != edit);
    }
}

void TestEntry::escapeAbandonsTyping()
{
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    f.MaskEdit2->setText(QStringLiteral("00:10:00"));
    WindowFixture::typeTime(f.MaskEdit2, QStringLiteral("01"));
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("01:10:00"));
    f.MaskEdit2->setCursorPosition(4);
    QTest::keyClick(f.MaskEdit2, Qt::Key_Backspace);
    QVERIFY(!f.MaskEdit2->hasAcceptableInput());

    QTest::keyClick(f.MaskEdit2, Qt::Key_Escape);
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:10:00"));
    // The change handler ran for the restored text too: the split follows it again.
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:10:00"));
    w.platform.clearCalls();
    QTest::keyClick(f.MaskEdit2, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit4);
}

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

    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("0:00:00"));
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);
}

void TestEntry::keyFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("split, point") << "MaskEdit3" << QChar('.') << "1a2,-3.5 x"
                                  << "123.5";
    QTest::newRow("split, comma") << "MaskEdit3" << QChar(',') << "1a2,-3.5 x"
                                  << "12,35";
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

void TestEntry::focusComesBackToTheSplitTime()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    WindowFixture w;
    QVERIFY(w.activated);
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
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), after);
}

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
    f.BitBtn3->click();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.MaskEdit1));
}

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
