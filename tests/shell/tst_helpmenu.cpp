// The Help menu: the home page through the URL launcher and the about box.

#include "shell/tsplashscreen.h"
#include "shell/turllauncher.h"
#include "shell/tweblabel.h"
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
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void launcherProperties_data();
    void launcherProperties();
    void commandLineForming_data();
    void commandLineForming();
    void desktopQuoting_data();
    void desktopQuoting();
    void execLineOfADesktopFile();
    void homePageAddress();

    void homePageStartsTheBrowser();
    void homePageWithoutHandlerDoesNothing();
    void homePageBrowserThatFailsToStart();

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
    const QMetaProperty p = meta->property(meta->indexOfProperty(property));
    QVERIFY(p.isValid());
    const QVariant v = p.read(&launcher);
    if (!p.isEnumType()) {
        QCOMPARE(v.toString(), value);
        return;
    }
    QCOMPARE(QString::fromLatin1(p.enumerator().valueToKey(v.toInt())), value);
    // The show commands' members in their declared order, first and last.
    const QMetaEnum e = p.enumerator();
    QCOMPARE(e.keyCount(), 12);
    QCOMPARE(QString::fromLatin1(e.key(0)), QStringLiteral("ssHide"));
    QCOMPARE(QString::fromLatin1(e.key(11)), QStringLiteral("ssShowNormal"));
}

void TestHelpMenu::commandLineForming_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    const QString url = QStringLiteral("http://example.org/default.htm");
    QTest::newRow("options, blank, quoted placeholder")
            << QStringLiteral("\"C:\\Browser\\browser.exe\" -nohome \"%1\"")
            << QStringLiteral("\"C:\\Browser\\browser.exe\" -nohome  ") + url;
    QTest::newRow("bare placeholder")
            << QStringLiteral("browser.exe %1 -new") << QStringLiteral("browser.exe  ") + url;
    QTest::newRow("no placeholder")
            << QStringLiteral("browser.exe -url") << QStringLiteral("browser.exe -url ") + url;
    QTest::newRow("quoted one wins over an earlier bare one")
            << QStringLiteral("browser.exe %1 \"%1\" tail")
            << QStringLiteral("browser.exe %1  ") + url;
    QTest::newRow("only the first quoted one counts")
            << QStringLiteral("b.exe \"%1\" \"%1\"") << QStringLiteral("b.exe  ") + url;
    QTest::newRow("desktop field code") << QStringLiteral("firefox --new-window %u")
                                        << QStringLiteral("firefox --new-window  ") + url;
    QTest::newRow("quoted desktop field code")
            << QStringLiteral("browser \"%U\"") << QStringLiteral("browser  ") + url;
    QTest::newRow("per cent sign is no placeholder")
            << QStringLiteral("tool --zoom=100%%1 %f")
            << QStringLiteral("tool --zoom=100%%1  ") + url;
    QTest::newRow("empty") << QString() << QStringLiteral(" ") + url;
}

void TestHelpMenu::commandLineForming()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QCOMPARE(TUrlLauncher::formCommandLine(command,
                                           QStringLiteral("http://example.org/default.htm")),
             expected);
}

void TestHelpMenu::desktopQuoting_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("expected");
    const QString url = QStringLiteral("http://example.org/default.htm");
    QTest::newRow("plain") << QStringLiteral("firefox %u") << url
                           << QStringList {QStringLiteral("firefox"), url};
    QTest::newRow("quoted program with a blank")
            << QStringLiteral("\"/opt/My Browser/browser\" --new-tab %U") << url
            << QStringList {QStringLiteral("/opt/My Browser/browser"), QStringLiteral("--new-tab"),
                            url};
    QTest::newRow("escapes in quotes")
            << QStringLiteral("sh-free \"a \\\"b\\\" \\$c \\\\d\" %u") << url
            << QStringList {QStringLiteral("sh-free"), QStringLiteral("a \"b\" $c \\d"), url};
    QTest::newRow("other field codes dropped, %% kept")
            << QStringLiteral("browser %i --scale=50%% %c %u") << url
            << QStringList {QStringLiteral("browser"), QStringLiteral("--scale=50%"), url};
    // The address is one argument, whatever it holds: it never becomes options or a command.
    QTest::newRow("address with blanks and quotes")
            << QStringLiteral("browser %u") << QStringLiteral("http://x/a b\" --evil; rm")
            << QStringList {QStringLiteral("browser"), QStringLiteral("http://x/a b\" --evil; rm")};
    QTest::newRow("nothing before the placeholder") << QStringLiteral("%u") << url << QStringList();
}

void TestHelpMenu::desktopQuoting()
{
    QFETCH(QString, command);
    QFETCH(QString, url);
    QFETCH(QStringList, expected);
    QCOMPARE(TUrlLauncher::commandArguments(command, url), expected);
}

void TestHelpMenu::execLineOfADesktopFile()
{
    const QString file = QStringLiteral("[Desktop Entry]\n"
                                        "Name=Browser\n"
                                        "Exec[de]=wrong %u\n"
                                        "Exec=/usr/bin/browser\\s--private %u\n"
                                        "[Desktop Action new-window]\n"
                                        "Exec=/usr/bin/browser --new-window %u\n");
    QCOMPARE(TUrlLauncher::execLineOf(file), QStringLiteral("/usr/bin/browser --private %u"));
    QCOMPARE(TUrlLauncher::execLineOf(QStringLiteral("[Desktop Action x]\nExec=a\n")),
             std::optional<QString>());
    QCOMPARE(TUrlLauncher::execLineOf(QStringLiteral("[Desktop Entry]\nExec=\n")),
             std::optional<QString>());
}

void TestHelpMenu::homePageAddress()
{
    QVERIFY(HomePageUrl().startsWith(QStringLiteral("http://")));
    QVERIFY(QUrl(HomePageUrl()).path().endsWith(QStringLiteral("/default.htm")));
    QCOMPARE(QStringLiteral("http://") + HomePageCaption(), HomePageUrl());
}

void TestHelpMenu::homePageStartsTheBrowser()
{
    WindowFixture w;
    w.platform.browserCommand = QStringLiteral("\"/usr/bin/web browser\" --new-window %u");
    w.form->HomePage1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    const auto starts = w.platform.callsOf(FakePlatform::Kind::StartProgram);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].texts,
             (QStringList {QStringLiteral("/usr/bin/web browser"), QStringLiteral("--new-window"),
                           HomePageUrl()}));
    QCOMPARE(w.form->UrlLauncher1->Url, HomePageUrl());
}

void TestHelpMenu::homePageWithoutHandlerDoesNothing()
{
    WindowFixture w;
    w.platform.browserCommand.reset();
    w.form->HomePage1->trigger();
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::WebBrowserCommand).size(), 1);
    QVERIFY(w.platform.callsOf(FakePlatform::Kind::StartProgram).isEmpty());
    QVERIFY(w.platform.errors().isEmpty());
}

void TestHelpMenu::homePageBrowserThatFailsToStart()
{
    WindowFixture w;
    w.platform.browserCommand = QStringLiteral("missing-browser %u");
    w.platform.programStarts.enqueue(false);
    w.form->HomePage1->trigger();
    const auto errors = w.platform.callsOf(FakePlatform::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].texts,
             (QStringList {QStringLiteral("Stridemark"),
                           QStringLiteral("Couldn't launch default browser.")}));
}

void TestHelpMenu::aboutBox()
{
    WindowFixture w;
    QList<QPointer<QDialog>> seen;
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
        QCOMPARE(box->minimumSize(), box->maximumSize());
        box->show();
        QTRY_COMPARE(box->frameGeometry().size(), QSize(293, 150));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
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
    w.form->Om1->trigger();
    w.form->Om1->trigger();
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::Modal).size(), 2);
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0] != seen[1] || seen[0].isNull());
    // Released once pending events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(seen[0].isNull() && seen[1].isNull());
}

void TestHelpMenu::webLabelOpensTheHomePage()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    TSplashscreen box;
    box.makeAboutBox();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.WebLabel1, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.opened, QList<QUrl> {QUrl(HomePageUrl())});
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
