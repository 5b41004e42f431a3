#include "lookup.h"

#include <QFile>
#include <QHash>
#include <QStringList>

// Outside any namespace: the macro declares the resource's init function at its call site.
static void initTables()
{
    Q_INIT_RESOURCE(i18n_tables);
}

namespace {

int g_activeLanguage = i18n::English;

struct StringRow
{
    QString texts[i18n::NumOfLanguages];
};

// Rows of key, tab, Danish, tab, English, tab; a row may stop early, its missing cells empty.
// The first row of a key wins, as keys are compared without regard to case.
QHash<QString, StringRow> loadStrings()
{
    initTables();
    QHash<QString, StringRow> table;
    QFile file(QStringLiteral(":/i18n/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        const QString key = cells.value(0).trimmed().toUpper();
        if (key.isEmpty() || key.startsWith(QLatin1Char('#')) || table.contains(key))
            continue;
        StringRow row;
        for (int l = 0; l < i18n::NumOfLanguages; ++l)
            row.texts[l] = cells.value(l + 1);
        table.insert(key, row);
    }
    return table;
}

const QHash<QString, StringRow> &strings()
{
    static const QHash<QString, StringRow> table = loadStrings();
    return table;
}

} // namespace

int i18n::activeLanguage()
{
    return g_activeLanguage;
}

void i18n::setActiveLanguageNumber(int language)
{
    if (language >= 1 && language <= NumOfLanguages)
        g_activeLanguage = language;
}

QString LookupString(const QString &id)
{
    const auto it = strings().constFind(id.toUpper());
    if (it == strings().constEnd())
        return QString();
    return it->texts[g_activeLanguage - 1];
}
