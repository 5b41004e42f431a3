#pragma once

#include "i18n/lookup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the program is asked on its command line: `stridemark [options] [--] [FILE]`, as the
// desktop entry starts it with the file the file manager hands over, --help and --version, and
// the few of Qt's own options that are safe and of use: -platform, -display, -style, -reverse.
// It is read before Qt sees it: Qt would take any of its options (a style sheet read from a
// FIFO, a window larger than any screen), so every other option is refused here, and Qt is
// given only what was taken.
namespace commandline {

struct Request
{
    // The file to open once the window is up, made absolute.
    std::optional<QString> file;
    // A file whose name a QString cannot carry (not valid UTF-8), made absolute: the window
    // says that the name cannot be read, and opens nothing.
    std::optional<QByteArray> unreadableFile;
    // What QApplication is given: the program, then each Qt option taken, with its value.
    QList<QByteArray> qtArguments;
    // Printed instead of starting the window: the help or the version.
    QString output;
    // What is wrong; the usage follows it, and the program ends with status 2.
    QString error;
    bool exitAtOnce() const { return !output.isEmpty() || !error.isEmpty(); }
};

// `arguments` as main() is given them, the program first. The texts are in the language of
// `lookup` (English when none is given).
Request parse(const QList<QByteArray> &arguments, const i18n::StringLookup &lookup = {});
// The same for arguments that are text (each given to the parse as its UTF-8).
Request parse(const QStringList &arguments, const i18n::StringLookup &lookup = {});

// The help: the usage line, what the program does, every option it takes and the file.
QString helpText(const i18n::StringLookup &lookup = {});

// The language of the command line's texts: the system's, Danish or else English, as other
// programs' usage speaks it; the window's own language is not known before it is built.
i18n::StringLookup systemLookup();

} // namespace commandline
