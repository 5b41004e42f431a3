#pragma once

#include <QString>
#include <functional>

// LookupString belongs to the run's translator (i18n::Translator, which the session owns and the
// window's texts follow), which holds the active language; the code that composes texts (the
// split table, the chart pass, the plan) is handed a StringLookup bound to it, so its texts
// follow the language chosen.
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
