#pragma once

#include <QPlainTextEdit>

class QWidget;

// The split table's box: a plain text box whose first line, the table's header, stays in view
// while the rows scroll. Once line 0 has scrolled out of sight, a strip above the rows shows it
// again, drawn from the box's own layout of that line, so its columns stand over the rows' and
// follow them sideways. The strip is a view only: line 0 in the box is the one the user edits,
// and the strip mirrors every change to it.
class TableBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TableBox(QWidget *parent = nullptr);

    // The width at which `columns` columns of tab stops show without scrolling sideways.
    int widthForColumns(int columns) const;

    // The strip that shows line 0 while it is scrolled away; hidden while line 0 is in view.
    QWidget *headerStrip() const { return m_header; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateHeader();
    void placeHeader();
    int headerHeight() const;
    void paintHeader(QWidget &strip);

    QWidget *m_header = nullptr;
};
