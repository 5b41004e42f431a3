#pragma once

#include <QWidget>
#include <vector>

class QLabel;

// The panels of a status bar, laid out to fit whatever width the window has, never the other
// way round. The fixed panels stand side by side at their design width, narrower when the
// window is too narrow for it; the panels added after them take the room that is left on the
// same line when their whole texts fit there, and otherwise move to a second line of their own,
// where the first of them gets what the others leave. A hidden panel takes no room.
class StatusPanels final : public QWidget
{
    Q_OBJECT

public:
    // lineHeight: the height of one line of panels.
    StatusPanels(int lineHeight, QWidget *parent = nullptr);

    // A panel of the first line, `width` pixels wide when there is room.
    void addFixed(QLabel *panel, int width);
    // A panel placed after the fixed ones, or on the second line.
    void addExtra(QLabel *panel);

    // How many lines the panels take now.
    int lines() const { return m_lines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The panels moved to a second line, or back to one.
    void linesChanged(int lines);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A panel given a longer text asks its parent to lay it out again.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    struct Fixed
    {
        QLabel *panel;
        int width;
    };
    std::vector<Fixed> m_fixed;
    std::vector<QLabel *> m_extra;
    int m_lineHeight;
    int m_lines = 1;
    static constexpr int kGap = 2;
};
