// The keys of every desktop program: each reaches its command from the entry fields and from
// the table box, in both languages, and none is taken by the field it is pressed in.

#include "windowfixture.h"

#include "shell/helpwindow.h"
#include "split/linestore.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSet>

using Kind = FakePlatform::Kind;

// One data-driven test presses each key and one static test checks the set of keys. A data row
// names a key, the command it should run, the field that has the focus and the language. The test
// builds a window of its own for each row and judges the command by its trace: a call recorded by
// the fake platform, the window's visibility or the text of the table.
class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void keyReachesItsCommand_data();
    void keyReachesItsCommand();
    void keysAreUniqueAndShownInTheMenus();
};

// Eight keys, each with four focus places in English and one row in Danish, give 40 rows.
void TestShortcuts::keyReachesItsCommand_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("danish");
    // QKeySequence of a standard key is empty where the platform binds nothing to it, so Quit
    // takes its first binding or else Ctrl+Q.
    const struct
    {
        QKeySequence key;
        const char *command;
    } keys[] = {
            {QKeySequence(QKeySequence::Open), "open"},
            {QKeySequence(QKeySequence::Save), "save"},
            {QKeySequence(Qt::CTRL | Qt::Key_I), "import"},
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), "export"},
            {QKeySequence(QKeySequence::Print), "report"},
            {QKeySequence::keyBindings(QKeySequence::Quit)
                     .value(0, QKeySequence(Qt::CTRL | Qt::Key_Q)),
             "quit"},
            {QKeySequence(QKeySequence::HelpContents), "guide"},
            {QKeySequence(Qt::Key_F5), "update"},
    };
    for (const auto &k : keys) {
        for (const char *focus : {"MaskEdit1", "MaskEdit3", "MaskEdit4", "RichEdit1"})
            QTest::addRow("%s in %s", k.command, focus) << k.key << QString::fromLatin1(k.command)
                                                        << QString::fromLatin1(focus) << false;
        QTest::addRow("%s in Danish", k.command)
                << k.key << QString::fromLatin1(k.command) << QStringLiteral("MaskEdit1") << true;
    }
}

void TestShortcuts::keyReachesItsCommand()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, command);
    QFETCH(QString, focus);
    QFETCH(bool, danish);
    // An empty sequence would press nothing, and the row would then fail further down for a
    // misleading reason.
    QVERIFY(!key.isEmpty());
    WindowFixture w;
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    // Rows numbered by hand, for Update to number again.
    f.splitTable().setLines(
            {f.splitTable().line(0),
             QStringLiteral(
                     "7\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00")});
    // The rows set above count as unsaved changes. Open, Import and Quit ask about them first, and
    // this answer lets them go on; the other commands leave it in the queue.
    w.platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
    auto *target = f.findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    // Without the focus really in the target, the row would test some other widget's handling of
    // the key.
    QCOMPARE(QApplication::focusWidget(), target);
    // The cast to QLineEdit gives null for the table box, so a focus name in the data must be
    // either a line edit or a QPlainTextEdit; the static cast checks nothing.
    const auto textOf = [target] {
        if (auto *edit = qobject_cast<QLineEdit *>(target))
            return edit->text();
        return static_cast<QPlainTextEdit *>(target)->toPlainText();
    };
    const QString before = textOf();

    // A focused editor may claim a key through ShortcutOverride before any shortcut fires, which
    // is why the key goes through the field and not straight to the action.
    QTest::keySequence(target, key);

    // Open and Import use the same kind of dialog, so the filter tells them apart. No file name is
    // queued, so the dialog is cancelled and the table stays as it was.
    const auto fileCall = [&w](Kind kind, const QString &filter) {
        const QList<FakePlatform::Call> calls = w.platform.callsOf(kind);
        return calls.size() == 1 && calls.front().texts.contains(filter);
    };
    if (command == QLatin1String("open"))
        QVERIFY(fileCall(Kind::OpenFileName, QStringLiteral("Textfiles (*.txt)")));
    else if (command == QLatin1String("import"))
        QVERIFY(fileCall(Kind::OpenFileName,
                         danish ? QStringLiteral("Urfiler (*.fit *.tcx *.gpx)")
                                : QStringLiteral("Watch files (*.fit *.tcx *.gpx)")));
    else if (command == QLatin1String("save"))
        QVERIFY(fileCall(Kind::SaveFileName, QStringLiteral("Text files (*.txt)")));
    else if (command == QLatin1String("export"))
        QVERIFY(fileCall(Kind::SaveFileName,
                         danish ? QStringLiteral("CSV-filer (*.csv)")
                                : QStringLiteral("CSV files (*.csv)")));
    else if (command == QLatin1String("report"))
        QCOMPARE(w.platform.callsOf(Kind::InputBox).size(), 1);
    else if (command == QLatin1String("quit"))
        QVERIFY(!f.isVisible());
    else if (command == QLatin1String("guide"))
        QVERIFY(f.helpWindow() && f.helpWindow()->isVisible());
    else if (command == QLatin1String("update"))
        QVERIFY(f.splitTable().line(1).startsWith(QLatin1String("1\t")));
    else
        QFAIL("no such command");
    // The field or the box did not take the key as typing of its own.
    if (command != QLatin1String("update") && command != QLatin1String("quit"))
        QCOMPARE(textOf(), before);
}

void TestShortcuts::keysAreUniqueAndShownInTheMenus()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QSet<QKeySequence> seen;
    // The search is recursive, and shortcuts() gives an action's alternative keys too, so a clash
    // with a second binding is found as well.
    for (QAction *item : f.findChildren<QAction *>()) {
        for (const QKeySequence &key : item->shortcuts()) {
            QVERIFY2(!seen.contains(key), qPrintable(key.toString()));
            seen.insert(key);
        }
    }
    // Eight of every desktop program's, the lap clock's three and the runs window's.
    QCOMPARE(seen.size(), 12);
    // Every key but Update's stands beside its item in a menu.
    for (QAction *item :
         {f.Open2, f.Save1, f.Importlaps1, f.ExportasCSV1, f.Runs1, f.Udskrivrapport1, f.Exit1,
          f.Userguide1, f.StartClock1, f.Lap1, f.StopClock1}) {
        // These eleven items and Update's make up the twelve keys counted above. An action's
        // shortcut works only once the action is attached to a widget or menu, hence the second
        // check.
        QVERIFY(!item->shortcut().isEmpty());
        QVERIFY(!item->associatedObjects().isEmpty());
    }
    // Update's key has no menu item to carry it, so its action must be attached to the window
    // itself.
    QVERIFY(f.actions().contains(f.UpdateKey1));
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
