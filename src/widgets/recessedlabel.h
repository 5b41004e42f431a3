#pragma once

#include <QLabel>

// A label drawn in the recessed 3-D text style of the splash and about window: the text first
// 2 pixels right and down in the highlight colour, then 1 right and 1 up in the shadow colour,
// then in place in the label's own colour.
class RecessedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit RecessedLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
