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
splittable::ParsedRow parseBlockText(const QString &text, const RegionalSettings &rs)
{
    if (!text.contains(QChar::Nbsp))
        return splittable::parseRow(text, rs);
    QString plain = text;
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    return splittable::parseRow(plain, rs);
}

} // namespace

TableRows::TableRows(QTextDocument &document, const RegionalSettings &rs, QObject *parent)
    : QObject(parent), m_document(document), m_rs(rs)
{
    connect(&m_document, &QTextDocument::contentsChange, this, &TableRows::contentsChange);
    reparseAll();
}

int TableRows::takeFirstChanged()
{
    const int first = m_firstChanged;
    m_firstChanged = INT_MAX;
    return first;
}

void TableRows::expectLines(const QStringList &lines)
{
    m_expected = lines;
    m_expecting = true;
}

void TableRows::contentsChange(int position, int /*removed*/, int added)
{
    const int blocks = m_document.blockCount();
    // A whole new text, as announced: parse the lines it came from.
    if (m_expecting && position == 0 && blocks == std::max<qsizetype>(1, m_expected.size())
        && position + added >= m_document.characterCount() - 1) {
        const QStringList expected = std::move(m_expected);
        m_expecting = false;
        bool plain = true;
        for (const QString &line : expected)
            if (hasLineBreak(line)) {
                plain = false;
                break;
            }
        if (plain) {
            m_lines.clear();
            m_lines.reserve(std::size_t(blocks));
            for (const QString &line : expected)
                m_lines.push_back(parseBlockText(line, m_rs));
            if (expected.isEmpty())
                m_lines.emplace_back();
            m_blocksAreLines = true;
            changedFrom(0);
            return;
        }
    }
    m_expecting = false;
    m_expected.clear();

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
    const QString text = m_document.toPlainText();
    std::vector<splittable::ParsedRow> lines;
    lines.reserve(std::size_t(m_document.blockCount()));
    QStringView rest(text);
    for (;;) {
        const qsizetype br = rest.indexOf(QLatin1Char('\n'));
        QStringView line = br < 0 ? rest : rest.left(br);
        lines.push_back(splittable::parseRow(line, m_rs));
        if (br < 0)
            break;
        rest = rest.mid(br + 1);
    }
    // An empty document is one empty block, as the lines are one empty line.
    const int common = std::min(lineCount(), int(lines.size()));
    int same = 0;
    while (same < common && lines[std::size_t(same)] == at(same))
        ++same;
    if (!(same == lineCount() && same == int(lines.size())))
        changedFrom(same);
    m_lines = std::move(lines);
    m_blocksAreLines = lineCount() == m_document.blockCount();
}
