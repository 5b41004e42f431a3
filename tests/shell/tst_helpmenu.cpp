// The Help menu: the home page through the URL launcher and the about box.

#include "shell/desktopentry.h"
#include "shell/tsplashscreen.h"
#include "shell/turllauncher.h"
#include "widgets/tweblabel.h"
#include "windowfixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QUrl>
#include <QWindow>

// Stands in for the desktop's handler of http addresses.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept as a list, not a flag, so a click that opened the address twice would fail the
    // comparison as well as one that opened nothing.
    QList<QUrl> opened;

public slots:
    // Has to stay a slot with this name and a QUrl parameter: QDesktopServices finds it by the
    // string "open" through the meta-object, so a rename would still compile.
    void open(const QUrl &url) { opened.append(url); }
};

// Qt Test runs the private slots in their declared order and feeds each test from the slot of the
// same name ending in _data, once for every row.
class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void launcherProperties_data();
    void launcherProperties();
    void execArguments_data();
    void execArguments();
    void execLineOfADesktopFile();
    void homePageAddress();

    void homePageStartsTheBrowser();
    void homePageWithoutHandler();
    void homePageBrowserThatFailsToStart();
    void homePageExecLineThatStartsNothing_data();
    void homePageExecLineThatStartsNothing();

    void aboutBox();
    void webLabelOpensTheHomePage();
};

void TestHelpMenu::launcherProperties_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");
    QTest::newRow("Url") << QByteArray("Url") << QString();
    QTest::newRow("UrlShowCommand")
            << QByteArray("UrlShowCommand") << QStringLiteral("ssShowDefault");
}

void TestHelpMenu::launcherProperties()
{
    // Published under their names, at their defaults in a new launcher.
    QFETCH(QByteArray, property);
    QFETCH(QString, value);
    FakePlatform platform;
    TUrlLauncher launcher(platform);
    const QMetaObject *meta = launcher.metaObject();
    // An unknown name gives index -1, for which property() returns an invalid QMetaProperty; the
    // check below turns that into a failure.
    const QMetaProperty p = meta->property(meta->indexOfProperty(property));
    QVERIFY(p.isValid());
    const QVariant v = p.read(&launcher);
    // The Url row ends in this branch; only an enumerated property goes on to have its key names
    // checked.
    if (!p.isEnumType()) {
        QCOMPARE(v.toString(), value);
        return;
    }
    QCOMPARE(QString::fromLatin1(p.enumerator().valueToKey(v.toInt())), value);
    // The show commands' members in their declared order, first and last.
    const QMetaEnum e = p.enumerator();
    // Twelve keys have the indices 0 to 11, so a member added at the end changes both this count
    // and the last index checked below.
    QCOMPARE(e.keyCount(), 12);
    QCOMPARE(QString::fromLatin1(e.key(0)), QStringLiteral("ssHide"));
    QCOMPARE(QString::fromLatin1(e.key(11)), QStringLiteral("ssShowNormal"));
}

using Arguments = std::optional<QStringList>;

// Each row pairs a command line and an address with the arguments wanted. Arguments() holds no
// value and means the whole line is refused, which differs from an accepted line with few
// arguments.
void TestHelpMenu::execArguments_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("url");
    QTest::addColumn<Arguments>("expected");
    const QString url = QStringLiteral("http://example.org/default.htm");
    const auto args = [](std::initializer_list<QString> list) {
        return Arguments(list);
    };
    QTest::newRow("plain") << QStringLiteral("firefox %u") << url
                           << args({QStringLiteral("firefox"), url});
    // The quotes go and the blank inside them stays, so the path is one argument; %U is filled
    // with the address just as %u is.
    QTest::newRow("quoted program with a blank")
            << QStringLiteral("\"/opt/My Browser/browser\" --new-tab %U") << url
            << args({QStringLiteral("/opt/My Browser/browser"), QStringLiteral("--new-tab"), url});
    // Without the C++ escapes the quoted part reads a \"b\" \$c \\d \`e, and each backslash gives
    // way to the character after it: a "b" $c \d `e.
    QTest::newRow("escapes in quotes")
            << QStringLiteral("sh-free \"a \\\"b\\\" \\$c \\\\d \\`e\" %u") << url
            << args({QStringLiteral("sh-free"), QStringLiteral("a \"b\" $c \\d `e"), url});
    QTest::newRow("code inside an argument, arguments after it kept")
            << QStringLiteral("browser --url=%u --new-tab") << url
            << args({QStringLiteral("browser"), QStringLiteral("--url=") + url,
                     QStringLiteral("--new-tab")});
    QTest::newRow("arguments after a bare code kept")
            << QStringLiteral("browser %U --private") << url
            << args({QStringLiteral("browser"), url, QStringLiteral("--private")});
    // A tab parts arguments as a blank does, and %f receives the address unchanged, not turned
    // into a local path.
    QTest::newRow("file codes take the address")
            << QStringLiteral("viewer\t%f") << url << args({QStringLiteral("viewer"), url});
    QTest::newRow("%% inside quotes is a per cent sign")
            << QStringLiteral("tool \"--zoom=100%%\" %u") << url
            << args({QStringLiteral("tool"), QStringLiteral("--zoom=100%"), url});
    // Read from the left, %% gives one per cent sign and the 1 stays plain text. Expanding the
    // result a second time would meet %1 and take it for a code.
    QTest::newRow("%% is a per cent sign")
            << QStringLiteral("tool --zoom=100%%1 %u") << url
            << args({QStringLiteral("tool"), QStringLiteral("--zoom=100%1"), url});
    // A removed code standing alone leaves no empty argument behind, while inside a word only the
    // code itself goes: --x%dy becomes --xy.
    QTest::newRow("deprecated codes removed")
            << QStringLiteral("browser %d %D %n %N %v %m --x%dy %u") << url
            << args({QStringLiteral("browser"), QStringLiteral("--xy"), url});
    QTest::newRow("icon, name and file codes removed")
            << QStringLiteral("browser %i %c --from=%k %u") << url
            << args({QStringLiteral("browser"), QStringLiteral("--from="), url});
    // The two blanks make no empty argument between them, and since no code took the address it is
    // added at the end.
    QTest::newRow("no code: the address last")
            << QStringLiteral("browser  -url") << url
            << args({QStringLiteral("browser"), QStringLiteral("-url"), url});
    // Quotes make an argument even with nothing between them, unlike a bare %i or %c, which
    // disappears altogether.
    QTest::newRow("an empty quoted argument stays")
            << QStringLiteral("browser \"\" %u") << url
            << args({QStringLiteral("browser"), QString(), url});
    // The address is one argument, whatever it holds: it never becomes options or a command.
    QTest::newRow("address with blanks, quotes and codes")
            << QStringLiteral("browser %u") << QStringLiteral("http://x/a b\" --evil; %u rm")
            << args({QStringLiteral("browser"), QStringLiteral("http://x/a b\" --evil; %u rm")});
    QTest::newRow("empty") << QString() << url << Arguments();
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << url << Arguments();
    // Filling in the code would make the address itself the program to run, so the line is
    // refused.
    QTest::newRow("only a field code") << QStringLiteral("%u") << url << Arguments();
    QTest::newRow("only removed codes") << QStringLiteral("%i %c") << url << Arguments();
    // Dropping %c must not move browser up into the program's place; the first word has to be a
    // literal program name.
    QTest::newRow("program from a field code")
            << QStringLiteral("%c browser %u") << url << Arguments();
    QTest::newRow("program holding a field code")
            << QStringLiteral("/opt/%k/browser %u") << url << Arguments();
    QTest::newRow("empty program") << QStringLiteral("\"\" %u") << url << Arguments();
    QTest::newRow("unknown code") << QStringLiteral("browser \"%1\"") << url << Arguments();
    QTest::newRow("lone per cent sign at the end")
            << QStringLiteral("browser --zoom=50%") << url << Arguments();
    QTest::newRow("quote left open") << QStringLiteral("\"/opt/browser %u") << url << Arguments();
    // %u and %U count together: a line may take the address at most once.
    QTest::newRow("two addresses") << QStringLiteral("browser %u %U") << url << Arguments();
    // The rules forbid field codes inside quotes: there the address would be part of a text a
    // shell may read.
    QTest::newRow("code inside quotes")
            << QStringLiteral("browser \"--open %F\"") << url << Arguments();
    QTest::newRow("a shell given the address in quotes")
            << QStringLiteral("sh -c \"browser %u\"") << QStringLiteral("http://x/$(touch p)")
            << Arguments();
    // %c is merely dropped outside quotes, but inside them it refuses the line just as an address
    // code does.
    QTest::newRow("a removed code inside quotes")
            << QStringLiteral("browser \"--title=%c\" %u") << url << Arguments();
    // The %% is allowed in quotes and must not end the quoted state, or the %u after it would be
    // filled in.
    QTest::newRow("a code in quotes after a quoted per cent sign")
            << QStringLiteral("sh -c \"100%% %u\"") << url << Arguments();
}

void TestHelpMenu::execArguments()
{
    QFETCH(QString, command);
    QFETCH(QString, url);
    QFETCH(Arguments, expected);
    QCOMPARE(desktopentry::commandArguments(command, url), expected);
}

void TestHelpMenu::execLineOfADesktopFile()
{
    // Only the plain Exec key of the [Desktop Entry] group may be chosen: the translated Exec[de]
    // before it and the action's Exec after it are decoys, and the blank before the equals sign is
    // tolerated.
    const QString file = QStringLiteral("[Desktop Entry]\n"
                                        "Name=Browser\n"
                                        "Exec[de]=wrong %u\n"
                                        "Exec =/usr/bin/browser\\s--private \"a\\\\\\\\b\" %u\n"
                                        "[Desktop Action new-window]\n"
                                        "Exec=/usr/bin/browser --new-window %u\n");
    // Escapes are undone in two stages. Here \s becomes a blank, which later parts the program
    // from --private, and four backslashes become two; commandArguments then halves those again
    // because they stand in quotes.
    QCOMPARE(desktopentry::execLine(file),
             QStringLiteral("/usr/bin/browser --private \"a\\\\b\" %u"));
    // The four backslashes of the file are one in the argument.
    QCOMPARE(desktopentry::commandArguments(*desktopentry::execLine(file), QStringLiteral("x")),
             (QStringList {QStringLiteral("/usr/bin/browser"), QStringLiteral("--private"),
                           QStringLiteral("a\\b"), QStringLiteral("x")}));
    // An Exec line under another group does not count, so the result holds no value at all.
    QCOMPARE(desktopentry::execLine(QStringLiteral("[Desktop Action x]\nExec=a\n")),
             std::optional<QString>());
    // An entry with an empty Exec line is a handler that starts nothing, not a missing one.
    QCOMPARE(desktopentry::execLine(QStringLiteral("[Desktop Entry]\nExec=\n")),
             std::optional<QString>(QString()));
}

void TestHelpMenu::homePageAddress()
{
    QVERIFY(HomePageUrl().startsWith(QStringLiteral("http://")));
    QVERIFY(QUrl(HomePageUrl()).path().endsWith(QStringLiteral("/default.htm")));
    // Ties the text shown on the about box's link to the address opened: the caption is the
    // address without its scheme.
    QCOMPARE(QStringLiteral("http://") + HomePageCaption(), HomePageUrl());
}

void TestHelpMenu::homePageStartsTheBrowser()
{
    WindowFixture w;
    // The blank in the quoted path shows that the command goes through the same splitting as in
    // execArguments and is not simply cut at blanks.
    w.platform.browserCommand = QStringLiteral("\"/usr/bin/web browser\" --new-window %u");
    w.ui.HomePage1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    const auto starts = w.platform.callsOf(FakePlatform::Kind::StartProgram);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].texts,
             (QStringList {QStringLiteral("/usr/bin/web browser"), QStringLiteral("--new-window"),
                           HomePageUrl()}));
    QCOMPARE(w.ui.UrlLauncher1->Url, HomePageUrl());
}

void TestHelpMenu::homePageWithoutHandler()
{
    // No xdg-mime, or no browser set for web pages: said, not passed over in silence.
    WindowFixture w;
    // No value means no handler is known. An empty command is a different case, covered by
    // homePageExecLineThatStartsNothing.
    w.platform.browserCommand.reset();
    w.ui.HomePage1->trigger();
    // The handler is asked for once and not retried before the message appears.
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::WebBrowserCommand).size(), 1);
    QVERIFY(w.platform.callsOf(FakePlatform::Kind::StartProgram).isEmpty());
    QCOMPARE(w.platform.errors(), QStringList {QStringLiteral("Couldn't launch default browser.")});
}

void TestHelpMenu::homePageBrowserThatFailsToStart()
{
    WindowFixture w;
    w.platform.browserCommand = QStringLiteral("missing-browser %u");
    // The command itself is well formed, so the only cause of failure is this queued result, which
    // makes the start report false.
    w.platform.programStarts.enqueue(false);
    w.ui.HomePage1->trigger();
    const auto errors = w.platform.callsOf(FakePlatform::Kind::Error);
    QCOMPARE(errors.size(), 1);
    // The recorded call carries two texts, while errors() gives the message alone, so the call is
    // compared directly here.
    QCOMPARE(errors[0].texts,
             (QStringList {QStringLiteral("Stridemark"),
                           QStringLiteral("Couldn't launch default browser.")}));
}

// These are kinds of line that commandArguments refuses in execArguments_data; here they must end
// in the message and not in a start.
void TestHelpMenu::homePageExecLineThatStartsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("empty") << QString();
    QTest::newRow("only a field code") << QStringLiteral("%U");
    QTest::newRow("quote left open") << QStringLiteral("\"/usr/bin/browser %u");
    QTest::newRow("a field code inside quotes") << QStringLiteral("sh -c \"browser %u\"");
}

void TestHelpMenu::homePageExecLineThatStartsNothing()
{
    QFETCH(QString, command);
    WindowFixture w;
    // Assigning even an empty string gives the command a value, so a handler exists but names
    // nothing to run.
    w.platform.browserCommand = command;
    w.ui.HomePage1->trigger();
    QVERIFY(w.platform.callsOf(FakePlatform::Kind::StartProgram).isEmpty());
    QCOMPARE(w.platform.errors(), QStringList {QStringLiteral("Couldn't launch default browser.")});
}

void TestHelpMenu::aboutBox()
{
    WindowFixture w;
    // QPointer turns null when its dialog is destroyed, which lets the end of the test see the
    // deletion without touching a dead object.
    QList<QPointer<QDialog>> seen;
    // Runs while the menu action is being triggered. A failed check returns from the lambda only,
    // and the test function goes on to its own checks.
    w.platform.onModal = [&seen](QDialog &dialog) {
        auto *box = qobject_cast<TSplashscreen *>(&dialog);
        QVERIFY(box);
        seen.append(box);
        QVERIFY(box->isAboutBox());
        const Qt::WindowFlags flags = box->windowFlags();
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(box->windowTitle().isEmpty());
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(box->minimumSize(), box->maximumSize());
        box->show();
        // The size includes the window frame, which may settle only after show(), hence the
        // retrying comparison.
        QTRY_COMPARE(box->frameGeometry().size(), QSize(293, 150));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Allows a pixel each way, since the centre of an odd size such as 293 is rounded to a
        // whole pixel.
        QVERIFY((box->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
        // The link and the line under it are in view.
        QVERIFY(box->WebLabel1->isVisible());
        QCOMPARE(box->WebLabel1->text(), HomePageCaption());
        QCOMPARE(box->WebLabel1->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(box->WebLabel1->font().underline());
        QCOMPARE(box->WebLabel1->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(box->siLabel3->isVisible());
        QVERIFY(box->rect().contains(box->siLabel3->geometry()));
        QVERIFY(box->rect().contains(box->WebLabel1->geometry()));
        box->close();
    };
    w.ui.Om1->trigger();
    w.ui.Om1->trigger();
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::Modal).size(), 2);
    QCOMPARE(seen.size(), 2);
    // If the first box is already gone its pointer is null, and two null pointers would compare
    // equal, so that case is accepted separately.
    QVERIFY(seen[0] != seen[1] || seen[0].isNull());
    // Released once pending events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(seen[0].isNull() && seen[1].isNull());
}

void TestHelpMenu::webLabelOpensTheHomePage()
{
    UrlCatcher catcher;
    // From here on http addresses go to the catcher, so the click starts no real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    TSplashscreen box;
    box.makeAboutBox();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.WebLabel1, Qt::LeftButton);
    // The handler holds for the whole process and not just this test, so it is removed once the
    // click has been delivered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.opened, QList<QUrl> {QUrl(HomePageUrl())});
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
