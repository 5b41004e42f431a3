#pragma once

class QLocale;
class QObject;

// Qt's own words (the buttons of the message boxes, the file and print dialogs) in the language
// of the system, as every other program on it shows them: the program's own texts follow its
// language setting, the platform's follow the platform.
namespace qttranslations {

// Installs Qt's translation for `locale`, owned by `owner` (it is removed with it); false, and
// nothing installed, when Qt has none for that language.
bool install(const QLocale &locale, QObject *owner);

} // namespace qttranslations
