#pragma once

#include <QLabel>

// A one-line label that never asks for more room than it is given: text() stays the whole
// text, the label draws what fits with an ellipsis at the end, and then its tooltip holds the
// whole text. Its size hint is the whole text, so a layout with room to spare shows all of it.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // QLabel's, and the tooltip follows.
    void setText(const QString &text);

    QSize minimumSizeHint() const override;
    // What the label shows at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();
};
