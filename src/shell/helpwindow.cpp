/*
 * Shows the built-in HTML pages in a text browser under a row of three buttons. showPage() turns a
 * page name and m_language into a resource address, and the browser's sourceChanged signal then
 * builds the window title from the page's own title. The browser also tells Back and Forward when
 * they have somewhere to go. A language switch takes the name of the current page, relabels the
 * window and asks for that name in the other language's folder.
 */
#include "shell/helpwindow.h"
#include "i18n/stringids.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

// Kept out of the unnamed namespace below, because Q_INIT_RESOURCE does not work inside a
// namespace.
static void initGuideResources()
{
    // The pages live in a static library; nothing else would pull them into the program.
    Q_INIT_RESOURCE(user_guide);
}

namespace {

// Every code other than Danish gets the English pages.
QString folder(int language)
{
    return language == i18n::Danish ? QStringLiteral("da") : QStringLiteral("en");
}

// Kept plain: the browser draws a small part of CSS, and the pages are read, not admired.
const char *const kStyle = R"(
h1 { color: #b00000; font-size: large; }
h2 { color: #00008b; font-size: medium; margin-top: 14px; }
code, kbd, pre { font-family: monospace; }
kbd { background-color: #eeeeee; }
td, th { padding: 2px 8px 2px 0px; }
th { text-align: left; }
)";

} // namespace

HelpWindow::HelpWindow(i18n::StringLookup lookup, int language, QWidget *parent)
    : QWidget(parent, Qt::Window), m_lookup(std::move(lookup)), m_language(language)
{
    initGuideResources();
    setObjectName(QStringLiteral("HelpWindow1"));
    resize(620, 640);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser1"));
    // Offline: a link out of the guide is not followed.
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    // Has to come before the first page is loaded: the sheet applies only to HTML set after it.
    Browser->document()->setDefaultStyleSheet(QString::fromLatin1(kStyle));

    Contents = new QPushButton(this);
    Contents->setObjectName(QStringLiteral("HelpContents1"));
    Back = new QPushButton(this);
    Back->setObjectName(QStringLiteral("HelpBack1"));
    Forward = new QPushButton(this);
    Forward->setObjectName(QStringLiteral("HelpForward1"));
    for (QPushButton *button : {Contents, Back, Forward})
        button->setAutoDefault(false);
    Back->setEnabled(false);
    Forward->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Contents);
    buttons->addWidget(Back);
    buttons->addWidget(Forward);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(Browser, 1);

    connect(Contents, &QPushButton::clicked, this,
            [this] { showPage(QStringLiteral("index.html")); });
    connect(Back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Forward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, Back, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Forward, &QWidget::setEnabled);
    // Connected before the first showPage() below, so that the first page gets its title too. A
    // page titled Units gives the guide's name, a dash and Units.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser->documentTitle();
        const QString guide = m_lookup(ids::IDS_310);
        setWindowTitle(title.isEmpty() ? guide : guide + QStringLiteral(" \u2013 ") + title);
    });
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // In this order, because retranslate() sets the bare title and loading the page then adds the
    // page's own.
    retranslate();
    showPage(QStringLiteral("index.html"));
}

// Language 1 with units.html#speed gives qrc:/help/da/units.html#speed; QUrl takes the part after
// # as the fragment.
QUrl HelpWindow::pageUrl(int language, const QString &page)
{
    return QUrl(QStringLiteral("qrc:/help/%1/%2").arg(folder(language), page));
}

// Static, so it can run before any window exists and has to register the resources itself.
QStringList HelpWindow::pages(int language)
{
    initGuideResources();
    return QDir(QStringLiteral(":/help/") + folder(language))
            .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

void HelpWindow::showPage(const QString &page)
{
    Browser->setSource(pageUrl(m_language, page));
}

// Leaves the language folder out, so the result fits showPage() in either language.
QString HelpWindow::currentPage() const
{
    const QUrl source = Browser->source();
    QString page = source.fileName();
    if (source.hasFragment())
        page += QLatin1Char('#') + source.fragment();
    return page;
}

// The window's texts come from m_lookup, not from `language`, so the lookup has to answer in the
// new language before this is called.
void HelpWindow::setLanguage(int language)
{
    if (language == m_language)
        return;
    const QString page = currentPage();
    m_language = language;
    retranslate();
    // The history belongs to the other language's pages.
    Browser->clearHistory();
    showPage(page.isEmpty() ? QStringLiteral("index.html") : page);
}

void HelpWindow::retranslate()
{
    Contents->setText(m_lookup(ids::IDS_311));
    Back->setText(m_lookup(ids::IDS_312));
    Forward->setText(m_lookup(ids::IDS_313));
    setWindowTitle(m_lookup(ids::IDS_310));
}
