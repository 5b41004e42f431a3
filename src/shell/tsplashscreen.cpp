#include "tsplashscreen.h"

#include "icons.h"
#include "recessedlabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>

#ifndef HOME_PAGE_URL
#define HOME_PAGE_URL "https://stridemark.example.org/"
#endif

namespace {

constexpr QSize kClientSize(293, 72);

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
    Image1->setPixmap(icons::programIcon().pixmap(QSize(33, 41)).scaled(
        33, 41, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Image1->setScaledContents(true);

    siLabel1 = makeLabel(this, "siLabel1", QStringLiteral("Stridemark 1.0"),
                         comicFont(10, true), Qt::red);
    siLabel1->move(80, 12);
    fitRecessed(siLabel1);

    siLabel2 = makeLabel(this, "siLabel2", QStringLiteral("Split times for endurance athletes"),
                         comicFont(8, true), Qt::blue);
    siLabel2->move(80, 30);
    fitRecessed(siLabel2);

    const QUrl home(QStringLiteral(HOME_PAGE_URL));
    WebLabel1 = new QLabel(home.host(), this);
    WebLabel1->setObjectName(QStringLiteral("WebLabel1"));
    QFont link = font();
    link.setUnderline(true);
    WebLabel1->setFont(link);
    setTextColour(WebLabel1, Qt::blue);
    WebLabel1->setCursor(Qt::PointingHandCursor);
    WebLabel1->setGeometry(80, 48, 133, 13);
    WebLabel1->hide();

    siLabel3 = makeLabel(this, "siLabel3",
                         QStringLiteral("Please visit our homepage to download other programs."),
                         comicFont(8, false), Qt::black);
    siLabel3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    siLabel3->setWordWrap(true);
    siLabel3->setGeometry(24, 73, 241, 30);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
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
    repaint();
}

void TSplashscreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Bevel1->setGeometry(rect());
}
