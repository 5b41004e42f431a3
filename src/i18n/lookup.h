#pragma once

#include <QString>
#include <functional>

// LookupString belongs to the window's translator (TForm1::LookupString, i18n::Translator), which
// holds the active language; code without a window (the split table, the chart pass) is handed
// a StringLookup bound to it, so its texts follow the window's language.
namespace i18n {

constexpr int Danish = 1;
constexpr int English = 2;

// The text of a string id such as "IDS_35" (case does not matter); empty when the id is unknown
// or has no text in the language; never the other language's text.
using StringLookup = std::function<QString(const QString &id)>;

// A lookup fixed to one language of the program's tables, for code and tests that have no
// window to follow.
StringLookup lookupIn(int language);

} // namespace i18n
