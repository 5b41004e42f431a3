#include "tablerows.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Characters toPlainText writes as a line break: they split a block into several lines.
bool breaksLine(char16_t c)
{
    return c == 0x2028 || c == 0x2029 || c == 0xfdd0 || c == 0xfdd1 || c == u'\n';
}

bool hasLineBreak(QStringView text)
{
    for (const QChar c : text)
        if (breaksLine(c.unicode()))
            return true;
    return false;
}

// A block's text as toPlainText gives it: no-break spaces read as blanks.
splittable::ParsedRow parseBlockText(QStringView text, const RegionalSettings &rs)
{
    if (!text.contains(QChar::Nbsp))
        return splittable::parseRow(text, rs);
    QString plain = text.toString();
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    return splittable::parseRow(plain, rs);
}

// Whether setPlainText makes one block of each line of the text: no carriage return, paragraph
// or line separator, and no frame mark in it.
bool blocksFollowLines(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || (u != u'\n' && breaksLine(u)))
            return false;
    }
    return true;
}

} // namespace

TableRows::TableRows(QTextDocument &document, const RegionalSettings &rs, QObject *parent)
    : QObject(parent), m_document(document), m_rs(rs)
{
    connect(&m_document, &QTextDocument::contentsChange, this, &TableRows::contentsChange);
    reparseAll();
}

bool TableRows::blocksAreLines() const
{
    return m_blocksAreLines && lineCount() == m_document.blockCount();
}

int TableRows::takeFirstChanged()
{
    const int first = m_firstChanged;
    m_firstChanged = INT_MAX;
    return first;
}

void TableRows::expectText(const QString &text, std::vector<splittable::ParsedRow> &&rows)
{
    m_expected = text;
    m_expectedRows = std::move(rows);
    m_expecting = true;
}

void TableRows::endExpectation()
{
    m_expected = QString();
    std::vector<splittable::ParsedRow>().swap(m_expectedRows);
    m_expecting = false;
}

void TableRows::contentsChange(int position, int /*removed*/, int added)
{
    // A whole new text, as announced (setPlainText may first report the old text removed):
    // parsed from the text it came from.
    if (m_expecting && position == 0 && position + added >= m_document.characterCount() - 1
        && m_document.characterCount() - 1 == m_expected.size()
        && m_document.blockCount() == m_expected.count(QLatin1Char('\n')) + 1
        && blocksFollowLines(m_expected)) {
        const std::size_t count = std::size_t(m_document.blockCount());
        if (m_expectedRows.size() == count)
            setRows(count, [this](std::size_t j) { return m_expectedRows[j]; });
        else
            parseText(m_expected);
        m_blocksAreLines = true;
        return;
    }

    const int blocks = m_document.blockCount();
    if (m_blocksAreLines) {
        const QTextBlock first = m_document.findBlock(position);
        QTextBlock last = m_document.findBlock(position + added);
        if (!last.isValid())
            last = m_document.lastBlock();
        if (first.isValid()) {
            const int newLast = last.blockNumber();
            const int oldLast = newLast - (blocks - lineCount());
            if (reparseBlocks(first.blockNumber(), oldLast, newLast))
                return;
        }
    }
    reparseAll();
}

// Lines first..oldLast of the old text became blocks first..newLast; false when that does not
// add up or a block turns out to hold more than one line.
bool TableRows::reparseBlocks(int first, int oldLast, int newLast)
{
    if (first < 0 || oldLast < first - 1 || oldLast >= lineCount() || newLast < first)
        return false;
    std::vector<splittable::ParsedRow> fresh;
    fresh.reserve(std::size_t(newLast - first + 1));
    QTextBlock block = m_document.findBlockByNumber(first);
    for (int b = first; b <= newLast; ++b, block = block.next()) {
        const QString text = block.text();
        if (hasLineBreak(text))
            return false;
        fresh.push_back(parseBlockText(text, m_rs));
    }
    // What an edit leaves as it was (the row before an appended one, a line retyped the same)
    // does not count as changed.
    const int oldCount = oldLast - first + 1;
    const int newCount = int(fresh.size());
    int same = 0;
    while (same < oldCount && same < newCount && fresh[std::size_t(same)] == at(first + same))
        ++same;
    if (!(same == oldCount && same == newCount))
        changedFrom(first + same);
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + oldLast + 1);
    m_lines.insert(m_lines.begin() + first, fresh.begin(), fresh.end());
    return lineCount() == m_document.blockCount();
}

void TableRows::reparseAll()
{
    parseText(m_document.toPlainText());
    m_blocksAreLines = lineCount() == m_document.blockCount();
}

void TableRows::parseText(QStringView text)
{
    QStringView rest(text);
    setRows(std::size_t(text.count(QLatin1Char('\n')) + 1), [&rest, this](std::size_t) {
        const qsizetype br = rest.indexOf(QLatin1Char('\n'));
        const splittable::ParsedRow row = parseBlockText(br < 0 ? rest : rest.left(br), m_rs);
        rest = br < 0 ? QStringView() : rest.mid(br + 1);
        return row;
    });
}

void TableRows::setRows(std::size_t count,
                        const std::function<splittable::ParsedRow(std::size_t)> &rowAt)
{
    // Written over the rows held, in place: a long table is not held twice while it is read.
    // What stays as it was at the top does not count as changed.
    const std::size_t oldCount = m_lines.size();
    // Room for rows inserted later, so an Insert does not move the whole table.
    if (m_lines.capacity() < count)
        m_lines.reserve(count + count / 16 + 64);
    std::size_t same = count;
    for (std::size_t j = 0; j < count; ++j) {
        splittable::ParsedRow row = rowAt(j);
        if (j < oldCount) {
            if (same == count && row != m_lines[j])
                same = j;
            m_lines[j] = row;
        } else {
            m_lines.push_back(row);
        }
    }
    m_lines.resize(count);
    if (same < count)
        changedFrom(int(same));
    else if (count != oldCount)
        changedFrom(int(std::min(count, oldCount)));
}
