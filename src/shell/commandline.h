#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program is asked on its command line: `stridemark [FILE]`, as the desktop entry
// starts it with the file the file manager hands over, and --help and --version.
namespace commandline {

struct Request
{
    // The file to open once the window is up, made absolute.
    std::optional<QString> file;
    // Printed instead of starting the window: the help or the version, or what is wrong.
    QString output;
    QString error;
    bool exitAtOnce() const { return !output.isEmpty() || !error.isEmpty(); }
};

// `arguments` as QCoreApplication::arguments() gives them, the program first (Qt has taken out
// its own options by then).
Request parse(const QStringList &arguments);

} // namespace commandline
