// The user guide: Help → User guide and F1 open the program's own pages in the window's language,
// the pages are the same in both languages, every link of them leads to a page of the guide, and
// the guide follows a switch of language.

#include "windowfixture.h"

#include "shell/helpwindow.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The path of the page's URL gets a colon in front, which makes it a Qt resource path that QFile
// can open. A page that cannot be opened gives a null string, so the callers' checks on size or
// content fail on it.
QString pageText(int language, const QString &page)
{
    QFile file(HelpWindow::pageUrl(language, page).path().prepend(QLatin1Char(':')));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The page as a reader sees it: the text without its markup.
QString plainText(int language, const QString &page)
{
    QTextDocument document;
    document.setHtml(pageText(language, page));
    return document.toPlainText();
}

// Returns the targets in page order with duplicates kept. Only lower-case href attributes in
// double quotes are matched.
QStringList links(const QString &html)
{
    QStringList found;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Shared data for the tests that run once per language; they fetch the column as an int, the type
// declared here.
void languages()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << i18n::English;
    QTest::newRow("Danish") << i18n::Danish;
}

} // namespace

class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void samePagesInBothLanguages();
    // Qt Test pairs a data slot with its test by name, so renaming one without the other leaves
    // the test without its rows.
    void everyLinkResolves_data() { languages(); }
    void everyLinkResolves();
    void contentsLeadsToEveryPage_data() { languages(); }
    void contentsLeadsToEveryPage();
    void openedByMenuAndF1_data() { languages(); }
    void openedByMenuAndF1();
    void followsTheLanguageSwitch();
    void backAndForward();
    void keyboardPageListsEveryKey_data() { languages(); }
    void keyboardPageListsEveryKey();
};

void TestUserGuide::samePagesInBothLanguages()
{
    const QStringList english = HelpWindow::pages(i18n::English);
    // The comparison covers the order as well, and lets the loop below use the English list for
    // both languages.
    QCOMPARE(english, HelpWindow::pages(i18n::Danish));
    // The topics a runner looks for.
    for (const char *topic : {"index", "entering", "table", "units", "chart", "comparisons",
                              "import", "csv", "printing", "splitfile", "keyboard", "raceday"})
        QVERIFY2(english.contains(QLatin1String(topic) + QLatin1String(".html")), topic);
    // Each page says something of its own, in its own language.
    for (const QString &page : english) {
        const QString en = plainText(i18n::English, page);
        const QString da = plainText(i18n::Danish, page);
        // The length is taken from the text without markup, so tags alone cannot satisfy it; an
        // absent page has length 0.
        QVERIFY2(en.size() > 400, qPrintable(page));
        QVERIFY2(da.size() > 400, qPrintable(page));
        // Catches a Danish page that merely repeats the English one.
        QVERIFY2(en != da, qPrintable(page));
    }
}

void TestUserGuide::everyLinkResolves()
{
    QFETCH(int, language);
    // Counts the links checked, so that the test cannot pass merely because links() found none.
    int followed = 0;
    for (const QString &page : HelpWindow::pages(language)) {
        for (const QString &link : links(pageText(language, page))) {
            const QUrl url(link);
            // Offline: the guide links only to itself.
            QVERIFY2(url.isRelative() && url.host().isEmpty(), qPrintable(page + ": " + link));
            // "#speed" has an empty path and means the page it stands on, while "units.html#speed"
            // gives units.html as target and speed as fragment.
            const QString target = url.path().isEmpty() ? page : url.path();
            QVERIFY2(HelpWindow::pages(language).contains(target), qPrintable(page + ": " + link));
            if (url.hasFragment()) {
                // The anchor has to be written as a name attribute in double quotes; an id
                // attribute would not be found.
                const QString anchor = QStringLiteral("name=\"%1\"").arg(url.fragment());
                QVERIFY2(pageText(language, target).contains(anchor),
                         qPrintable(page + ": " + link));
            }
            ++followed;
        }
    }
    QVERIFY(followed > 30);

    // And the browser finds every page the same way, through the links of the contents.
    WindowFixture w;
    if (language == i18n::Danish)
        w.ui.Dansk1->trigger();
    // Opening the guide comes first, because helpWindow() is null until then.
    w.ui.Userguide1->trigger();
    QTextBrowser *browser = w.form->helpWindow()->Browser;
    for (const QString &link : links(pageText(language, QStringLiteral("index.html")))) {
        // Going back to the contents each time makes the next link resolve against index.html and
        // not against the page opened by the previous link.
        w.form->helpWindow()->showPage(QStringLiteral("index.html"));
        browser->setSource(browser->source().resolved(QUrl(link)));
        QVERIFY2(browser->toPlainText().size() > 400, qPrintable(link));
        QVERIFY2(!browser->documentTitle().isEmpty(), qPrintable(link));
    }
}

void TestUserGuide::contentsLeadsToEveryPage()
{
    QFETCH(int, language);
    // Links are compared whole, so one with a fragment does not count as reaching its page. The
    // contents page is added by hand, as it need not link to itself.
    QStringList reached = links(pageText(language, QStringLiteral("index.html")));
    reached << QStringLiteral("index.html");
    for (const QString &page : HelpWindow::pages(language))
        QVERIFY2(reached.contains(page), qPrintable(page));
}

void TestUserGuide::openedByMenuAndF1()
{
    QFETCH(int, language);
    WindowFixture w;
    WindowControls &f = w.ui;
    if (language == i18n::Danish)
        f.Dansk1->trigger();
    QCOMPARE(f.Userguide1->text(),
             language == i18n::Danish ? QStringLiteral("&Brugervejledning")
                                      : QStringLiteral("&User guide"));
    // Switching the language has not created the window; the first request for it does.
    QVERIFY(!f.helpWindow());
    // F1 goes to an edit field, which shows that the key opens the guide while the user is typing
    // there.
    QTest::keyClick(f.MaskEdit1, Qt::Key_F1);
    HelpWindow *help = f.helpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->language(), language);
    QCOMPARE(help->currentPage(), QStringLiteral("index.html"));
    QCOMPARE(help->Browser->source(), HelpWindow::pageUrl(language, QStringLiteral("index.html")));
    QVERIFY(help->windowTitle().startsWith(f.LookupString(QStringLiteral("IDS_310"))));
    QCOMPARE(help->Contents->text(), f.LookupString(QStringLiteral("IDS_311")));
    // A window of its own beside the main window, which stays usable.
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowModality(), Qt::NonModal);
    // Asked again, the same window comes forward.
    help->hide();
    f.Userguide1->trigger();
    // The same pointer shows that the hidden window was reused and no second one made.
    QCOMPARE(f.helpWindow(), help);
    QVERIFY(help->isVisible());
    // Escape closes it.
    QApplication::setActiveWindow(help);
    // Window shortcuts act only in the active window, so the test waits for activation before it
    // sends Escape.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->Browser, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

void TestUserGuide::followsTheLanguageSwitch()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    f.Userguide1->trigger();
    HelpWindow *help = f.helpWindow();
    // The page is opened at an anchor, so the switch has to keep the fragment as well as the page.
    help->showPage(QStringLiteral("units.html#speed"));
    QVERIFY(help->Browser->toPlainText().contains(QLatin1String("Speed unit")));
    f.Dansk1->trigger();
    QCOMPARE(help->language(), i18n::Danish);
    QCOMPARE(help->currentPage(), QStringLiteral("units.html#speed"));
    QVERIFY(help->Browser->toPlainText().contains(QLatin1String("Hastighedsenhed")));
    QVERIFY(help->windowTitle().startsWith(QStringLiteral("Brugervejledning til Stridemark")));
    QCOMPARE(help->Contents->text(), QStringLiteral("&Indhold"));
    QCOMPARE(help->Back->text(), QStringLiteral("&Tilbage"));
    f.English1->trigger();
    QCOMPARE(help->language(), i18n::English);
    QCOMPARE(help->Forward->text(), QStringLiteral("&Forward"));
    QVERIFY(help->Browser->toPlainText().contains(QLatin1String("Speed unit")));
}

void TestUserGuide::backAndForward()
{
    WindowFixture w;
    w.ui.Userguide1->trigger();
    HelpWindow *help = w.form->helpWindow();
    // The first page shown has nothing before it in the history.
    QVERIFY(!help->Back->isEnabled());
    help->showPage(QStringLiteral("csv.html"));
    QVERIFY(help->Back->isEnabled());
    help->Back->click();
    QCOMPARE(help->currentPage(), QStringLiteral("index.html"));
    QVERIFY(help->Forward->isEnabled());
    help->Forward->click();
    QCOMPARE(help->currentPage(), QStringLiteral("csv.html"));
    help->showPage(QStringLiteral("units.html"));
    // The page before units.html is csv.html, so arriving at index.html shows that Contents goes
    // to the start and is not a step back.
    help->Contents->click();
    QCOMPARE(help->currentPage(), QStringLiteral("index.html"));
}

void TestUserGuide::keyboardPageListsEveryKey()
{
    QFETCH(int, language);
    WindowFixture w;
    // Only the page follows the language row; the window stays as the fixture made it, since the
    // shortcuts are compared in the portable form, the same text in both languages.
    const QString page = plainText(language, QStringLiteral("keyboard.html"));
    int keys = 0;
    for (QAction *item : w.form->findChildren<QAction *>()) {
        for (const QKeySequence &key : item->shortcuts()) {
            QVERIFY2(page.contains(key.toString(QKeySequence::PortableText)),
                     qPrintable(key.toString()));
            ++keys;
        }
    }
    // Eight of every desktop program's, the lap clock's three and the runs window's.
    QCOMPARE(keys, 12);
}

// The Q_OBJECT class is defined in a source file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"
