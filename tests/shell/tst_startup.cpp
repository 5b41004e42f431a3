// What the program does once its window is up, through the real platform as main() has it: a
// file given whose name cannot be read is said to be so, and a copy that a cut-off save kept is
// offered back, Restore, Keep or Delete, in the window's language.

#include "fakeplatform.h"
#include "i18n/lookup.h"
#include "modaldialog.h"
#include "shell/commandline.h"
#include "shell/keptcopydialog.h"
#include "shell/localname.h"
#include "shell/startup.h"
#include "shell/tform1.h"
#include "split/keptcopies.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened and an empty one both give an empty array, so compare the result
// only with content that is not empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as a failure.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A cut-off save's copy and record in the cache folder, for `target`, whose content is then
// neither the old nor the new.
struct CutOffSave
{
    // A constructor cannot report failure, so the outcome goes into made, which each test verifies
    // before going on. The chain stops at the first step that fails. "old old old", "new new new"
    // and the mixed "new new old" are 11 bytes each, so length cannot tell them apart, but a
    // digest can.
    explicit CutOffSave(const QString &file) : target(file)
    {
        const QString folder = keptcopies::folder();
        copy = folder + QStringLiteral("/run.txt.AbC123.copy");
        record = folder + QStringLiteral("/run.txt.AbC123.record");
        made = QDir().mkpath(folder) && writeAll(target, "new new old") && writeAll(copy, old)
                && writeAll(record,
                            keptcopies::recordText(
                                    {target, old.size(), 11, keptcopies::digest("new new new")}));
    }
    // Runs also when a failed check leaves the test early. The cache folder outlives the test, and
    // a pair left there would be offered in the next one. Removing a file that is already gone
    // does no harm; the target goes with the test's temporary folder.
    ~CutOffSave()
    {
        QFile::remove(copy);
        QFile::remove(record);
    }
    // The copy comes before the record, the same order as in the lists of the data rows.
    QStringList left() const
    {
        QStringList names;
        for (const QString &path : {copy, record})
            if (QFile::exists(path))
                names.append(QFileInfo(path).fileName());
        return names;
    }

    // What the target must hold again after Restore.
    const QByteArray old = "old old old";
    QString target;
    QString copy;
    QString record;
    // False until the folder and all three files are written.
    bool made = false;
};

// Used for row names only; a value other than Danish is named English.
QString languageName(int language)
{
    return language == i18n::Danish ? QStringLiteral("Danish") : QStringLiteral("English");
}

} // namespace

// The first two tests run a whole Startup, so their dialogs are real ones and a callback handed to
// whenDialogShows answers them. The third calls KeptCopyDialog directly with a FakePlatform, whose
// onModal answers and whose record of calls shows how often the question was put. The tests with
// kept copies use CutOffSave to lay out the files.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void unreadableNameFromTheCommandLine_data();
    void unreadableNameFromTheCommandLine();
    void cutOffSaveOfferedAtStart_data();
    void cutOffSaveOfferedAtStart();
    void keptCopyAnswers_data();
    void keptCopyAnswers();
};

void TestStartup::unreadableNameFromTheCommandLine_data()
{
    QTest::addColumn<int>("language");
    for (const int language : {i18n::English, i18n::Danish})
        QTest::newRow(qPrintable(languageName(language))) << language;
}

void TestStartup::unreadableNameFromTheCommandLine()
{
    // Qt would read the name as "bad\uFFFD\uFFFD.txt", a file that is not there: the window
    // says the name cannot be read, as it is, and opens nothing.
    QFETCH(int, language);
    // Declared before the guard that unlinks the file, so it is destroyed after that guard and
    // finds a folder it can remove.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The bytes FF and FE never occur in UTF-8, so no QString can carry this name. That is why the
    // file is made with the system's own calls.
    const QByteArray path = QFile::encodeName(dir.path()) + "/bad\xff\xfe.txt";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        QSKIP("the temporary folder's file system takes no name that is not UTF-8");
    // A valid split row: had the file been opened after all, the table would have changed and the
    // last comparison would show it.
    const QByteArray row =
            "1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00\n";
    QCOMPARE(::write(fd, row.constData(), size_t(row.size())), ssize_t(row.size()));
    ::close(fd);
    // QTemporaryDir cannot remove it: by name, Qt reaches another file.
    const auto remove = qScopeGuard([&path] { ::unlink(path.constData()); });

    // The arguments go in as raw bytes, the program's name first. The bad name must come back byte
    // for byte in unreadableFile and leave file unset.
    const commandline::Request request = commandline::parse(QList<QByteArray> {"stridemark", path});
    QVERIFY(!request.file);
    QCOMPARE(request.unreadableFile, std::optional<QByteArray>(path));

    Startup program;
    TForm1 &form = program.mainWindow();
    if (language == i18n::Danish)
        form.findChild<QAction *>(QStringLiteral("Dansk1"))->trigger();
    const QString table =
            form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText();
    QString title;
    QString text;
    // Set up before the call that leads to the dialog, since a modal dialog waits for an answer. A
    // QVERIFY that fails in here leaves only the callback; text then stays empty and the wait
    // below fails the test.
    whenDialogShows([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    program.refuseUnreadableFile(*request.unreadableFile);
    // Runs the event loop until the callback has filled in text.
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(title, QStringLiteral("Stridemark"));
    // Each byte that cannot be read is shown as a backslash, x and two hex digits, so FF becomes
    // \xFF. The folder part is encoded and decoded, as a name from the command line would be.
    const QString shown =
            QFile::decodeName(QFile::encodeName(dir.path())) + QStringLiteral("/bad\\xFF\\xFE.txt");
    QCOMPARE(text, i18n::lookupIn(language)(QStringLiteral("IDS_716")).arg(shown) + u'.');
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    QCOMPARE(form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText(), table);
}

void TestStartup::cutOffSaveOfferedAtStart_data()
{
    QTest::addColumn<int>("language");
    for (const int language : {i18n::English, i18n::Danish})
        QTest::newRow(qPrintable(languageName(language))) << language;
}

void TestStartup::cutOffSaveOfferedAtStart()
{
    // At start, the window up, the question comes first; the file given is opened after it.
    QFETCH(int, language);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Startup program;
    TForm1 &form = program.mainWindow();
    if (language == i18n::Danish)
        form.findChild<QAction *>(QStringLiteral("Dansk1"))->trigger();
    // The record has to be in place before offerKeptCopies looks for it.
    const CutOffSave save(dir.filePath(QStringLiteral("run.txt")));
    QVERIFY(save.made);
    const QString given = dir.filePath(QStringLiteral("given.txt"));
    QVERIFY(writeAll(
            given, "1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00\n"));

    const i18n::StringLookup texts = i18n::lookupIn(language);
    QString title;
    QString text;
    QString restore;
    // Starts as true, so the check below fails unless the callback really looked at the table.
    bool openedBefore = true;
    // The table is read while the question is still on the screen, which is what proves the order.
    // The given file's row holds 00:05:00, so that text marks the file as opened.
    whenDialogShows([&](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("KeptCopyDialog"));
        title = dialog->windowTitle();
        text = dialog->findChild<QLabel *>(QStringLiteral("KeptCopyText"))->text();
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("RestoreButton"));
        restore = button->text();
        openedBefore = form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"))
                               ->toPlainText()
                               .contains(QLatin1String("00:05:00"));
        button->click();
    });
    // Both calls are made back to back, without the test waiting for an answer in between; keeping
    // the question ahead of the file is the program's task.
    program.offerKeptCopies();
    program.openFile(given);
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(title, QStringLiteral("Stridemark"));
    // arg() with two strings fills both places in one pass, so a percent sign in the first path is
    // not taken for a place marker.
    QCOMPARE(text, texts(QStringLiteral("IDS_721")).arg(save.target, save.copy));
    QCOMPARE(restore, texts(QStringLiteral("IDS_723")));
    QVERIFY(!openedBefore);
    // Restore brings back the old content and then needs neither the copy nor the record.
    QCOMPARE(readAll(save.target), save.old);
    QCOMPARE(save.left(), QStringList());
    // The file may be opened only after the dialog has closed, so this waits again.
    QTRY_VERIFY(form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"))
                        ->toPlainText()
                        .contains(QLatin1String("00:05:00")));
}

void TestStartup::keptCopyAnswers_data()
{
    // The button pressed ("" closes the box), the language, what the file then holds and which
    // of the copy and its record are left; a failed restore is said.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("error");
    const QStringList both {QStringLiteral("run.txt.AbC123.copy"),
                            QStringLiteral("run.txt.AbC123.record")};
    // Three answers in two languages and the two single rows below make eight rows.
    for (const int language : {i18n::English, i18n::Danish}) {
        const QString name = languageName(language);
        QTest::newRow(qPrintable(u"Restore, "_qs + name))
                << "RestoreButton" << language << "old" << QStringList() << "";
        // Keep removes the record but not the copy. The file stays mixed, and without a record the
        // question is not put again.
        QTest::newRow(qPrintable(u"Keep, "_qs + name))
                << "KeepButton" << language << "mixed"
                << QStringList {QStringLiteral("run.txt.AbC123.copy")} << "";
        QTest::newRow(qPrintable(u"Delete, "_qs + name))
                << "DeleteButton" << language << "mixed" << QStringList() << "";
    }
    // QTest checks a value's type against its column, so the enum is cast to int.
    QTest::newRow("closed without an answer") << "" << int(i18n::English) << "mixed" << both << "";
    // Restore cannot write to a FIFO. Both files stay, so the old content is not lost and can be
    // offered again.
    QTest::newRow("Restore onto a FIFO")
            << "RestoreButton" << int(i18n::English) << "fifo" << both << "Cannot create file ";
}

void TestStartup::keptCopyAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, language);
    QFETCH(QString, file);
    QFETCH(QStringList, left);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const CutOffSave save(dir.filePath(QStringLiteral("run.txt")));
    QVERIFY(save.made);
    // The FIFO replaces the regular file that CutOffSave has just written; it keeps the same name,
    // so the record still points at it.
    if (file == u"fifo") {
        QVERIFY(QFile::remove(save.target));
        QCOMPARE(::mkfifo(QFile::encodeName(save.target).constData(), 0600), 0);
    }
    const i18n::StringLookup texts = i18n::lookupIn(language);
    FakePlatform platform;
    QStringList captions;
    // Runs inside offerAll for each dialog shown. Returning without a click stands for closing the
    // box unanswered.
    platform.onModal = [&](QDialog &dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("KeptCopyDialog"));
        for (const char *name : {"RestoreButton", "KeepButton", "DeleteButton"})
            captions.append(dialog.findChild<QPushButton *>(QLatin1String(name))->text());
        // With Keep as the default, pressing Enter neither overwrites the file nor deletes the
        // copy.
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("KeepButton"))->isDefault());
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("KeptCopyChoices"))->text(),
                 texts(QStringLiteral("IDS_722")));
        if (!button.isEmpty())
            dialog.findChild<QPushButton *>(button)->click();
    };
    KeptCopyDialog::offerAll(platform, nullptr, texts);
    QCOMPARE(platform.callsOf(FakePlatform::Kind::Modal).size(), 1);
    QCOMPARE(captions,
             (QStringList {texts(QStringLiteral("IDS_723")), texts(QStringLiteral("IDS_724")),
                           texts(QStringLiteral("IDS_725"))}));
    // A FIFO gets no check of its content, because opening one for reading waits until there is a
    // writer.
    if (file == u"old")
        QCOMPARE(readAll(save.target), save.old);
    else if (file == u"mixed")
        QCOMPARE(readAll(save.target), QByteArray("new new old"));
    QCOMPARE(save.left(), left);
    if (error.isEmpty())
        QCOMPARE(platform.errors(), QStringList());
    else
        QCOMPARE(platform.errors(), QStringList {error + save.target + u'.'});
    // Asked again at the next start only when nothing was decided.
    platform.clearCalls();
    // The old callback would press the same button and add to captions a second time.
    platform.onModal = nullptr;
    KeptCopyDialog::offerAll(platform, nullptr, texts);
    // Two files left means copy and record, so the question returns, as after a failed Restore.
    // Keep leaves one file and gives no question.
    QCOMPARE(platform.callsOf(FakePlatform::Kind::Modal).size(), left.size() == 2 ? 1 : 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
