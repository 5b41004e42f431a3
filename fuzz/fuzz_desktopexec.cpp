// Desktop files and Exec lines from anywhere, read as the Home Page reads the browser's entry:
// nothing may crash or hang; a line that starts something names a program; the address never
// changes how a line splits; and arguments written back as an Exec line, quoted by the rules,
// split into the same arguments with the address after them.
#include "shell/desktopentry.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition, const char *what, const QString &line)
{
    if (!condition) {
        std::fprintf(stderr, "Exec line: %s\n  %s\n", what, line.toUtf8().toHex(' ').constData());
        std::abort();
    }
}

// Addresses with what a command line could trip on: blanks, quotes, escapes, field codes.
const QString kPlainUrl = QStringLiteral("http://example.org/default.htm");
const QString kOddUrl = QStringLiteral("http://x/a b\"c\\\" %u %% $HOME `x`\t'");

// One argument as an Exec line has it: in double quotes, \" \` \$ \\ escaped, % doubled.
QString quoted(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out.append(u'\\');
        else if (c == u'%')
            out.append(u'%');
        out.append(c);
    }
    return out.append(u'"');
}

void checkLine(const QString &line)
{
    const std::optional<QStringList> plain = desktopentry::commandArguments(line, kPlainUrl);
    const std::optional<QStringList> odd = desktopentry::commandArguments(line, kOddUrl);
    check(plain.has_value() == odd.has_value(), "the address decides whether it starts", line);
    if (!plain)
        return;
    check(plain->size() == odd->size(), "the address changes the arguments", line);
    check(!plain->isEmpty() && !plain->constFirst().isEmpty(), "no program", line);
    check(plain->constFirst() == odd->constFirst(), "the address is in the program", line);
    if (!line.contains(u'%'))
        check(plain->constLast() == kPlainUrl, "the address is not last", line);

    QStringList written;
    for (const QString &argument : *odd)
        written.append(quoted(argument));
    const QString again = written.join(u' ');
    const std::optional<QStringList> back = desktopentry::commandArguments(again, kPlainUrl);
    check(back.has_value() && *back == *odd + QStringList {kPlainUrl},
          "the arguments written back split differently", line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    checkLine(text);
    if (const std::optional<QString> exec = desktopentry::execLine(text))
        checkLine(*exec);
    return 0;
}
