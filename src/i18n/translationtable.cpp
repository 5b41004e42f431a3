/*
 * Turns tab-separated text into tables of keyed rows with one text per language. programTables()
 * loads the built-in tables through readResource(), which hands each file's text to parseTable().
 */
#include "i18n/translationtable.h"

#include <QFile>

// Outside any namespace: the macro declares the resource's init function at its call site.
static void initTableResources()
{
    Q_INIT_RESOURCE(i18n_tables);
}

namespace i18n {

namespace {

QStringList fieldsOf(const QString &line)
{
    // For example, "K, tab, a, tab" splits into K, a and an empty piece, which is dropped. One
    // field stays at least, so the caller's takeFirst() is valid.
    QStringList fields = line.split(QLatin1Char('\t'));
    // The tab that ends the last field leaves one empty piece behind it.
    if (fields.size() > 1 && fields.back().isEmpty())
        fields.removeLast();
    return fields;
}

TranslationTable readResource(const QString &name)
{
    QFile file(QStringLiteral(":/i18n/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseTable(QString::fromUtf8(file.readAll()));
}

} // namespace

TranslationTable parseTable(const QString &text)
{
    TranslationTable table;
    bool haveHeader = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = fieldsOf(line);
        const QString key = fields.takeFirst();
        // The first line that is neither blank nor a comment names the languages; its own first
        // cell is discarded.
        if (!haveHeader) {
            table.languages = fields;
            haveHeader = true;
            continue;
        }
        if (key.isEmpty())
            continue;
        // Each row ends up with exactly one text per language: with two languages, a lone "a"
        // becomes "a" and "", and a third text is cut off.
        while (fields.size() < table.languages.size())
            fields.append(QString());
        table.rows.push_back({key, fields.mid(0, table.languages.size())});
    }
    return table;
}

const TranslationTables &programTables()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TranslationTables tables = [] {
        // Must come before the reads: resources in a static library are not registered by
        // themselves, and a file that fails to open yields an empty table.
        initTableResources();
        TranslationTables t;
        t.captions = readResource(QStringLiteral("captions.tsv"));
        t.hints = readResource(QStringLiteral("hints.tsv"));
        t.multiLines = readResource(QStringLiteral("multilines.tsv"));
        t.otherStrings = readResource(QStringLiteral("otherstrings.tsv"));
        t.strings = readResource(QStringLiteral("strings.tsv"));
        return t;
    }();
    return tables;
}

} // namespace i18n
