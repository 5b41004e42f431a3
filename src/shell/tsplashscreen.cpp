#include "shell/tsplashscreen.h"

#include "buildinfo.h"
#include "shell/icons.h"
#include "shell/nativecaption.h"
#include "shell/turllauncher.h"
#include "widgets/recessedlabel.h"
#include "widgets/tweblabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr QSize kClientSize(293, 72);
constexpr QSize kAboutOuterSize(293, 150);
// The frame the window was designed with: 4 pixels at each edge and a 19-pixel caption bar. It
// stands in until the window system says what frame it gives.
constexpr QMargins kDesignFrame(4, 23, 4, 4);
constexpr int kFrameSettleMilliseconds = 150;

QFont comicFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Comic Sans MS"), pointSize);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

RecessedLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QFont font,
                         const QColor &colour)
{
    auto *label = new RecessedLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    setTextColour(label, colour);
    return label;
}

// Sized to the text plus the two pixels by which the highlight copy is drawn right and down.
void fitRecessed(QLabel *label)
{
    label->adjustSize();
    label->resize(label->width() + 2, label->height() + 2);
}

} // namespace

TSplashscreen::TSplashscreen(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splashscreen"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(kClientSize);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(rect());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 16, 33, 41);
    Image1->setPixmap(icons::programIcon()
                              .pixmap(QSize(33, 41))
                              .scaled(33, 41, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Image1->setScaledContents(true);

    siLabel1 =
            makeLabel(this, "siLabel1", buildinfo::nameAndVersion(), comicFont(10, true), Qt::red);
    siLabel1->move(80, 12);
    fitRecessed(siLabel1);

    siLabel2 = makeLabel(this, "siLabel2", buildinfo::description(), comicFont(8, true), Qt::blue);
    siLabel2->move(80, 30);
    fitRecessed(siLabel2);

    WebLabel1 = new TWebLabel(this);
    WebLabel1->setObjectName(QStringLiteral("WebLabel1"));
    WebLabel1->setText(HomePageCaption());
    WebLabel1->setLink(HomePageCaption());
    WebLabel1->move(80, 48);
    WebLabel1->adjustSize();
    WebLabel1->hide();

    siLabel3 = makeLabel(this, "siLabel3",
                         QStringLiteral("Please visit our homepage to download other programs."),
                         comicFont(8, false), Qt::black);
    siLabel3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    siLabel3->setWordWrap(true);
    siLabel3->setGeometry(24, 73, 241, 30);

    centreOnScreen();
}

TSplashscreen::~TSplashscreen() = default;

void TSplashscreen::showAndPaint()
{
    show();
    raise();
    // Nothing else runs the event loop until the main window is built, so the window is
    // mapped and painted here and now.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Where the window system has not asked for a paint yet, it is painted anyway.
    if (!m_painted)
        repaint();
}

void TSplashscreen::makeAboutBox()
{
    m_aboutBox = true;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kAboutOuterSize.shrunkBy(kDesignFrame));
    setWindowModality(Qt::ApplicationModal);
    WebLabel1->show();
    setWindowTitle(QString());
    centreOnScreen();
}

bool TSplashscreen::event(QEvent *event)
{
    if (event->type() == QEvent::Paint)
        m_painted = true;
    // Nothing of the window is read after a queued release: the base class deletes it there.
    if (event->type() == QEvent::DeferredDelete || !m_aboutBox)
        return QDialog::event(event);
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        nativecaption::clear(*this);
        // A window manager frames the window only once it is mapped, and says nothing when it
        // does: look again when the window is activated and a moment after the show.
        QTimer::singleShot(kFrameSettleMilliseconds, this, [this] { fitAboutBox(); });
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Move
        || event->type() == QEvent::WindowActivate)
        fitAboutBox();
    return handled;
}

void TSplashscreen::fitAboutBox()
{
    const QWindow *window = windowHandle();
    if (!window)
        return;
    const QSize inside = kAboutOuterSize.shrunkBy(window->frameMargins());
    if (size() != inside) {
        setFixedSize(inside);
        centreOnScreen();
    }
}

void TSplashscreen::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void TSplashscreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Bevel1->setGeometry(rect());
}
