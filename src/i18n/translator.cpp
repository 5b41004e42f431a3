#include "i18n/translator.h"

#include "i18n/propertyaccess.h"

namespace i18n {

namespace {

enum class Kind { Text, Lines };

// Where a row of a table points: a component and one of its properties.
struct Target
{
    QString component;
    QString property;
};

Target captionOf(const QString &key)
{
    return {key, QStringLiteral("Caption")};
}

Target hintOf(const QString &key)
{
    return {key, QStringLiteral("Hint")};
}

Target namedProperty(const QString &key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {key, QString()};
    return {key.left(dot), key.mid(dot + 1)};
}

// A table of the switching rule with how its keys name properties.
struct TableUse
{
    TranslationTable TranslationTables::*table;
    Target (*target)(const QString &key);
    Kind kind;
};

const QLatin1Char kLineSeparator(',');

std::optional<QString> currentValue(PropertyAccess &properties, const Target &t, Kind kind)
{
    if (kind == Kind::Text)
        return properties.text(t.component, t.property);
    const std::optional<QStringList> lines = properties.lines(t.component, t.property);
    if (!lines)
        return std::nullopt;
    return lines->join(kLineSeparator);
}

// Writes a cell where the property holds something else; an empty cell leaves it alone.
void applyCell(PropertyAccess &properties, const Target &t, Kind kind, const QString &cell)
{
    if (cell.isEmpty())
        return;
    const std::optional<QString> current = currentValue(properties, t, kind);
    if (!current || *current == cell)
        return;
    if (kind == Kind::Text)
        properties.setText(t.component, t.property, cell);
    else
        properties.setLines(t.component, t.property, cell.split(kLineSeparator));
}

// Members, not pointers into one set of tables: the same list serves the const walk of the
// design texts and the switch, which rewrites the outgoing cells.
const TableUse kWindowTables[] = {{&TranslationTables::captions, captionOf, Kind::Text},
                                  {&TranslationTables::hints, hintOf, Kind::Text},
                                  {&TranslationTables::multiLines, namedProperty, Kind::Lines},
                                  {&TranslationTables::otherStrings, namedProperty, Kind::Text}};

QString designCell(const TableRow &row, int designLanguage)
{
    const QString design = row.cell(designLanguage);
    if (!design.isEmpty())
        return design;
    for (const QString &cell : row.cells)
        if (!cell.isEmpty())
            return cell;
    return QString();
}

} // namespace

Translator::Translator() : Translator(programTables()) { }

Translator::Translator(TranslationTables tables) : m_tables(std::move(tables))
{
    const std::vector<TableRow> &rows = m_tables.strings.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString id = rows[i].key.toUpper();
        if (!m_stringIndex.contains(id))
            m_stringIndex.insert(id, int(i));
    }
}

QString Translator::LookupString(const QString &id) const
{
    const auto it = m_stringIndex.constFind(id.toUpper());
    if (it == m_stringIndex.constEnd())
        return QString();
    return m_tables.strings.rows[std::size_t(*it)].cell(m_active);
}

StringLookup Translator::lookup() const
{
    return [this](const QString &id) {
        return LookupString(id);
    };
}

void Translator::applyDesignTexts(PropertyAccess &properties) const
{
    // The rule's table walk; the design texts are applied, nothing is recorded.
    for (const TableUse &use : kWindowTables)
        for (const TableRow &row : (m_tables.*use.table).rows)
            applyCell(properties, use.target(row.key), use.kind, designCell(row, DesignLanguage));
}

QString Translator::invalidLanguageText(int n)
{
    return QString::number(n) + QStringLiteral(" - is not a valid property value !")
            + QLatin1Char('\r') + QStringLiteral("Value must be within [1..NumOfLanguages] !");
}

void Translator::setActiveLanguage(int n, PropertyAccess &properties)
{
    if (n == m_active)
        return;
    if (n < 1 || n > NumOfLanguages())
        throw LanguageError(invalidLanguageText(n));

    // Keep what the outgoing language shows now, so coming back to it restores this moment.
    for (const TableUse &use : kWindowTables) {
        for (TableRow &row : (m_tables.*use.table).rows) {
            const qsizetype cell = m_active - 1;
            if (cell >= row.cells.size() || row.cells[cell].isEmpty())
                continue;
            const std::optional<QString> current =
                    currentValue(properties, use.target(row.key), use.kind);
            if (current && *current != row.cells[cell])
                row.cells[cell] = *current;
        }
    }

    m_active = n;
    // The window's own row first: its caption, and its hint.
    const QString own = m_tables.captions.rows.empty() ? QString() : m_tables.captions.rows[0].key;
    const auto isOwnRow = [&](const TableUse &use, const TableRow &row) {
        return !own.isEmpty() && row.key == own
                && (use.table == &TranslationTables::captions
                    || use.table == &TranslationTables::hints);
    };
    for (const TableUse &use : kWindowTables)
        for (const TableRow &row : (m_tables.*use.table).rows)
            if (isOwnRow(use, row))
                applyCell(properties, use.target(row.key), use.kind, row.cell(n));
    for (const TableUse &use : kWindowTables)
        for (const TableRow &row : (m_tables.*use.table).rows)
            if (!isOwnRow(use, row))
                applyCell(properties, use.target(row.key), use.kind, row.cell(n));
}

StringLookup lookupIn(int language)
{
    // The program's Strings never change, so one translator per language serves every caller.
    struct Fixed
    {
        Translator translator;
        explicit Fixed(int n)
        {
            NoProperties none;
            translator.setActiveLanguage(n, none);
        }
    };
    static const Fixed danish(Danish);
    static const Fixed english(English);
    if (language == Danish)
        return danish.translator.lookup();
    if (language == English)
        return english.translator.lookup();
    return [](const QString &) {
        return QString();
    };
}

} // namespace i18n
