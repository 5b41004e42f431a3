#pragma once

#include <QLabel>

// A hyperlink label: a blue, underlined caption with the hand cursor over it, whose look does
// not change under the mouse. A click asks the desktop to open "http://" and the link address.
class TWebLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWebLabel)

public:
    explicit TWebLabel(QWidget *parent = nullptr);
    ~TWebLabel() override;

    // The address opened, without its scheme.
    QString link() const { return m_link; }
    void setLink(const QString &link) { m_link = link; }
    QUrl url() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_link;
    bool m_pressed = false;
};
