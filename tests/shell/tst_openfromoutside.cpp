// A file handed in from outside: `stridemark FILE`, the file manager's "Open with", a file dropped
// on the window. A split file opens as with Open, a watch file is imported as with Import laps,
// told apart by content; a bad file gets the message the menus give.

#include "windowfixture.h"

#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "shell/commandline.h"
#include "shell/filedrop.h"
#include "shell/recentfiles.h"
#include "split/linestore.h"
#include "split/splitfile.h"
#include "split/splittable.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

namespace {

const QString kRow =
        QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00");

QString watchFile(const QString &name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + name;
}

// The kind of menu command a file given from outside stands in for.
enum class Command { Open, Import };

} // namespace

Q_DECLARE_METATYPE(Command)

class TestOpenFromOutside : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void commandLine_data();
    void commandLine();
    void splitFileOpensAsOpenDoes();
    void watchFileIsImportedWhateverItsName_data();
    void watchFileIsImportedWhateverItsName();
    void badFileGetsTheMenusMessage_data();
    void badFileGetsTheMenusMessage();
    void unsavedChangesAreAskedAboutFirst();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void otherDragsAreLeftAlone();

private:
    QString copy(const QString &source, const QString &name) const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOpenFromOutside::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestOpenFromOutside::copy(const QString &source, const QString &name) const
{
    const QString path = m_dir->filePath(name);
    QFile::remove(path);
    return QFile::copy(source, path) ? path : QString();
}

void TestOpenFromOutside::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList{"stridemark"} << "" << "" << "";
    QTest::newRow("a file") << QStringList{"stridemark", "/runs/10k.txt"} << "/runs/10k.txt" << ""
                            << "";
    QTest::newRow("a relative file")
            << QStringList{"stridemark", "runs/../10k.fit"} << here + "/10k.fit" << "" << "";
    QTest::newRow("a file: address")
            << QStringList{"stridemark", "file:///runs/my%20race.gpx"} << "/runs/my race.gpx"
            << "" << "";
    QTest::newRow("a file named like an option")
            << QStringList{"stridemark", "--", "-run.txt"} << here + "/-run.txt" << "" << "";
    QTest::newRow("version") << QStringList{"stridemark", "--version"} << "" << "Stridemark 1.0\n"
                             << "";
    QTest::newRow("two files") << QStringList{"stridemark", "a.txt", "b.txt"} << "" << ""
                               << "One file at a time, not 2.";
    QTest::newRow("an unknown option")
            << QStringList{"stridemark", "--bogus"} << "" << "" << "Unknown option 'bogus'.";
}

void TestOpenFromOutside::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const commandline::Request request = commandline::parse(arguments);
    QCOMPARE(request.file.value_or(QString()), file);
    QCOMPARE(request.output, output);
    QCOMPARE(request.error, error);
    QCOMPARE(request.exitAtOnce(), !output.isEmpty() || !error.isEmpty());
    // And the help names what the program takes.
    const commandline::Request help = commandline::parse({"stridemark", "--help"});
    QVERIFY(help.exitAtOnce());
    QVERIFY(help.output.contains(QLatin1String("[file]")));
    QVERIFY(!help.file);
}

void TestOpenFromOutside::splitFileOpensAsOpenDoes()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    const QString path = m_dir->filePath(QStringLiteral("run.txt"));
    splitfile::save(path, {splittable::headerLine(f.siLang1.lookup()), kRow});
    f.openFile(path);
    QVERIFY(w.platform.errors().isEmpty());
    QVERIFY(w.platform.callsOf(Kind::OpenFileName).isEmpty());
    QCOMPARE(f.splitTable().lines().last(), kRow);
    QVERIFY(!f.tableHasUnsavedChanges());
    QVERIFY(f.statusPanel(3)->text().endsWith(QLatin1String("0:05:00")));
    QCOMPARE(RecentFiles(w.platform.settings()).files(), QStringList{path});
    // The next Open starts from it.
    f.Open2->trigger();
    QCOMPARE(w.platform.lastFileRequest.fileName, path);
}

void TestOpenFromOutside::watchFileIsImportedWhateverItsName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::newRow("FIT") << watchFile("laps-only.fit") << "laps-only.fit" << 5;
    QTest::newRow("FIT named .txt") << watchFile("laps-only.fit") << "laps.txt" << 5;
    QTest::newRow("TCX with no suffix") << watchFile("run.tcx") << "run" << 3;
    QTest::newRow("GPX named .fit") << watchFile("run.gpx") << "run.fit" << -1;
}

void TestOpenFromOutside::watchFileIsImportedWhateverItsName()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(int, rows);
    // What Import laps makes of the file is what opening it from outside makes of it.
    WindowFixture byMenu;
    byMenu.platform.fileNames.enqueue(source);
    byMenu.ui.Importlaps1->trigger();
    QVERIFY(byMenu.platform.errors().isEmpty());
    const QStringList imported = byMenu.ui.splitTable().lines();
    if (rows >= 0)
        QCOMPARE(imported.size(), rows + 1);

    WindowFixture w;
    WindowControls &f = w.ui;
    const QString path = copy(source, name);
    QVERIFY(!path.isEmpty());
    f.openFile(path);
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.splitTable().lines(), imported);
    QCOMPARE(f.runningState().SplitCount, imported.size() - 1);
    QCOMPARE(f.chart()->model().series(SeriesId::Series3).points().size(),
             size_t(imported.size() - 1));
    // A watch file is no split file: not on the recent list, and the import's dialog offers it.
    QVERIFY(RecentFiles(w.platform.settings()).files().isEmpty());
    QVERIFY(f.tableHasUnsavedChanges());
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    f.Importlaps1->trigger();
    QCOMPARE(w.platform.lastFileRequest.fileName, path);
}

void TestOpenFromOutside::badFileGetsTheMenusMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: copied from source
    QTest::addColumn<QString>("source");
    QTest::addColumn<Command>("menu");
    QTest::newRow("damaged FIT") << "damaged.fit" << QByteArray() << watchFile("corrupt-crc.fit")
                                 << Command::Import;
    QTest::newRow("FIT cut short") << "short.txt" << QByteArray() << watchFile("truncated.fit")
                                   << Command::Import;
    QTest::newRow("TCX cut short")
            << "cut.tcx"
            << QByteArray("<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>")
            << QString() << Command::Import;
    QTest::newRow("XML of another kind")
            << "places.kml" << QByteArray("<?xml version=\"1.0\"?>\n<kml><Document/></kml>\n")
            << QString() << Command::Import;
    QTest::newRow("binary") << "picture.txt" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12)
                            << QString() << Command::Open;
    QTest::newRow("missing") << "missing.txt" << QByteArray() << QString() << Command::Open;
    QTest::newRow("a folder") << "folder" << QByteArray() << QString() << Command::Open;
}

void TestOpenFromOutside::badFileGetsTheMenusMessage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, source);
    QFETCH(Command, menu);
    const QString path = m_dir->filePath(name);
    if (!source.isEmpty()) {
        QVERIFY(QFile::copy(source, path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (name == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }

    for (bool danish : {false, true}) {
        WindowFixture byMenu;
        if (danish)
            byMenu.ui.Dansk1->trigger();
        byMenu.platform.fileNames.enqueue(path);
        (menu == Command::Open ? byMenu.ui.Open2 : byMenu.ui.Importlaps1)->trigger();
        const QStringList expected = byMenu.platform.errors();
        QCOMPARE(expected.size(), 1);

        WindowFixture w;
        WindowControls &f = w.ui;
        if (danish)
            f.Dansk1->trigger();
        const QStringList before = f.splitTable().lines();
        f.openFile(path);
        QCOMPARE(w.platform.errors(), expected);
        QCOMPARE(f.splitTable().lines(), before);
        QVERIFY(RecentFiles(w.platform.settings()).files().isEmpty());
    }
}

void TestOpenFromOutside::unsavedChangesAreAskedAboutFirst()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList typed = f.splitTable().lines();
    const QString path = copy(watchFile(QStringLiteral("laps-only.fit")), "laps.fit");
    f.openFile(path);
    QCOMPARE(w.platform.callsOf(Kind::AskSaveChanges).size(), 1);
    QCOMPARE(f.splitTable().lines(), typed);
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    f.openFile(path);
    QCOMPARE(f.splitTable().count(), 6);
}

void TestOpenFromOutside::droppedFileOpens_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("on an entry field") << "MaskEdit3";
    QTest::newRow("on the table") << "RichEdit1";
    QTest::newRow("on the window") << "Form1";
}

void TestOpenFromOutside::droppedFileOpens()
{
    QFETCH(QString, target);
    WindowFixture w;
    WindowControls &f = w.ui;
    QWidget *widget = target == QLatin1String("Form1") ? &f.window : f.findChild<QWidget *>(target);
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        widget = box->viewport();
    QVERIFY(widget && widget->acceptDrops());
    const QString path = copy(watchFile(QStringLiteral("run.tcx")), "run.tcx");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);
    const QPoint at = widget->rect().center();

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    QVERIFY(drop.isAccepted());
    // Opened once the drop is over, not inside it.
    QCOMPARE(f.splitTable().count(), 1);
    QTRY_COMPARE(f.splitTable().count(), 4);
    QVERIFY(w.platform.errors().isEmpty());
    // Not typed into the field it fell on.
    QCOMPARE(f.MaskEdit3->text().contains(QLatin1String("run.tcx")), false);
}

void TestOpenFromOutside::otherDragsAreLeftAlone()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QMimeData text;
    text.setText(QStringLiteral("1000"));
    QCOMPARE(FileDrop::droppedFile(&text), std::nullopt);
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(QStringLiteral("/r/a.txt")),
                 QUrl::fromLocalFile(QStringLiteral("/r/b.txt"))});
    QCOMPARE(FileDrop::droppedFile(&two), std::nullopt);
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/run.gpx"))});
    QCOMPARE(FileDrop::droppedFile(&web), std::nullopt);
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(QStringLiteral("/r/a.txt"))});
    QCOMPARE(FileDrop::droppedFile(&one), std::optional<QString>(QStringLiteral("/r/a.txt")));

    // Several files are refused by the window; text still drops into a field as text.
    const QPoint at = f.rect().center();
    QDragEnterEvent onWindow(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window, &onWindow);
    QVERIFY(!onWindow.isAccepted());
    f.MaskEdit3->setText(QString());
    const QPoint inField = f.MaskEdit3->rect().center();
    QDragEnterEvent enter(inField, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.MaskEdit3, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(inField, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.MaskEdit3, &drop);
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("1000"));
    QCoreApplication::processEvents();
    QCOMPARE(f.splitTable().count(), 1);
}

QTEST_MAIN(TestOpenFromOutside)
#include "tst_openfromoutside.moc"
