#pragma once

#include <QString>
#include <QStringList>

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

    // The whole text, lines joined by '\n', for printing.
    virtual QString text() const { return lines().join(QLatin1Char('\n')); }
};

class MemoryLineStore final : public LineStore
{
public:
    MemoryLineStore() = default;
    explicit MemoryLineStore(QStringList lines) : m_lines(std::move(lines)) {}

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
