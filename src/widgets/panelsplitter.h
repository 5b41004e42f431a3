#pragma once

#include <QSplitter>
#include <functional>
#include <optional>

// Two panes side by side, with a handle that takes no room of its own (it overlaps a few pixels
// of both panes), so at their minimum widths the panes stand exactly where they would without
// a splitter. As the splitter widens, the first pane grows up to its preferred width while the
// second keeps at least its minimum; beyond that the second takes all the rest. Once the user
// has dragged the handle, the first pane keeps the width chosen, as far as the minimums allow.
class PanelSplitter final : public QSplitter
{
    Q_OBJECT

public:
    explicit PanelSplitter(QWidget *parent = nullptr);

    // Asked at every resize: the room the first pane's content needs (the table's nine columns).
    void setPreferredFirstWidth(std::function<int()> preferred);

    // The width the user chose by dragging the handle, if any; set when a window comes back as
    // it was left.
    std::optional<int> chosenFirstWidth() const { return m_chosen; }
    void setChosenFirstWidth(std::optional<int> width);

    // Whether the panes' border can move: the splitter is wider than their two minimums. Only
    // then does the handle show its grip.
    bool canMove() const;

    // The first pane's width in a splitter `total` pixels wide, for panes of those minimum
    // widths, the first preferring `preferred`, or `chosen` when the user chose a width.
    static int firstWidth(int total, int firstMinimum, int secondMinimum, int preferred,
                          std::optional<int> chosen);

protected:
    void resizeEvent(QResizeEvent *event) override;
    QSplitterHandle *createHandle() override;

private:
    void placePanes();

    std::function<int()> m_preferred;
    std::optional<int> m_chosen;
};
