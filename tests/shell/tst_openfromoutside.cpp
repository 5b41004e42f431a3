// A file handed in from outside: `stridemark FILE`, the file manager's "Open with", a file dropped
// on the window. A split file opens as with Open, a watch file is imported as with Import laps,
// told apart by content; a bad file gets the message the menus give.

#include "windowfixture.h"

#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "shell/commandline.h"
#include "shell/filedrop.h"
#include "shell/localname.h"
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
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

using Kind = FakePlatform::Kind;
using SaveAnswer = Platform::SaveAnswer;

namespace {

// Nine tab-separated fields, spelled exactly as the table writes them: splitFileOpensAsOpenDoes
// saves this line and compares the table's last line with it character for character. The numbers
// agree with each other, since 1000 in five minutes makes 12000 an hour, shown as 12.00, and the
// last four fields repeat the four before them because a single row is also the total.
const QString kRow =
        QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00");

// STRIDEMARK_TEST_DATA has to be a plain string literal supplied by the build, because it is
// joined to "/watch/" at compile time. The name is appended unchecked, so a misspelt one shows up
// only when the file is copied or opened.
QString watchFile(const QString &name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + name;
}

// The kind of menu command a file given from outside stands in for.
enum class Command { Open, Import };

} // namespace

// Lets Command be a column of a data table, which badFileGetsTheMenusMessage needs for its `menu`
// column. The macro must stand at global scope, hence its place after the anonymous namespace is
// closed.
Q_DECLARE_METATYPE(Command)

class TestOpenFromOutside : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one, so files made for one row are never met by the next.
    void init();

    // A slot whose name ends in _data fills the table for the slot named without it, which then
    // runs once for each row. The two are tied by name alone, so they must be renamed together.
    void commandLine_data();
    void commandLine();
    void qtOptions_data();
    void qtOptions();
    void namesByTheirBytes_data();
    void namesByTheirBytes();
    void unreadableNameAsShown_data();
    void unreadableNameAsShown();
    void splitFileOpensAsOpenDoes();
    void watchFileIsImportedWhateverItsName_data();
    void watchFileIsImportedWhateverItsName();
    void badFileGetsTheMenusMessage_data();
    void badFileGetsTheMenusMessage();
    void unsavedChangesAreAskedAboutFirst();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void otherDragsAreLeftAlone();
    void droppedUnreadableNameIsNeverOpened();
    void droppedUnreadableNameIsSaid();

private:
    QString copy(const QString &source, const QString &name) const;
    // Replaced by init() before each run; the assignment deletes the previous folder with what it
    // holds. Paths into it are therefore good for one run only.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOpenFromOutside::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test pass over the test function itself, so the tests can use m_dir
    // without checking it again.
    QVERIFY(m_dir->isValid());
}

// Puts a test file into the temporary folder under a name of the caller's choosing, which is how
// content and suffix are made to disagree. An empty result means that the copy failed.
QString TestOpenFromOutside::copy(const QString &source, const QString &name) const
{
    const QString path = m_dir->filePath(name);
    // QFile::copy does not overwrite, so a file left under this name would make it fail. Usually
    // there is nothing to remove, and the result is ignored for that reason.
    QFile::remove(path);
    return QFile::copy(source, path) ? path : QString();
}

void TestOpenFromOutside::commandLine_data()
{
    // An empty `file` stands for no file at all, because the test reads the optional with
    // value_or. Where `output` and `error` are empty too, the program is to start normally.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // Relative names are expected back as absolute ones, so these rows hold only while the current
    // folder is the same here and when the test parses.
    const QString here = QDir::currentPath();
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("nothing") << QStringList{"stridemark"} << "" << "" << "";
    QTest::newRow("a file") << QStringList{"stridemark", "/runs/10k.txt"} << "/runs/10k.txt" << ""
                            << "";
    // The expected path has no "runs/.." left in it, although no folder "runs" is made for the
    // test: the name is tidied as text, without asking the file system.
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
    // The message names the option without its dashes. The rows below rely on the same form for
    // options written with a single dash.
    QTest::newRow("an unknown option")
            << QStringList{"stridemark", "--bogus"} << "" << "" << "Unknown option 'bogus'.";
    // Qt's own options reach Qt only when they are among the few taken.
    QTest::newRow("a style sheet") << QStringList {"stridemark", "-stylesheet", "x.qss"} << ""
                                   << ""
                                   << "Unknown option 'stylesheet'.";
    // A single dash followed by a word counts as one long option, not as a row of one-letter ones;
    // otherwise the message would name "q". The error about the option also comes before any
    // complaint about the value after it.
    QTest::newRow("a window larger than any screen")
            << QStringList {"stridemark", "-qwindowgeometry", "100000x100000"} << ""
            << ""
            << "Unknown option 'qwindowgeometry'.";
    QTest::newRow("a session to restore") << QStringList {"stridemark", "-session", "x"} << ""
                                          << ""
                                          << "Unknown option 'session'.";
    QTest::newRow("a file named like an option, without --")
            << QStringList {"stridemark", "-run.txt"} << ""
            << ""
            << "Unknown option 'run.txt'.";
    // "-platform offscreen" is accepted in qtOptions_data, so it is the part after the colon that
    // gets this value refused. The message quotes the value whole.
    QTest::newRow("the platform plugin's own options")
            << QStringList {"stridemark", "-platform", "offscreen:configfile=/tmp/f"} << ""
            << ""
            << "Invalid value 'offscreen:configfile=/tmp/f' for '-platform'.";
    // A style is taken by name, as Fusion is in qtOptions_data, and not by path. The value is
    // refused in the joined "-style=value" form as well as in the separate one.
    QTest::newRow("a style by its path") << QStringList {"stridemark", "-style=../styles/x"} << ""
                                         << ""
                                         << "Invalid value '../styles/x' for '-style'.";
    // "-reverse" is a known option, so it is not swallowed as the display's value; the display is
    // reported as lacking one.
    QTest::newRow("an option where its value should be")
            << QStringList {"stridemark", "-display", "-reverse"} << ""
            << ""
            << "Missing value after '-display'.";
    // Since the option takes no value, the whole text "reverse=yes" is looked up as a name and
    // reported as such, unlike the style above, whose value is split off at the equals sign.
    QTest::newRow("a value for an option that takes none")
            << QStringList {"stridemark", "-reverse=yes"} << ""
            << ""
            << "Unknown option 'reverse=yes'.";
    QTest::newRow("an option after --, as a file")
            << QStringList {"stridemark", "--", "--help"} << here + "/--help"
            << ""
            << "";
    // Names on both sides of "--" are counted together: "a.txt" before it and "-b.txt" after it
    // make the 2 in the message.
    QTest::newRow("-- and two files") << QStringList {"stridemark", "a.txt", "--", "-b.txt"} << ""
                                      << ""
                                      << "One file at a time, not 2.";
    // clang-format on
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
    // Leaving at once must follow from having something to print, and from nothing else: a request
    // with neither text must start the window, and one with either must not.
    QCOMPARE(request.exitAtOnce(), !output.isEmpty() || !error.isEmpty());
    // And the help names what the program takes.
    const commandline::Request help = commandline::parse(QStringList {"stridemark", "--help"});
    QVERIFY(help.exitAtOnce());
    QVERIFY(help.output.contains(QLatin1String("[file]")));
    QVERIFY(!help.file);
    // Only options that are really taken are listed here. The option is passed as the failure text
    // too, since the loop would otherwise not tell which one the help lacks.
    for (const char *option : {"-platform", "-display", "-style", "-reverse", "--version"})
        QVERIFY2(help.output.contains(QLatin1String(option)), option);
}

void TestOpenFromOutside::qtOptions_data()
{
    // What Qt is given: the program and each option taken with its value, in one form.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("qt");
    // The program's own name comes first, as Qt expects of an argument list, and the file is held
    // back.
    QTest::newRow("none") << QStringList {"/usr/bin/stridemark", "run.txt"}
                          << QStringList {"/usr/bin/stridemark"};
    // Three spellings go in: a separate value, a value joined with "=", and a double dash. They
    // come out with one dash and the value as an argument of its own, so "--style=Fusion" becomes
    // "-style" and "Fusion". The order of the options is kept.
    QTest::newRow("all four, every way of writing them")
            << QStringList {"stridemark", "-platform", "offscreen",      "--style=Fusion",
                            "--reverse",  "-display",  "localhost:10.0", "run.txt"}
            << QStringList {"stridemark", "-platform", "offscreen", "-style",
                            "Fusion",     "-reverse",  "-display",  "localhost:10.0"};
    // Before "--" a lone "-platform" would be an option without its value. After it, it is the
    // file, and must not slip through to Qt as an option.
    QTest::newRow("the file after -- is not Qt's")
            << QStringList {"stridemark", "-reverse", "--", "-platform"}
            << QStringList {"stridemark", "-reverse"};
    // When the program only prints and leaves, the list is empty altogether, without even the
    // program's name, though a valid style was given.
    QTest::newRow("help: nothing for Qt")
            << QStringList {"stridemark", "-style", "Fusion", "-h"} << QStringList();
}

void TestOpenFromOutside::qtOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, qt);
    QStringList given;
    for (const QByteArray &argument : commandline::parse(arguments).qtArguments)
        given.append(QString::fromUtf8(argument));
    QCOMPARE(given, qt);
}

void TestOpenFromOutside::namesByTheirBytes_data()
{
    // A name is opened by the bytes it was given, or said to be unreadable; never turned into
    // another name.
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("unreadable");
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    // The literal is broken before the "b" on purpose. A hex escape takes in every hex digit that
    // follows, so "\xb8b" would be read as one oversized escape instead of a byte and a letter.
    // The other split literals in this table do the same.
    QTest::newRow("UTF-8") << QByteArray("/runs/l\xc3\xb8"
                                         "b \xe2\x82\xac.txt")
                           << QStringLiteral("/runs/løb €.txt") << QByteArray();
    // The bytes FF and FE occur nowhere in UTF-8, so no decoding can carry this name. The expected
    // result is the untouched bytes, with no file beside them.
    QTest::newRow("not UTF-8") << QByteArray("/runs/bad\xff\xfe.txt") << QString()
                               << QByteArray("/runs/bad\xff\xfe.txt");
    // F8 is the Latin-1 letter ø, but the name is not guessed at: read as ø and written back it
    // would be the two bytes C3 B8, which name a different file.
    QTest::newRow("Latin-1") << QByteArray("/runs/l\xf8"
                                           "b.txt")
                             << QString()
                             << QByteArray("/runs/l\xf8"
                                           "b.txt");
    // An unreadable name is made absolute as well, by joining bytes, since it cannot pass through
    // a QString on the way.
    QTest::newRow("relative, not UTF-8")
            << QByteArray("bad\xff.fit") << QString() << here + "/bad\xff.fit";
    // Escapes are undone to bytes before the name is judged: %FF%FE becomes FF FE and is then
    // unreadable, just as if the bytes had been given directly.
    QTest::newRow("a file: address escaping bytes that are not UTF-8")
            << QByteArray("file:///runs/bad%FF%FE.txt") << QString()
            << QByteArray("/runs/bad\xff\xfe.txt");
    QTest::newRow("a file: address holding bytes that are not UTF-8")
            << QByteArray("file:///runs/bad\xff.txt") << QString()
            << QByteArray("/runs/bad\xff.txt");
    // The address is not strictly well formed, as the ø and the blank are unescaped, yet it must
    // be read for what it plainly says.
    QTest::newRow("a file: address holding UTF-8 and a blank")
            << QByteArray("file:///runs/l\xc3\xb8"
                          "b 1.txt")
            << QStringLiteral("/runs/løb 1.txt") << QByteArray();
    QTest::newRow("a file: address escaping UTF-8")
            << QByteArray("file:///runs/l%C3%B8b.txt") << QStringLiteral("/runs/løb.txt")
            << QByteArray();
    // A NUL would end the name early: another file.
    QTest::newRow("a file: address with a NUL") << QByteArray("file:///runs/a.txt%00.fit")
                                                << QString() << QByteArray("/runs/a.txt\0.fit", 16);
    // C0 AF is a two-byte spelling of "/", which UTF-8 forbids. A lenient decoder would turn this
    // name into /runs/a/b.txt, a file in another folder.
    QTest::newRow("an overlong slash") << QByteArray("/runs/a\xc0\xaf"
                                                     "b.txt")
                                       << QString()
                                       << QByteArray("/runs/a\xc0\xaf"
                                                     "b.txt");
}

void TestOpenFromOutside::namesByTheirBytes()
{
    QFETCH(QByteArray, argument);
    QFETCH(QString, file);
    QFETCH(QByteArray, unreadable);
    const commandline::Request request =
            commandline::parse(QList<QByteArray> {"stridemark", argument});
    // An unreadable name is not a command line error; it comes back in unreadableFile, so `error`
    // stays empty in every row here.
    QVERIFY(request.error.isEmpty());
    QCOMPARE(request.file.value_or(QString()), file);
    QCOMPARE(request.unreadableFile.value_or(QByteArray()), unreadable);
    // The round trip is what counts: encoded again, the name must give the bytes that were passed.
    // An address cannot be compared that way because its argument holds the escapes, so the
    // expected name is encoded instead.
    if (request.file)
        QCOMPARE(QFile::encodeName(*request.file),
                 argument.startsWith("file:") ? QFile::encodeName(file) : argument);
}

void TestOpenFromOutside::unreadableNameAsShown_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    // Each byte that cannot be decoded is shown as a backslash, an x and two capital hex digits,
    // while valid text around it stays as it is.
    QTest::newRow("two bytes that are not UTF-8")
            << QByteArray("/runs/bad\xff\xfe.txt") << QStringLiteral("/runs/bad\\xFF\\xFE.txt");
    QTest::newRow("UTF-8 beside them kept") << QByteArray("/l\xc3\xb8"
                                                          "b/\xe9"
                                                          "t\xe9.txt")
                                            << QStringLiteral("/løb/\\xE9t\\xE9.txt");
    // E2 82 begins a three-byte character whose last byte is missing. Both bytes must be shown;
    // dropping them or merging them into one mark would hide what the name holds.
    QTest::newRow("a sequence cut short")
            << QByteArray("/a\xe2\x82") << QStringLiteral("/a\\xE2\\x82");
    // These three bytes follow the UTF-8 pattern but stand for U+D800, half of a surrogate pair,
    // which UTF-8 does not allow. All three are escaped.
    QTest::newRow("a surrogate") << QByteArray("/\xed\xa0\x80")
                                 << QStringLiteral("/\\xED\\xA0\\x80");
    // The length 4 is given because a QByteArray made from a bare literal ends at the first zero
    // byte, leaving "/a". In the expected text the escape is "\x00" and the b is the name's own
    // letter.
    QTest::newRow("a NUL") << QByteArray("/a\0b", 4) << QStringLiteral("/a\\x00b");
    // So that the text stands for one name only.
    QTest::newRow("a backslash doubled")
            << QByteArray("/a\\xFF\xff") << QStringLiteral("/a\\\\xFF\\xFF");
}

void TestOpenFromOutside::unreadableNameAsShown()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QCOMPARE(localname::shown(name), shown);
    // Ties the two functions together: each name in the table must be one that fromBytes refuses,
    // since only those need this spelling. The next check rules out a lossy decoding, which would
    // leave replacement characters.
    QVERIFY(!localname::fromBytes(name));
    QVERIFY(!localname::shown(name).contains(QChar::ReplacementCharacter));
    // The language is passed in, so no window is needed. The opening words differ by language
    // while the escaped name must be the same in both.
    for (const int language : {i18n::English, i18n::Danish}) {
        const QString text = localname::unreadableMessage(name, i18n::lookupIn(language));
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY(text.startsWith(language == i18n::English ? u"The name of the file"_qs
                                                          : u"Navnet på filen"_qs));
    }
}

void TestOpenFromOutside::splitFileOpensAsOpenDoes()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    const QString path = m_dir->filePath(QStringLiteral("run.txt"));
    // The header is taken from the window's own language lookup, so the saved file matches what
    // this window would write itself.
    splitfile::save(path, {splittable::headerLine(f.siLang1.lookup()), kRow});
    f.openFile(path);
    QVERIFY(w.platform.errors().isEmpty());
    // No dialog may appear, as the name is already known.
    QVERIFY(w.platform.callsOf(Kind::OpenFileName).isEmpty());
    QCOMPARE(f.splitTable().lines().last(), kRow);
    QVERIFY(!f.tableHasUnsavedChanges());
    // The panel shows the row's five minutes, so opening has also worked out the totals and not
    // merely filled the table.
    QVERIFY(f.statusPanel(3)->text().endsWith(QLatin1String("0:05:00")));
    QCOMPARE(RecentFiles(w.platform.settings()).files(), QStringList {path});
    // The next Open starts from it.
    f.Open2->trigger();
    QCOMPARE(w.platform.lastFileRequest.fileName, path);
}

void TestOpenFromOutside::watchFileIsImportedWhateverItsName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    // The number of laps expected, or -1 where the count is not checked and the row rests on the
    // comparison with the menu alone.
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
    // The answer must be queued before the command is triggered, because the command asks for a
    // file name while it runs.
    byMenu.platform.fileNames.enqueue(source);
    byMenu.ui.Importlaps1->trigger();
    QVERIFY(byMenu.platform.errors().isEmpty());
    const QStringList imported = byMenu.ui.splitTable().lines();
    // The lines include the table's header, so five laps make six lines. Later checks subtract
    // that one line again.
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
    // The imported laps count as unsaved, so the next import first asks about them. Without this
    // answer waiting, it would not get as far as the file dialog that the last line examines.
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    f.Importlaps1->trigger();
    QCOMPARE(w.platform.lastFileRequest.fileName, path);
}

void TestOpenFromOutside::badFileGetsTheMenusMessage_data()
{
    // A row with a `source` copies it and one with `content` writes it. With both empty the name
    // decides: "folder" is made as a folder, and "missing.txt" is left out so that the file does
    // not exist. `menu` picks the command whose message is expected.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: copied from source
    QTest::addColumn<QString>("source");
    QTest::addColumn<Command>("menu");
    QTest::newRow("damaged FIT") << "damaged.fit" << QByteArray() << watchFile("corrupt-crc.fit")
                                 << Command::Import;
    QTest::newRow("FIT cut short")
            << "short.txt" << QByteArray() << watchFile("truncated.fit") << Command::Import;
    QTest::newRow("TCX cut short")
            << "cut.tcx"
            << QByteArray("<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>")
            << QString() << Command::Import;
    QTest::newRow("XML of another kind")
            << "places.kml" << QByteArray("<?xml version=\"1.0\"?>\n<kml><Document/></kml>\n")
            << QString() << Command::Import;
    // The length is given because of the zero bytes at the end: eight bytes before them and four
    // zeros make 12. Content that is no watch file falls to Open and gets its message.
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

    // The expected text is taken from the menu command itself, so no wording is repeated here and
    // a changed message needs no change in this test.
    for (bool danish : {false, true}) {
        WindowFixture byMenu;
        if (danish)
            byMenu.ui.Dansk1->trigger();
        byMenu.platform.fileNames.enqueue(path);
        (menu == Command::Open ? byMenu.ui.Open2 : byMenu.ui.Importlaps1)->trigger();
        const QStringList expected = byMenu.platform.errors();
        // Exactly one message; without this check, two silent failures would compare equal and
        // pass.
        QCOMPARE(expected.size(), 1);

        WindowFixture w;
        WindowControls &f = w.ui;
        if (danish)
            f.Dansk1->trigger();
        // Read after the language is switched, since the header line depends on the language and
        // would otherwise differ for that reason alone.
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
    // No answer is queued for this first attempt, so the question is recorded and the typed row
    // stays. The second attempt has Discard waiting and goes through.
    QCOMPARE(w.platform.callsOf(Kind::AskSaveChanges).size(), 1);
    QCOMPARE(f.splitTable().lines(), typed);
    w.platform.saveAnswers.enqueue(SaveAnswer::Discard);
    f.openFile(path);
    // The header and five laps: the typed row has been replaced, not added to.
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
    // The window cannot be found among its own children, so "Form1" is handled apart from the
    // other two.
    QWidget *widget = target == QLatin1String("Form1") ? &f.window : f.findChild<QWidget *>(target);
    // A text box is a scroll area, and drags over it arrive at its viewport. Events sent to the
    // box itself would not take the path a real drag takes.
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        widget = box->viewport();
    QVERIFY(widget && widget->acceptDrops());
    const QString path = copy(watchFile(QStringLiteral("run.tcx")), "run.tcx");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The drag carries the path as text too, as file managers often do. A field that took the text
    // would then type the path, which the last check rules out.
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
    // The table goes from its header alone to the header and three laps. The opening waits for the
    // event loop, which this macro keeps running until the count is right or time runs out.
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
    // More than one file gives no file at all, rather than the first of them.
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
    // Gives a postponed opening its chance to run. Without this the count below would still be 1
    // even if the text had been taken for a file.
    QCoreApplication::processEvents();
    QCOMPARE(f.splitTable().count(), 1);
}

namespace {

// A file named by bytes that are not UTF-8, in `folder`; empty when the file system will not
// have such a name.
QByteArray makeUnreadableName(const QString &folder)
{
    // Put together as bytes, because a QString cannot hold FF FE and give the same bytes back.
    const QByteArray path = QFile::encodeName(folder) + "/bad\xff\xfe.tcx";
    QFile source(watchFile(QStringLiteral("run.tcx")));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = source.readAll();
    // The system call takes the bytes as they are, where QFile would need a QString. O_EXCL makes
    // it fail if the name is already there, so the content is known to be the one written here.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    // A short write counts as failure and gives the same empty result as a refused name, on which
    // the callers skip their test.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return written ? path : QByteArray();
}

// A drag of that file as a file manager offers it: its address, the bytes escaped.
void setUriList(QMimeData &data, const QByteArray &path)
{
    data.setData(QStringLiteral("text/uri-list"), "file://" + path.toPercentEncoding("/") + "\r\n");
}

} // namespace

void TestOpenFromOutside::droppedUnreadableNameIsNeverOpened()
{
    // The window takes the drop of a name it cannot carry and says so, wherever it lands; it
    // never opens another name, nor says that a file that is not there cannot be opened.
    const QByteArray path = makeUnreadableName(m_dir->path());
    if (path.isEmpty())
        QSKIP("the temporary folder's file system takes no name that is not UTF-8");
    // QTemporaryDir cannot remove it: by name, Qt reaches another file.
    const auto remove = qScopeGuard([&path] { ::unlink(path.constData()); });
    WindowFixture w;
    WindowControls &f = w.ui;
    auto *box = f.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));
    auto *field = f.findChild<QLineEdit *>(QStringLiteral("MaskEdit3"));
    QVERIFY(box && field);
    const QString before = box->toPlainText();
    QMimeData data;
    setUriList(data, path);
    // Shows that the drag does count as one of files, so the missing result below comes from the
    // name and not from an address that failed to parse.
    QVERIFY(data.hasUrls());
    QCOMPARE(FileDrop::droppedFile(&data), std::nullopt);
    QCOMPARE(FileDrop::unreadableFile(&data), std::optional<QByteArray>(path));

    // The casts give the list one element type, which its deduction needs. The same drag is used
    // for all three targets, so each must produce a message of its own.
    for (QWidget *target :
         {static_cast<QWidget *>(&f.window), static_cast<QWidget *>(field), box->viewport()}) {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
    }
    // The messages come after the drops, through the event loop: one for each target, none lost
    // and none doubled.
    QTRY_COMPARE(w.platform.errors().size(), 3);
    for (const QString &error : w.platform.errors())
        QVERIFY2(error.contains(QLatin1String("bad\\xFF\\xFE.tcx")), qPrintable(error));
    QCOMPARE(box->toPlainText(), before);
    QVERIFY(!field->text().contains(QLatin1String("bad")));
    QVERIFY(w.platform.callsOf(FakePlatform::Kind::OpenFileName).isEmpty());
}

void TestOpenFromOutside::droppedUnreadableNameIsSaid()
{
    // Given somewhere to say it, the drop is taken and what is said names the file as it is.
    const QByteArray path = makeUnreadableName(m_dir->path());
    if (path.isEmpty())
        QSKIP("the temporary folder's file system takes no name that is not UTF-8");
    // QTemporaryDir cannot remove it: by name, Qt reaches another file.
    const auto remove = qScopeGuard([&path] { ::unlink(path.constData()); });
    QWidget window;
    QStringList opened;
    QList<QByteArray> unreadable;
    // FileDrop is tried here on a bare widget. A readable name goes to the first callback as a
    // QString, an unreadable one to the second as bytes; both fill local lists by reference.
    new FileDrop(
            window, [&opened](const QString &file) { opened.append(file); },
            [&unreadable](const QByteArray &name) { unreadable.append(name); });
    QMimeData data;
    setUriList(data, path);
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
    // Nothing is reported while the drop is still being handled. The call comes later from the
    // event loop, so the next line waits for it.
    QVERIFY(unreadable.isEmpty());
    QTRY_COMPARE(unreadable, QList<QByteArray> {path});
    QVERIFY(opened.isEmpty());
    const QString text = localname::unreadableMessage(path, i18n::lookupIn(i18n::English));
    // The folder's name is sent through bytes and back, so that it is compared in the form it
    // takes when decoded from the path's bytes.
    QVERIFY(text.contains(QFile::decodeName(QFile::encodeName(m_dir->path()))
                          + QStringLiteral("/bad\\xFF\\xFE.tcx")));

    // A name it can carry still opens by that name, though it is not ASCII.
    const QString readable = copy(watchFile(QStringLiteral("run.tcx")), QStringLiteral("løb.tcx"));
    QVERIFY(!readable.isEmpty());
    QMimeData plain;
    // The same helper as for the unreadable name, so ø travels as %C3%B8 and the two drags differ
    // only in whether the bytes can be decoded.
    setUriList(plain, QFile::encodeName(readable));
    QCOMPARE(FileDrop::droppedFile(&plain), std::optional<QString>(readable));
    QDragEnterEvent enterAgain(at, Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enterAgain);
    QDropEvent again(at, Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &again);
    // Exactly one entry, though this is the second drop on the widget: the unreadable one before
    // it has added nothing to the list.
    QTRY_COMPARE(opened, QStringList {readable});
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class is declared in a source file and not in a header.
QTEST_MAIN(TestOpenFromOutside)
#include "tst_openfromoutside.moc"
