#pragma once

#include "split/linestore.h"

class QPlainTextEdit;
class TableRows;

// The split table kept in the table box itself: one text block per table line. Whole-table reads
// and writes go through one toPlainText / setPlainText, which is far cheaper than walking or
// rewriting the blocks one by one. Every write counts as a change of the box's document (its
// modified flag is set); the rows held parsed beside the box, when given, learn of a whole new
// text from the lines themselves.
class TextEditLineStore final : public LineStore
{
public:
    explicit TextEditLineStore(QPlainTextEdit &edit, TableRows *rows = nullptr);

    int count() const override;
    QString line(int i) const override;
    void append(const QString &line) override;
    void replace(int i, const QString &line) override;
    void clear() override;
    void removeFrom(int i) override;
    QStringList lines() const override;
    void setLines(const QStringList &lines) override;
    QString text() const override;
    void setText(const QString &text) override;
    void setParsedText(const QString &text, std::vector<splittable::ParsedRow> &&rows) override;
    void forEachLine(const std::function<void(int, const splittable::ParsedRow *, const LineText &)>
                             &visit) const override;
    const splittable::ParsedRow *parsedRow(int i) const override;
    // The box's document's own flag, which the user's edits set too.
    bool isModified() const override;
    void setModified(bool modified) override;

private:
    QPlainTextEdit &m_edit;
    TableRows *m_rows = nullptr;
};
