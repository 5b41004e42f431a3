#include "shell/desktopentry.h"

namespace {

enum class FieldCode { Address, Removed, Percent, Unknown };

FieldCode fieldCodeOf(QChar c)
{
    switch (c.unicode()) {
    case u'u':
    case u'U':
    case u'f':
    case u'F':
        return FieldCode::Address;
    case u'%':
        return FieldCode::Percent;
    // The entry's icon, name and file: a browser started for an address is given none of them,
    // as the rules allow for an entry without them.
    case u'i':
    case u'c':
    case u'k':
    // Deprecated: removed from the command line.
    case u'd':
    case u'D':
    case u'n':
    case u'N':
    case u'v':
    case u'm':
        return FieldCode::Removed;
    default:
        return FieldCode::Unknown;
    }
}

// The characters a backslash escapes inside double quotes.
bool isQuotedEscape(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// The value of a desktop file's string escapes undone; the quoting rules' escapes stay.
QString unescaped(QStringView raw)
{
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != u'\\' || i + 1 >= raw.size()) {
            value.append(c);
            continue;
        }
        const QChar e = raw.at(++i);
        if (e == u's' || e == u'n' || e == u'r')
            value.append(u' ');
        else if (e == u't')
            value.append(u'\t');
        else if (e == u'\\')
            value.append(u'\\');
        else
            value.append(c).append(e);
    }
    return value;
}

} // namespace

std::optional<QString> desktopentry::execLine(const QString &desktopFileText)
{
    bool inEntry = false;
    for (QStringView line : QStringView(desktopFileText).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 0 || line.first(equals).trimmed() != u"Exec")
            continue;
        return unescaped(line.sliced(equals + 1).trimmed());
    }
    return std::nullopt;
}

std::optional<QStringList> desktopentry::commandArguments(const QString &execLine,
                                                          const QString &url)
{
    QStringList arguments;
    QString current;
    qsizetype words = 0;
    int addresses = 0;
    bool inWord = false;
    bool inQuotes = false;
    // A character or a pair of quotes was written: the argument stays, even when empty.
    bool written = false;
    // A field code other than "%%" stands in the word.
    bool coded = false;
    // Ends the word; false when it was the program and came from a field code.
    const auto finish = [&] {
        if (!inWord)
            return true;
        if (words++ == 0 && coded)
            return false;
        if (written || !current.isEmpty())
            arguments.append(current);
        current.clear();
        inWord = written = coded = false;
        return true;
    };
    const qsizetype n = execLine.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = execLine.at(i);
        if (c == u'%') {
            if (i + 1 == n)
                return std::nullopt;
            inWord = true;
            const FieldCode code = fieldCodeOf(execLine.at(++i));
            // The rules forbid field codes in a quoted argument: there the address would be
            // part of a text that a program may read as a command line of its own (sh -c
            // "browser %u" runs whatever $(...) the address holds). Only "%%" may stand there.
            if (inQuotes && code != FieldCode::Percent)
                return std::nullopt;
            switch (code) {
            case FieldCode::Percent:
                current.append(u'%');
                written = true;
                break;
            case FieldCode::Address:
                // One address at most: a line with two is not one the rules can start.
                if (++addresses > 1)
                    return std::nullopt;
                current.append(url);
                coded = true;
                break;
            case FieldCode::Removed:
                coded = true;
                break;
            case FieldCode::Unknown:
                return std::nullopt;
            }
        } else if (inQuotes) {
            if (c == u'"')
                inQuotes = false;
            else if (c == u'\\' && i + 1 < n && isQuotedEscape(execLine.at(i + 1)))
                current.append(execLine.at(++i));
            else
                current.append(c);
        } else if (c == u' ' || c == u'\t') {
            if (!finish())
                return std::nullopt;
        } else if (c == u'"') {
            inQuotes = inWord = written = true;
        } else {
            current.append(c);
            inWord = written = true;
        }
    }
    if (inQuotes || !finish() || arguments.isEmpty() || arguments.constFirst().isEmpty())
        return std::nullopt;
    if (addresses == 0)
        arguments.append(url);
    return arguments;
}
