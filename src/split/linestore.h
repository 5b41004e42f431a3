#pragma once

#include "split/splittable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The split table as the rest of the program sees it: numbered text lines, line 0 the header.
// The window's table box is one implementation, MemoryLineStore another. An empty last line
// after the final line break is not a line.
class LineStore
{
public:
    virtual ~LineStore() = default;

    virtual int count() const = 0;
    virtual QString line(int i) const = 0;
    virtual void append(const QString &line) = 0;
    virtual void replace(int i, const QString &line) = 0;
    virtual void clear() = 0;
    // Removes line i and every line after it, with the line break before line i: the table ends
    // with line i - 1. Nothing happens when there is no line i.
    virtual void removeFrom(int i)
    {
        QStringList kept = lines();
        if (i < 0 || i >= kept.size())
            return;
        kept.erase(kept.begin() + i, kept.end());
        setLines(kept);
    }

    // All lines at once: readers take one snapshot instead of asking line by line, and Update
    // writes its result back in one rebuild (line-by-line rewriting of a text widget is slow).
    virtual QStringList lines() const = 0;
    virtual void setLines(const QStringList &lines) = 0;

    // The whole text, lines joined by '\n' (a line break at its very end stays), and all lines
    // replaced by the lines of a text: a long table read and written without a string per line.
    virtual QString text() const { return lines().join(QLatin1Char('\n')); }
    // Visits the lines of text() in order. Each comes with its parsed row, when the store holds
    // one (see parsedRow), and its text, which is fetched only when `text` is called and stays
    // valid until the visit returns: a store that can give a line's text from that line alone
    // does not read the whole text back for lines whose text nobody asks for.
    using LineText = std::function<QStringView()>;
    virtual void forEachLine(const std::function<void(int, const splittable::ParsedRow *,
                                                      const LineText &)> &visit) const
    {
        const QString all = text();
        QStringView rest(all);
        for (int i = 0;; ++i) {
            const qsizetype br = rest.indexOf(QLatin1Char('\n'));
            const QStringView line = br < 0 ? rest : rest.left(br);
            visit(i, parsedRow(i), [line] { return line; });
            if (br < 0)
                break;
            rest = rest.mid(br + 1);
        }
    }
    virtual void setText(const QString &text) { setLines(text.split(QLatin1Char('\n'))); }
    // setText, with `rows` what splittable::parseRow makes of each line of the text, for a store
    // that keeps its rows parsed (see parsedRow) to take instead of parsing the text again.
    virtual void setParsedText(const QString &text, std::vector<splittable::ParsedRow> &&rows)
    {
        (void)rows;
        setText(text);
    }

    // Line i already parsed, when the store keeps its rows parsed (nullptr when it does not):
    // always what splittable::parseRow makes of line i of text().
    virtual const splittable::ParsedRow *parsedRow(int /*i*/) const { return nullptr; }

    // Whether the lines changed since setModified(false): what a save would keep that the file
    // does not hold. A store the user edits may count an edit undone as no change.
    virtual bool isModified() const { return m_modified; }
    virtual void setModified(bool modified) { m_modified = modified; }

protected:
    // For stores that count every write as a change.
    void noteWrite() { m_modified = true; }

private:
    bool m_modified = false;
};

class MemoryLineStore final : public LineStore
{
public:
    MemoryLineStore() = default;
    explicit MemoryLineStore(QStringList lines) : m_lines(std::move(lines)) { }

    int count() const override { return int(m_lines.size()); }
    QString line(int i) const override { return m_lines.value(i); }
    void append(const QString &line) override
    {
        m_lines.append(line);
        noteWrite();
    }
    void replace(int i, const QString &line) override
    {
        if (i >= 0 && i < m_lines.size())
            m_lines[i] = line;
        noteWrite();
    }
    void clear() override
    {
        m_lines.clear();
        noteWrite();
    }
    void removeFrom(int i) override
    {
        if (i >= 0 && i < m_lines.size())
            m_lines.erase(m_lines.begin() + i, m_lines.end());
        noteWrite();
    }
    QStringList lines() const override { return m_lines; }
    void setLines(const QStringList &lines) override
    {
        m_lines = lines;
        noteWrite();
    }

private:
    QStringList m_lines;
};
