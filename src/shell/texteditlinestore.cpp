#include "shell/texteditlinestore.h"

#include "shell/tablerows.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TextEditLineStore::TextEditLineStore(QPlainTextEdit &edit, TableRows *rows)
    : m_edit(edit), m_rows(rows)
{ }

int TextEditLineStore::count() const
{
    const QTextDocument *doc = m_edit.document();
    const int blocks = doc->blockCount();
    // An empty last block is the empty line after a final line break (or an empty box).
    if (doc->lastBlock().text().isEmpty())
        return blocks - 1;
    return blocks;
}

QString TextEditLineStore::line(int i) const
{
    if (i < 0 || i >= count())
        return QString();
    return m_edit.document()->findBlockByNumber(i).text();
}

void TextEditLineStore::append(const QString &line)
{
    QTextDocument *doc = m_edit.document();
    if (doc->blockCount() > 1 && doc->lastBlock().text().isEmpty()) {
        // The text ends in a line break: the new line goes into the empty block after it, or
        // that block would turn into a line of its own.
        QTextCursor cursor(doc->lastBlock());
        cursor.insertText(line);
    } else {
        m_edit.appendPlainText(line);
    }
    // The caret goes to the start of the new row: the row comes into view and the table stays
    // scrolled to its left edge, where the row numbers are (the caret at the end of a long row
    // would scroll the box sideways, also when the window first appears).
    m_edit.setTextCursor(QTextCursor(doc->lastBlock()));
    m_edit.horizontalScrollBar()->setValue(0);
}

void TextEditLineStore::replace(int i, const QString &line)
{
    if (i < 0 || i >= count())
        return;
    QTextCursor cursor(m_edit.document()->findBlockByNumber(i));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
}

void TextEditLineStore::clear()
{
    m_edit.clear();
    // Clearing also forgets the undo history and the modified flag; the table did change.
    m_edit.document()->setModified(true);
}

void TextEditLineStore::removeFrom(int i)
{
    if (i < 0 || i >= count())
        return;
    if (i == 0) {
        clear();
        return;
    }
    // One edit from the end of line i - 1 to the end of the text, as a user deleting the last
    // rows would make it: the rows held parsed follow, and the box can undo it.
    QTextDocument *doc = m_edit.document();
    QTextCursor cursor(doc->findBlockByNumber(i - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_edit.setTextCursor(QTextCursor(doc->lastBlock()));
    m_edit.horizontalScrollBar()->setValue(0);
}

QStringList TextEditLineStore::lines() const
{
    const QString text = m_edit.toPlainText();
    if (text.isEmpty())
        return {};
    QStringList result = text.split(QLatin1Char('\n'));
    if (result.constLast().isEmpty())
        result.removeLast();
    return result;
}

void TextEditLineStore::setLines(const QStringList &lines)
{
    setText(lines.join(QLatin1Char('\n')));
}

QString TextEditLineStore::text() const
{
    return m_edit.toPlainText();
}

void TextEditLineStore::forEachLine(const std::function<void(int, const splittable::ParsedRow *,
                                                             const LineText &)> &visit) const
{
    const QTextDocument *doc = m_edit.document();
    // Block by block only while every block is one line of the text and a parsed row is held for
    // each; otherwise the lines are cut from the whole text, as they always were.
    if (!m_rows || !m_rows->blocksAreLines()) {
        LineStore::forEachLine(visit);
        return;
    }
    // One pointer captured: the getter is made for every line and must not allocate. A line's
    // block is looked for only when its text is asked for (the header, a row kept as it is):
    // the parsed rows are all most readers need, and walking a long document's blocks costs
    // more than reading them.
    struct Current
    {
        const QTextDocument *doc = nullptr;
        int line = 0;
        QTextBlock block; // the last block looked for, to step on from
        QString text;
        bool fetched = false;
    } current;
    current.doc = doc;
    const LineText lineText = [c = &current]() -> QStringView {
        if (!c->fetched) {
            if (!c->block.isValid() || c->block.blockNumber() > c->line)
                c->block = c->doc->findBlockByNumber(c->line);
            while (c->block.isValid() && c->block.blockNumber() < c->line)
                c->block = c->block.next();
            // As toPlainText gives it: no-break spaces read as blanks.
            c->text = c->block.text();
            c->text.replace(QChar::Nbsp, QLatin1Char(' '));
            c->fetched = true;
        }
        return c->text;
    };
    const int lines = doc->blockCount();
    for (int i = 0; i < lines; ++i) {
        current.line = i;
        current.fetched = false;
        visit(i, &m_rows->at(i), lineText);
    }
}

void TextEditLineStore::setText(const QString &text)
{
    setParsedText(text, {});
}

void TextEditLineStore::setParsedText(const QString &text,
                                      std::vector<splittable::ParsedRow> &&rows)
{
    // Emptied first: QPlainTextEdit's layout keeps the width
    // of the widest line, and when that line becomes a narrower one it measures every line of
    // the document again for the next widest, making a text layout for each (some 300 bytes a
    // line, more than the line itself takes). Emptied, the box forgets the old width, and the
    // text that comes is measured only as it is shown.
    // The rows learn of the new text first, while the old rows are at hand to compare with:
    // the emptying is then a step on the way to it, not an edit of its own.
    if (m_rows)
        m_rows->expectText(text, std::move(rows));
    if (!m_edit.document()->isEmpty())
        m_edit.document()->clear();
    m_edit.setPlainText(text);
    if (m_rows)
        m_rows->endExpectation();
    m_edit.document()->setModified(true);
}

const splittable::ParsedRow *TextEditLineStore::parsedRow(int i) const
{
    if (!m_rows || i < 0 || i >= m_rows->lineCount())
        return nullptr;
    return &m_rows->at(i);
}

bool TextEditLineStore::isModified() const
{
    return m_edit.document()->isModified();
}

void TextEditLineStore::setModified(bool modified)
{
    m_edit.document()->setModified(modified);
}
