#pragma once

#include "i18n/lookup.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The user guide: the program's own pages, built into it in English and Danish, in a window of
// their own beside the main window. It shows the pages of the main window's language and, when
// that language switches, the same page in the other language.
class HelpWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)

public:
    // `lookup` follows the main window's language; `language` is the one active now.
    HelpWindow(i18n::StringLookup lookup, int language, QWidget *parent);

    // Shows `page` ("index.html", "units.html#speed") of the guide in the current language.
    void showPage(const QString &page);
    // Shows the page now shown in `language` (1 Danish, 2 English), and the window's own texts.
    void setLanguage(int language);
    int language() const { return m_language; }

    // The guide's page name now shown, with its anchor if any.
    QString currentPage() const;

    QTextBrowser *Browser = nullptr;
    QPushButton *Contents = nullptr;
    QPushButton *Back = nullptr;
    QPushButton *Forward = nullptr;

    // The address of a page of the guide in a language, and the pages built in for it.
    static QUrl pageUrl(int language, const QString &page);
    static QStringList pages(int language);

private:
    void retranslate();

    i18n::StringLookup m_lookup;
    int m_language;
};
