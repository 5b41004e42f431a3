// The real platform layer: what its dialogs are asked to show and which answer each button
// gives. A timer plays the user on the dialog that the call opens.

#include "i18n/lookup.h"
#include "modaldialog.h"
#include "shell/qsettingsbackend.h"
#include "shell/qtplatform.h"
#include "shell/turllauncher.h"
#include "specialfiles.h"
#include "split/usererror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <pwd.h>
#include <unistd.h>

namespace {

// The button is looked up by its standard role, so the translated label does not matter. QVERIFY
// returns only from this function: after a failed check, the lambda that called it carries on with
// its next line.
void clickButton(QWidget *dialog, QMessageBox::StandardButton which)
{
    auto *box = qobject_cast<QMessageBox *>(dialog);
    QVERIFY(box);
    QAbstractButton *button = box->button(which);
    QVERIFY(button);
    button->click();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs each slot that has a
// matching _data function once per row. The dialog tests share a pattern: whenDialogShows() is
// given a lambda first, then the platform call opens the dialog, and the lambda notes what it sees
// and closes it. The checks on those notes follow once the call has returned.
class TestQtPlatform : public QObject
{
    Q_OBJECT

private slots:
    void homeIsATemporaryFolder();
    void questions_data();
    void questions();
    void askSaveChanges_data();
    void askSaveChanges();
    void errorBox();
    void inputBox_data();
    void inputBox();
    void inputBoxShowsItsWholeTitle_data();
    void inputBoxShowsItsWholeTitle();
    void fileDialogs_data();
    void fileDialogs();
    void cancelledFileDialog();
    void fileDialogStartsInTheDocumentsFolder_data();
    void fileDialogStartsInTheDocumentsFolder();
    void noPrinter();
    void startProgram();
    void runModal_data();
    void runModal();
    void browserCommandFromTheDesktop_data();
    void browserCommandFromTheDesktop();
    void homePageSaysItCannotLaunch_data();
    void homePageSaysItCannotLaunch();
};

// The dialogs below write their history into the user's configuration folder: every test runs
// against a temporary home and configuration folder instead of the real user's.
void TestQtPlatform::homeIsATemporaryFolder()
{
    // The password database gives the real home even when HOME points elsewhere, whereas
    // QDir::homePath() follows HOME. Comparing the two shows whether the redirection is in force.
    const passwd *user = ::getpwuid(::getuid());
    QVERIFY(user);
    const QString realHome = QDir(QFile::decodeName(user->pw_dir)).canonicalPath();
    const QString home = QDir::homePath();
    QVERIFY2(home != realHome, qPrintable(home));
    // The slash is part of the prefix so that a sibling such as /tmpfoo does not pass for a folder
    // inside /tmp.
    QVERIFY(home.startsWith(QDir::tempPath() + QLatin1Char('/')));
    // Each of these locations can be moved by an XDG variable of its own, so a temporary HOME
    // alone does not prove that they lie below it.
    for (const auto location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        QVERIFY2(path.startsWith(home + QLatin1Char('/')), qPrintable(path));
    }
}

// The two question boxes: Erase all's OK / Cancel and the unit change's Yes / No.
void TestQtPlatform::questions_data()
{
    QTest::addColumn<bool>("yesNo");
    // The button travels as an int, and QFETCH must name that same type. It is cast back to
    // StandardButton when it is clicked.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("result");
    QTest::newRow("confirm, OK") << false << int(QMessageBox::Ok) << true;
    QTest::newRow("confirm, Cancel") << false << int(QMessageBox::Cancel) << false;
    QTest::newRow("yes or no, Yes") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("yes or no, No") << true << int(QMessageBox::No) << false;
}

void TestQtPlatform::questions()
{
    QFETCH(bool, yesNo);
    QFETCH(int, button);
    QFETCH(bool, result);
    QtPlatform platform;
    QString title;
    QString text;
    // The start value differs from the expected Question icon, so the comparison fails if the
    // lambda never ran.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // This has to come before the platform call, which does not return until the box has been
    // answered. The lambda writes to the locals by reference, and they outlive it because the call
    // ends within this function.
    whenDialogShows([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        clickButton(dialog, QMessageBox::StandardButton(button));
    });
    const QString question = yesNo ? QStringLiteral("Convert the 10 splits from Meter to Miles?")
                                   : QStringLiteral("Delete all splits?");
    const bool answer = yesNo ? platform.askYesNo(nullptr, QStringLiteral("Confirm"), question)
                              : platform.confirm(nullptr, QStringLiteral("Confirm"), question);
    QCOMPARE(answer, result);
    QCOMPARE(title, QStringLiteral("Confirm"));
    QCOMPARE(text, question);
    QCOMPARE(icon, QMessageBox::Question);
    // Only the Yes / No box has its exact button set compared. For confirm, the two rows show that
    // OK and Cancel are there, since clickButton fails on a button the box lacks.
    if (yesNo)
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
}

void TestQtPlatform::askSaveChanges_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<Platform::SaveAnswer>("answer");
    QTest::newRow("Save") << int(QMessageBox::Save) << Platform::SaveAnswer::Save;
    QTest::newRow("Discard") << int(QMessageBox::Discard) << Platform::SaveAnswer::Discard;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << Platform::SaveAnswer::Cancel;
}

void TestQtPlatform::askSaveChanges()
{
    QFETCH(int, button);
    QFETCH(Platform::SaveAnswer, answer);
    QtPlatform platform;
    // A set drops duplicates, so three entries mean three different letters. With "&Save" and
    // "Di&scard" both would give "s", the size would be 2 and the last check would fail. Lower
    // case is used because Alt+S and Alt+s are the same key.
    QSet<QChar> accelerators;
    whenDialogShows([&](QWidget *dialog) {
        // Every button is reached with Alt and a letter of its own, Discard too.
        for (QAbstractButton *b : qobject_cast<QMessageBox *>(dialog)->buttons()) {
            // The letter after the ampersand is the accelerator: "&Save" gives position 0 and the
            // letter S. The check below rejects a label without an ampersand, or with one at its
            // very end, before at(at + 1) is read.
            const qsizetype at = b->text().indexOf(QLatin1Char('&'));
            QVERIFY2(at >= 0 && at + 1 < b->text().size(), qPrintable(b->text()));
            accelerators.insert(b->text().at(at + 1).toLower());
        }
        clickButton(dialog, QMessageBox::StandardButton(button));
    });
    QCOMPARE(platform.askSaveChanges(nullptr, QStringLiteral("Stridemark"),
                                     QStringLiteral("Save changes to the splits?")),
             answer);
    QCOMPARE(accelerators.size(), 3);
}

void TestQtPlatform::errorBox()
{
    QtPlatform platform;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    int buttons = 0;
    whenDialogShows([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        icon = box->icon();
        title = box->windowTitle();
        // Counting the buttons shows that OK is the only one: the click below proves that it
        // exists, and the count of 1 leaves no room for another.
        buttons = int(box->buttons().size());
        clickButton(dialog, QMessageBox::Ok);
    });
    platform.showError(nullptr, QStringLiteral("Stridemark"), QStringLiteral("Oops."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(title, QStringLiteral("Stridemark"));
    QCOMPARE(buttons, 1);
}

void TestQtPlatform::inputBox_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");
    // 300 characters are typed and 255 are expected back, so the row pins down the length limit as
    // well as the accepted text.
    QTest::newRow("OK gives the typed text") << true << QString(300, QLatin1Char('x')).left(255);
    // The default must come back even though the field was overwritten with 300 characters before
    // the cancel, so the result cannot simply be read from the field.
    QTest::newRow("Cancel gives the default") << false << QStringLiteral("22-12-2026");
}

void TestQtPlatform::inputBox()
{
    QFETCH(bool, accept);
    QFETCH(QString, result);
    QtPlatform platform;
    QString prompt;
    QString shownDefault;
    whenDialogShows([&](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        prompt = input->labelText();
        auto *edit = input->findChild<QLineEdit *>();
        shownDefault = edit->text();
        // Selecting everything makes the first key replace the default. Without it the typed
        // characters would join "22-12-2026" and the accepted text would not be made of x alone.
        edit->selectAll();
        QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
        accept ? input->accept() : input->reject();
    });
    QCOMPARE(platform.inputBox(nullptr, QStringLiteral("Add a comment to the values"),
                               QStringLiteral("Comment"), QStringLiteral("22-12-2026")),
             result);
    QCOMPARE(prompt, QStringLiteral("Comment"));
    QCOMPARE(shownDefault, QStringLiteral("22-12-2026"));
}

void TestQtPlatform::inputBoxShowsItsWholeTitle_data()
{
    // The report's comment box in both languages, and a caption shorter than the box.
    QTest::addColumn<QString>("caption");
    // lookupIn() returns a lookup for one language, which is then called with the text's id. Both
    // captions are thus tested in one run, whatever language is in use.
    QTest::newRow("English") << i18n::lookupIn(i18n::English)(QStringLiteral("IDS_97"));
    QTest::newRow("Danish") << i18n::lookupIn(i18n::Danish)(QStringLiteral("IDS_97"));
    QTest::newRow("short") << QStringLiteral("Hi");
}

void TestQtPlatform::inputBoxShowsItsWholeTitle()
{
    QFETCH(QString, caption);
    // An empty caption would have a width of 0 and make the title check below nearly meaningless.
    QVERIFY(!caption.isEmpty());
    QtPlatform platform;
    int width = 0;
    int natural = 0;
    int barHeight = 0;
    whenDialogShows([&](QWidget *dialog) {
        width = dialog->width();
        // The minimum width the layout needs for the prompt, field and buttons. It is read while
        // the dialog is open, as the pointer is only at hand inside the lambda.
        natural = dialog->layout() ? dialog->layout()->minimumSize().width() : 0;
        barHeight = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    platform.inputBox(nullptr, caption, i18n::lookupIn(i18n::English)(QStringLiteral("IDS_98")),
                      QStringLiteral("22-12-2026"));
    // The caption is measured in the bold title font, usually the wider form. If it comes to 200
    // pixels and the title bar is 24 high, the dialog must be at least 200 + 3 * 24 = 272 wide.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    // The title whole, with room beside it for the title bar's icon and buttons.
    QVERIFY2(width >= QFontMetrics(titleFont).horizontalAdvance(caption) + 3 * barHeight,
             qPrintable(QString::number(width)));
    // This is the check that counts for the short caption: widening for the title must not leave
    // the box narrower than its own contents.
    QVERIFY(width >= natural);
}

void TestQtPlatform::fileDialogs_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestQtPlatform::fileDialogs()
{
    QFETCH(bool, save);
    QTemporaryDir dir;
    // The path is only a name to offer: last.txt is never created, so the dialog has to offer a
    // file that does not exist.
    const QString remembered = dir.filePath(QStringLiteral("last.txt"));
    QtPlatform platform;
    QStringList filters;
    QString suffix;
    QStringList offered;
    // It starts as true so that the save row fails if the lambda never clears it.
    bool confirmsOverwrite = true;
    whenDialogShows([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        filters = files->nameFilters();
        suffix = files->defaultSuffix();
        // The offered file has to be read before the typing below, which changes the selection.
        offered = files->selectedFiles();
        confirmsOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
        // Typed over the offered name, as the user does. Not selectFile(): it leaves the name
        // field alone once the field has the focus, and when the new dialog's window takes the
        // focus is up to the window system, so the result would depend on timing.
        auto *nameField = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The object name belongs to Qt's own file dialog widget, so this check also fails when no
        // such field is found, for instance if the dialog were laid out differently.
        QVERIFY(nameField);
        nameField->selectAll();
        QTest::keyClicks(nameField, QStringLiteral("new"));
        // QFileDialog declares accept() protected, while it is public in QDialog. The call goes
        // through the base class but is virtual, so the file dialog's own handling, including the
        // default extension, still runs.
        static_cast<QDialog *>(files)->accept();
    });
    const Platform::FileRequest request {
            {QStringLiteral("Textfiles (*.txt)"), QStringLiteral("All (*.*)")},
            QStringLiteral("txt"),
            remembered};
    const std::optional<QString> chosen = save ? platform.saveFileName(nullptr, request)
                                               : platform.openFileName(nullptr, request);
    QCOMPARE(filters, request.filters);
    QCOMPARE(suffix, QStringLiteral("txt"));
    QCOMPARE(offered, QStringList {remembered});
    // When saving, the dialog must be told not to ask about overwriting. The open row makes no
    // claim about this option.
    if (save)
        QVERIFY(!confirmsOverwrite);
    // A name typed without an extension gets the default one; it need not exist yet.
    QCOMPARE(chosen, std::optional<QString>(dir.filePath(QStringLiteral("new.txt"))));
    // The dialog's history went into the temporary configuration folder.
    QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + QStringLiteral("/QtProject.conf")));
}

void TestQtPlatform::cancelledFileDialog()
{
    QtPlatform platform;
    whenDialogShows([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    // An empty request, without filters, suffix or offered name, must still open a dialog, and
    // cancelling is reported as no value rather than as an empty name.
    QCOMPARE(platform.savePictureFileName(nullptr, {}), std::nullopt);
}

void TestQtPlatform::fileDialogStartsInTheDocumentsFolder_data()
{
    // What the dialog is offered, whether the documents folder is there, and where the dialog
    // starts ("documents", "home" or the offered name's own folder, "offered").
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("documentsThere");
    QTest::addColumn<QString>("startsIn");
    QTest::newRow("nothing chosen yet") << QString() << true << "documents";
    QTest::newRow("a bare name") << "Stridemark report.pdf" << true << "documents";
    QTest::newRow("a name chosen before") << "offered/last.txt" << true << "offered";
    QTest::newRow("no documents folder") << QString() << false << "home";
}

void TestQtPlatform::fileDialogStartsInTheDocumentsFolder()
{
    QFETCH(QString, offered);
    QFETCH(bool, documentsThere);
    QFETCH(QString, startsIn);
    // The documents folder of the temporary home; made and removed here.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // This guard must stay ahead of the branch below, which deletes the documents folder with all
    // its contents: nothing outside the temporary home may be removed.
    QVERIFY(documents.startsWith(QDir::homePath() + QLatin1Char('/')));
    // Both branches can be repeated in any row order: mkpath() succeeds on a folder that exists,
    // and removeRecursively() on one that does not.
    if (documentsThere)
        QVERIFY(QDir().mkpath(documents));
    else
        QVERIFY(QDir(documents).removeRecursively());
    QTemporaryDir elsewhere;
    // "offered/" is a marker of 8 characters, not a real folder. For "offered/last.txt", mid(8)
    // leaves "last.txt", which becomes a full path in the temporary folder. That path exists only
    // at run time, so the data row cannot hold it.
    if (offered.startsWith(QLatin1String("offered/")))
        offered = elsewhere.filePath(offered.mid(8));

    QString directory;
    QStringList selected;
    whenDialogShows([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        // The starting folder is taken as the dialog opens, before anything in it has been
        // changed.
        directory = files->directory().absolutePath();
        selected = files->selectedFiles();
        files->reject();
    });
    QtPlatform platform;
    const Platform::FileRequest request {{QStringLiteral("All (*)")}, QString(), offered};
    QCOMPARE(platform.saveFileName(nullptr, request), std::nullopt);

    const QString expected = startsIn == QLatin1String("documents") ? documents
            : startsIn == QLatin1String("home")                     ? QDir::homePath()
                                                                    : elsewhere.path();
    // Both sides pass through QDir::absolutePath(), so a difference in spelling such as a trailing
    // slash does not count.
    QCOMPARE(directory, QDir(expected).absolutePath());
    // The offered name must survive the choice of folder: "Stridemark report.pdf" is selected
    // inside documents, and last.txt inside its own folder. With nothing offered there is no
    // selection to compare.
    if (!offered.isEmpty())
        QCOMPARE(selected, QStringList {QDir(expected).filePath(QFileInfo(offered).fileName())});
}

void TestQtPlatform::noPrinter()
{
    // The error can only be provoked where no default printer is set up, so elsewhere the test is
    // skipped rather than failed.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    QtPlatform platform;
    try {
        // The missing printer is reported by an exception. If the call returns normally, the next
        // line fails the test.
        platform.defaultPrinter();
        QFAIL("no error without a printer");
    } catch (const UserError &error) {
        QCOMPARE(error.text(), QStringLiteral("There is no default printer currently selected"));
    }
}

void TestQtPlatform::startProgram()
{
    QtPlatform platform;
    // "true" is a bare program name, found through PATH. In the next check the whole text "true;
    // false" is taken as one program name, which does not exist.
    QVERIFY(platform.startProgram(QStringLiteral("true"), {}));
    // No shell in between: a command line is not split or interpreted.
    QVERIFY(!platform.startProgram(QStringLiteral("true; false"), {}));
    // A program that cannot be started is reported through the return value, not by an exception.
    QVERIFY(!platform.startProgram(QStringLiteral("/nonexistent/browser"), {}));
}

void TestQtPlatform::runModal_data()
{
    QTest::addColumn<Qt::WindowModality>("modality");
    QTest::addColumn<bool>("othersUsable");
    // QDialog::exec() makes a non-modal dialog modal while it runs, so this row passes only if
    // runModal() waits for the dialog without blocking the main window.
    QTest::newRow("the report preview") << Qt::NonModal << true;
    QTest::newRow("the about box") << Qt::ApplicationModal << false;
}

void TestQtPlatform::runModal()
{
    QFETCH(Qt::WindowModality, modality);
    QFETCH(bool, othersUsable);
    QWidget mainWindow;
    mainWindow.show();
    QDialog dialog(&mainWindow);
    dialog.setWindowModality(modality);
    bool blocked = false;
    // Without this flag the non-modal row would pass even if the timer never fired, since blocked
    // starts as false.
    bool checked = false;
    // The timer fires inside the event loop that runModal() keeps going, so the modality is seen
    // while the dialog is open. Accepting it afterwards is what lets the call return.
    QTimer::singleShot(50, &dialog, [&] {
        blocked = QApplication::activeModalWidget() == &dialog;
        checked = true;
        dialog.accept();
    });
    QCOMPARE(QtPlatform().runModal(dialog), int(QDialog::Accepted));
    QVERIFY(checked);
    QCOMPARE(blocked, !othersUsable);
}

namespace {

// The processes still running (not ended, not a zombie) among `pids`, and in the process group
// `group`, read from /proc.
QStringList running(const QList<qint64> &pids, qint64 group)
{
    QStringList alive;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // /proc also holds entries such as "sys" and "self"; only the numeric names are processes.
        if (!number)
            continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        // A process can end between the listing and this open. It is then no longer running and is
        // left out.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp …"; the name may hold blanks and parentheses.
        const QByteArray text = stat.readAll();
        // Cutting after the last closing parenthesis keeps odd program names harmless. From "4211
        // (a (b) c) S 4200 4199 ..." it leaves "S 4200 4199 ...": field 0 is the state, 1 the
        // parent and 2 the process group. A stat file that reads empty gives a single field and is
        // skipped below.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields.at(0) == "Z" || fields.at(0) == "X")
            continue;
        // The ids catch a noted process even if it has moved to another group, and the group
        // catches subshells that never noted an id. The start of the stat text is kept so that a
        // failure shows which process was left.
        if (pids.contains(pid) || fields.at(2).toLongLong() == group)
            alive.append(entry + QLatin1Char(' ') + QString::fromUtf8(text.left(60)));
    }
    return alive;
}

} // namespace

// xdg-mime and the desktop files stood in for in a temporary folder: the default handler's Exec
// line is found, and nothing when there is none; whatever xdg-mime does, it and everything it
// started are gone when the question is over.
void TestQtPlatform::browserCommandFromTheDesktop_data()
{
    // The stand-in xdg-mime (a shell script; every process it starts notes its id in $PIDS),
    // what the desktop file is, and the Exec line found ("" for none).
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("desktopFile");
    QTest::addColumn<QString>("found");
    // $$ is the shell's own process id. Each script notes it before anything else, because the
    // test takes the first id in the list as that of the process group.
    const QByteArray answer = "echo $$ >> \"$PIDS\"\necho test-browser.desktop\n";
    const QString entry = QStringLiteral("regular");
    QTest::newRow("the handler's Exec line")
            << answer << entry << QStringLiteral("test-browser --new-window %u");
    QTest::newRow("a handler without a desktop file")
            << answer << QStringLiteral("missing") << QString();
    QTest::newRow("a FIFO as the desktop file") << answer << QStringLiteral("fifo") << QString();
    QTest::newRow("no handler") << QByteArray("echo $$ >> \"$PIDS\"\nexit 4\n") << entry
                                << QString();
    QTest::newRow("an answer naming another folder")
            << QByteArray("echo $$ >> \"$PIDS\"\necho ../test-browser.desktop\n") << entry
            << QString();
    // The sleeping child inherits the script's output and holds it open for 30 seconds after the
    // answer. The answer must still be used, without waiting for the end of the output, and the
    // child must be gone afterwards.
    QTest::newRow("the answer, and a child that stays")
            << answer + "sleep 30 &\necho $! >> \"$PIDS\"\n"
            << entry << QStringLiteral("test-browser --new-window %u");
    // "wait" keeps the script itself alive as long as its child, so only the time limit ends this
    // one, and both processes have to be stopped.
    QTest::newRow("a child that waits, and no answer")
            << QByteArray("echo $$ >> \"$PIDS\"\nsleep 30 &\necho $! >> \"$PIDS\"\nwait\n") << entry
            << QString();
    // As xdg-mime itself does when mimeapps.list names a FIFO: its grep waits for a writer.
    QTest::newRow("a subshell blocked on a FIFO")
            << QByteArray("echo $$ >> \"$PIDS\"\n"
                          "( echo $(sh -c 'echo $$ >> \"$PIDS\"; exec grep -q Exec \"$FIFO\"') )\n"
                          "echo test-browser.desktop\n")
            << entry << QString();
    // exec keeps the process id, so the id noted by the shell is that of "yes", which writes lines
    // without end and never finishes by itself.
    QTest::newRow("an endless answer")
            << QByteArray("echo $$ >> \"$PIDS\"\nexec yes\n") << entry << QString();
}

void TestQtPlatform::browserCommandFromTheDesktop()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, desktopFile);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data/applications")));
    auto write = [&dir](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        // The file has to be closed before it is run: Linux refuses to execute a file that is
        // still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    write(QStringLiteral("bin/xdg-mime"), "#!/bin/sh\n" + script);
    const QString desktop = dir.filePath(QStringLiteral("data/applications/test-browser.desktop"));
    // "missing" matches neither branch, so no desktop file is made for it.
    if (desktopFile == QLatin1String("regular"))
        write(QStringLiteral("data/applications/test-browser.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test\nExec=test-browser --new-window %u\n");
    else if (desktopFile == QLatin1String("fifo"))
        QVERIFY(!specialfiles::fifo(desktop).path.isEmpty());
    // Nothing opens this FIFO for writing, so a reader blocks as soon as it opens it. The scripts
    // reach it through $FIFO.
    const QString fifo = dir.filePath(QStringLiteral("blocking.fifo"));
    QVERIFY(!specialfiles::fifo(fifo).path.isEmpty());
    const QString pids = dir.filePath(QStringLiteral("pids"));
    // The list is created empty so that it can be opened below even if the script never ran; the
    // check that it holds an id then reports that.
    write(QStringLiteral("pids"), QByteArray());

    const QByteArray oldPath = qgetenv("PATH");
    // An unset variable is read as empty and put back as empty, which the XDG base directory rules
    // treat the same as unset.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + oldPath);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    qputenv("PIDS", QFile::encodeName(pids));
    qputenv("FIFO", QFile::encodeName(fifo));
    // The limit of 500 ms is far below the 30 seconds of the sleeping children, so none of them
    // can end in time by itself.
    const std::optional<QString> command =
            TUrlLauncher::desktopBrowserCommand(std::chrono::milliseconds(500));
    // The environment is restored before the first comparison, since a failing QCOMPARE returns
    // from the function and would leave the changed PATH to the tests that follow.
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_HOME", oldData);
    QCOMPARE(command.value_or(QString()), found);
    // value_or() turns "no value" into an empty string, so the comparison above cannot tell the
    // two apart. This one demands that nothing found is reported as no value.
    QCOMPARE(command.has_value(), !found.isEmpty());

    QFile list(pids);
    QVERIFY(list.open(QIODevice::ReadOnly));
    QList<qint64> started;
    // The text ends in a newline, so "4211\n4215\n" splits into three pieces, and the empty last
    // one must not become process id 0.
    for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            started.append(line.trimmed().toLongLong());
    QVERIFY(!started.isEmpty());
    // The script was its group's leader: the group, and every process noted, are gone.
    QTRY_COMPARE(running(started, started.front()), QStringList());
}

void TestQtPlatform::homePageSaysItCannotLaunch_data()
{
    QTest::addColumn<bool>("xdgMime");
    QTest::newRow("no xdg-mime") << false;
    QTest::newRow("a FIFO as the browser's desktop file") << true;
}

// No browser to be found: the Home Page says it could not start one, and starts nothing.
void TestQtPlatform::homePageSaysItCannotLaunch()
{
    QFETCH(bool, xdgMime);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data/applications")));
    // Without the script, the temporary folder that becomes the whole PATH holds no xdg-mime. With
    // it, a handler is named, but its desktop file is a FIFO with no writer, which would block a
    // plain read.
    if (xdgMime) {
        QFile script(dir.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho test-browser.desktop\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        QVERIFY(!specialfiles::fifo(dir.filePath(QStringLiteral("data/applications/"
                                                                "test-browser.desktop")))
                         .path.isEmpty());
    }
    QtPlatform platform;
    TUrlLauncher launcher(platform);
    // The address must be set before Launch(). No argument is passed there, so the launcher takes
    // it from this member.
    launcher.Url = HomePageUrl();
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // The folder alone: no xdg-mime of the machine's, and /bin/sh still found by its path.
    qputenv("PATH", QFile::encodeName(dir.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    QString error;
    // Catching the error here lets the environment be restored before the comparison. If Launch()
    // returns without throwing, the text stays empty and the comparison fails.
    try {
        launcher.Launch();
    } catch (const UserError &e) {
        error = e.text();
    }
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_HOME", oldData);
    QCOMPARE(error, QStringLiteral("Couldn't launch default browser"));
}

// QTEST_MAIN creates the application object that the widgets need before it runs the slots. The
// moc output is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
