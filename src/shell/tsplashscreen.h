#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class TWebLabel;

// The splash window shown while the main window is built: borderless, on top, white, with the
// program's icon, its title and a footer line. The about box is a fresh instance of the same
// class given a caption bar, a taller client area (which uncovers siLabel3 below the 72-pixel
// splash area) and the visible link WebLabel1.
class TSplashscreen final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSplashscreen)

public:
    explicit TSplashscreen(QWidget *parent = nullptr);
    ~TSplashscreen() override;

    // Shows the window and paints it at once, before any event loop runs.
    void showAndPaint();

    // Turns the window into the about box: a fixed single border whose caption bar has only the
    // close box, an empty caption, 293 × 150 pixels outside, the link visible.
    void makeAboutBox();
    bool isAboutBox() const { return m_aboutBox; }

    // Controls, by their design names.
    QFrame *Bevel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *siLabel1 = nullptr;
    QLabel *siLabel2 = nullptr;
    TWebLabel *WebLabel1 = nullptr;
    QLabel *siLabel3 = nullptr;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Sizes the about box so that, with the frame the window system gives it, it is 293 × 150
    // outside, and centres it on the screen.
    void fitAboutBox();
    void centreOnScreen();

    bool m_aboutBox = false;
    bool m_painted = false;
};
