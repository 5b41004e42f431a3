#pragma once

#include <QString>

// The texts the program composes at run time, by string id, in the active language.
namespace i18n {

constexpr int Danish = 1;
constexpr int English = 2;
constexpr int NumOfLanguages = 2;

int activeLanguage();
// Only the number; re-applying texts to the window belongs to the window.
void setActiveLanguageNumber(int language);

} // namespace i18n

// The text of string id `id` (e.g. "IDS_35"; case does not matter) in the active language.
// Empty when the id is unknown or has no text in that language; never the other language.
QString LookupString(const QString &id);
