#pragma once

#include "split/regionalsettings.h"
#include "split/splittable.h"

#include <QObject>
#include <QString>
#include <climits>
#include <vector>

class QTextDocument;

// The rows of the table box, parsed, kept beside its document and in step with it through the
// document's change notifications: an edit re-reads only the lines it touched, so a command on a
// long table needs neither the whole text back nor every row parsed again. The box stays the one
// truth the user edits; line i here is line i of its text as every reader has always cut it
// (toPlainText split at line breaks, no-break spaces read as blanks).
class TableRows final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableRows)

public:
    TableRows(QTextDocument &document, const RegionalSettings &rs, QObject *parent = nullptr);

    int lineCount() const { return int(m_lines.size()); }
    const splittable::ParsedRow &at(int line) const { return m_lines[std::size_t(line)]; }

    // Whether line i here is block i of the document, for every line.
    bool blocksAreLines() const;

    // The lowest line whose values (or whose place) may have changed since the last call;
    // lineCount() or more when none has. Lines past the old end count as changed.
    int takeFirstChanged();

    // The document is about to be given exactly this text: it is parsed from here instead of
    // being read back out of the document, or taken from `rows` when they are one per line.
    void expectText(const QString &text, std::vector<splittable::ParsedRow> &&rows = {});
    // The text announced has been set (or was not): edits from here on are read from the box.
    void endExpectation();

private:
    void contentsChange(int position, int removed, int added);
    void reparseAll();
    // Parses the lines of a text that toPlainText gave or that the document was set to.
    void parseText(QStringView text);
    // The same, given where the text's line breaks stand.
    void parseLines(QStringView text, const std::vector<qsizetype> &breaks);
    void reserveFor(std::size_t count);
    // The rows now held differ from the `oldCount` held before from row `firstDifferent` on
    // (count when none of those both have differs).
    void noteChanges(std::size_t firstDifferent, std::size_t oldCount);
    bool reparseBlocks(int first, int oldLast, int newLast);
    void changedFrom(int line) { m_firstChanged = std::min(m_firstChanged, line); }

    QTextDocument &m_document;
    const RegionalSettings &m_rs;
    std::vector<splittable::ParsedRow> m_lines;
    // True while every block of the document is one line of its text: no block holds a line
    // separator or another character that toPlainText turns into a line break.
    bool m_blocksAreLines = true;
    int m_firstChanged = 0;
    QString m_expected;
    bool m_expecting = false;
    // The rows announced with the text stand in m_lines already; from m_placedFirstDifferent on
    // they differ from the m_placedOldCount rows that stood there before.
    bool m_rowsPlaced = false;
    std::size_t m_placedFirstDifferent = 0;
    std::size_t m_placedOldCount = 0;
};
