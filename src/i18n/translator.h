#pragma once

#include "i18n/lookup.h"
#include "i18n/translationtable.h"

#include <QHash>
#include <stdexcept>

namespace i18n {

class PropertyAccess;

// A language number outside 1..NumOfLanguages; nothing was changed.
class LanguageError : public std::out_of_range
{
public:
    explicit LanguageError(const QString &text)
        : std::out_of_range(text.toStdString()), m_text(text)
    { }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The translation component of a window (siLang1): its own copy of the tables, its active
// language and the switching rule. Each window has its own, so two windows never share a
// language. The design language is English: a window is built with its design texts, the
// English cells, and English is active until it is switched.
class Translator
{
public:
    static constexpr int DesignLanguage = English;

    // The program's tables.
    Translator();
    explicit Translator(TranslationTables tables);

    int ActiveLanguage() const { return m_active; }
    int NumOfLanguages() const { return int(m_tables.captions.languages.size()); }

    // The cell of the active language from the first row of Strings whose key equals id, compared
    // without regard to case; empty when there is none or the cell is empty.
    QString LookupString(const QString &id) const;
    // LookupString of this translator, following its active language; valid while it lives.
    StringLookup lookup() const;

    // Puts the design texts into the properties: each row's design-language cell, or where that
    // is empty the first non-empty cell (rows left empty in English hold the design value in
    // another language's cell). Run once, when the window is built.
    void applyDesignTexts(PropertyAccess &properties) const;

    // Switches to language n: nothing when n is active; LanguageError when n is out of range;
    // otherwise the outgoing language's non-empty cells are first replaced by the properties'
    // current values where they differ, then the new language's non-empty cells are written
    // where they differ: the window's own row first, then Captions, Hints, MultiLines and
    // OtherStrings in table and row order.
    void setActiveLanguage(int n, PropertyAccess &properties);

    // The error text of an invalid language number.
    static QString invalidLanguageText(int n);

    const TranslationTables &tables() const { return m_tables; }

private:
    QHash<QString, int> m_stringIndex; // upper-case id -> row of Strings
    TranslationTables m_tables;
    int m_active = DesignLanguage;
};

} // namespace i18n
