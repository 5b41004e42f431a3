#include "shell/tablerows.h"

#include "split/parallel.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Below this many lines a text is parsed on the calling thread alone.
constexpr std::size_t kParseGrain = 8192;

bool hasLineBreak(QStringView text)
{
    for (const QChar c : text)
        if (splittable::breaksLine(c.unicode()))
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

// Whether setPlainText would not make one block of each line for this character: a carriage
// return, a paragraph or line separator or a frame mark.
bool splitsBlocksOddly(char16_t u)
{
    return u == u'\r' || (u != u'\n' && splittable::breaksLine(u));
}

// Collects where the line breaks of `text` stand, unless setPlainText would not make one block of
// each of its lines: then false. The text of a long table is millions of characters, read
// eight at a time where the processor allows; only characters from U+2028 up (or a carriage
// return) need a closer look.
bool findLineBreaks(QStringView text, std::vector<qsizetype> &breaks)
{
    breaks.clear();
    const char16_t *const p = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi16(u'\n');
    const __m128i carriageReturn = _mm_set1_epi16(u'\r');
    const __m128i belowOdd = _mm_set1_epi16(short(0x2027));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        // Lanes from U+2028 up stay non-zero after the saturating subtraction.
        const __m128i odd =
                _mm_or_si128(_mm_cmpeq_epi16(v, carriageReturn), _mm_subs_epu16(v, belowOdd));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(odd, zero)) != 0xFFFF) {
            for (qsizetype j = i; j < i + 8; ++j)
                if (splitsBlocksOddly(p[j]))
                    return false;
        }
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, newline)));
        while (mask) {
            // Two mask bits for each 16-bit lane.
            breaks.push_back(i + qsizetype(__builtin_ctz(mask) / 2));
            mask &= mask - 1;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == u'\n')
            breaks.push_back(i);
        else if (splitsBlocksOddly(p[i]))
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
    m_expecting = true;
    m_rowsPlaced = false;
    if (rows.empty())
        return;
    // What changed is worked out now, while the old rows are at hand, and the new ones take
    // their place before the box builds its document of the new text: a long table's rows are
    // not held twice while the box holds its text twice over.
    const std::size_t count = rows.size();
    std::size_t same = count;
    for (std::size_t j = 0; j < std::min(count, m_lines.size()); ++j) {
        if (rows[j] != m_lines[j]) {
            same = j;
            break;
        }
    }
    m_placedFirstDifferent = same;
    m_placedOldCount = m_lines.size();
    m_lines = std::move(rows);
    m_rowsPlaced = true;
}

void TableRows::endExpectation()
{
    if (m_rowsPlaced) {
        // The box did not take the text as announced: its document is read as it is, and every
        // row counts as changed.
        reparseAll();
        changedFrom(0);
    }
    m_rowsPlaced = false;
    m_expected = QString();
    m_expecting = false;
}

void TableRows::contentsChange(int position, int /*removed*/, int added)
{
    // A whole new text, as announced (setPlainText may first report the old text removed):
    // parsed from the text it came from.
    if (m_expecting && position == 0 && position + added >= m_document.characterCount() - 1
        && m_document.characterCount() - 1 == m_expected.size()) {
        std::vector<qsizetype> breaks;
        if (findLineBreaks(m_expected, breaks)
            && std::size_t(m_document.blockCount()) == breaks.size() + 1) {
            const std::size_t count = breaks.size() + 1;
            if (m_rowsPlaced && m_lines.size() == count) {
                m_rowsPlaced = false;
                noteChanges(m_placedFirstDifferent, m_placedOldCount);
            } else if (!m_rowsPlaced) {
                parseLines(m_expected, breaks);
            } else {
                return; // endExpectation reads the document
            }
            m_blocksAreLines = true;
            return;
        }
    }
    // The rows of the announced text stand in place of the old ones: a step on the way to it
    // (the old text removed) leaves them as they are.
    if (m_rowsPlaced)
        return;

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
    // Rows both ranges share are written over in place: the rest of a long table moves only
    // when lines were added or removed, and then once.
    const int common = std::min(oldCount, newCount);
    std::copy_n(fresh.begin(), common, m_lines.begin() + first);
    if (newCount > oldCount) {
        reserveFor(m_lines.size() + std::size_t(newCount - oldCount));
        m_lines.insert(m_lines.begin() + first + common, fresh.begin() + common, fresh.end());
    } else
        m_lines.erase(m_lines.begin() + first + common, m_lines.begin() + oldLast + 1);
    return lineCount() == m_document.blockCount();
}

void TableRows::reparseAll()
{
    parseText(m_document.toPlainText());
    m_blocksAreLines = lineCount() == m_document.blockCount();
}

void TableRows::parseText(QStringView text)
{
    std::vector<qsizetype> breaks;
    breaks.reserve(std::size_t(m_lines.size()) + 1);
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0;
         at = text.indexOf(QLatin1Char('\n'), at + 1))
        breaks.push_back(at);
    parseLines(text, breaks);
}

void TableRows::parseLines(QStringView text, const std::vector<qsizetype> &breaks)
{
    // Written over the rows held, in place and on several threads for a long table: it is not
    // held twice while it is read, and each thread notes the first row it found changed.
    const std::size_t count = breaks.size() + 1;
    const std::size_t oldCount = m_lines.size();
    reserveFor(count);
    m_lines.resize(count);
    std::vector<std::size_t> firstChanged(parallel::kMaxWorkers, count);
    parallel::forRanges(count, kParseGrain, [&](std::size_t w, std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j) {
            const qsizetype start = j == 0 ? 0 : breaks[j - 1] + 1;
            const qsizetype end = j < breaks.size() ? breaks[j] : text.size();
            splittable::ParsedRow row = parseBlockText(text.mid(start, end - start), m_rs);
            if (j < oldCount && firstChanged[w] == count && row != m_lines[j])
                firstChanged[w] = j;
            m_lines[j] = row;
        }
    });
    noteChanges(*std::min_element(firstChanged.begin(), firstChanged.end()), oldCount);
}

void TableRows::reserveFor(std::size_t count)
{
    // Room for rows inserted later, so an Insert does not move the whole table.
    if (m_lines.capacity() < count)
        m_lines.reserve(count + count / 16 + 64);
}

void TableRows::noteChanges(std::size_t firstDifferent, std::size_t oldCount)
{
    // What stays as it was at the top does not count as changed.
    const std::size_t count = m_lines.size();
    if (firstDifferent < count)
        changedFrom(int(firstDifferent));
    else if (count != oldCount)
        changedFrom(int(std::min(count, oldCount)));
}
