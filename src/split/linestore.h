#pragma once

#include "splittable.h"

#include <QString>
#include <QStringList>
#include <functional>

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

    // All lines at once: readers take one snapshot instead of asking line by line, and Update
    // writes its result back in one rebuild (line-by-line rewriting of a text widget is slow).
    virtual QStringList lines() const = 0;
    virtual void setLines(const QStringList &lines) = 0;

    // The whole text, lines joined by '\n' (a line break at its very end stays), and all lines
    // replaced by the lines of a text: a long table read and written without a string per line.
    virtual QString text() const { return lines().join(QLatin1Char('\n')); }
    // Visits the lines of text() in order, without the whole text at once where the store can.
    virtual void forEachLine(const std::function<void(int, QStringView)> &visit) const
    {
        const QString all = text();
        QStringView rest(all);
        for (int i = 0;; ++i) {
            const qsizetype br = rest.indexOf(QLatin1Char('\n'));
            visit(i, br < 0 ? rest : rest.left(br));
            if (br < 0)
                break;
            rest = rest.mid(br + 1);
        }
    }
    virtual void setText(const QString &text) { setLines(text.split(QLatin1Char('\n'))); }

    // Line i already parsed, when the store keeps its rows parsed (nullptr when it does not):
    // always what splittable::parseRow makes of line i of text().
    virtual const splittable::ParsedRow *parsedRow(int /*i*/) const { return nullptr; }
};

class MemoryLineStore final : public LineStore
{
public:
    MemoryLineStore() = default;
    explicit MemoryLineStore(QStringList lines) : m_lines(std::move(lines)) { }

    int count() const override { return int(m_lines.size()); }
    QString line(int i) const override { return m_lines.value(i); }
    void append(const QString &line) override { m_lines.append(line); }
    void replace(int i, const QString &line) override
    {
        if (i >= 0 && i < m_lines.size())
            m_lines[i] = line;
    }
    void clear() override { m_lines.clear(); }
    QStringList lines() const override { return m_lines; }
    void setLines(const QStringList &lines) override { m_lines = lines; }

private:
    QStringList m_lines;
};
