#include "shell/startup.h"

#include "shell/errordisplay.h"
#include "shell/fonts.h"
#include "shell/icons.h"
#include "shell/qtplatform.h"
#include "shell/qttranslations.h"
#include "shell/tform1.h"
#include "shell/tsplashscreen.h"
#include "split/regionalsettings.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

Startup::Startup()
{
    fonts::registerSubstitutes();
    // The splash is up before anything slow happens; the main window releases it.
    auto *splash = new TSplashscreen;
    splash->showAndPaint();

    qttranslations::install(QLocale::system(), qApp);
    // No display name: the platform would append it to every window's caption, and the
    // captions are given exactly ("Stridemark 1.0", "Confirm").
    QApplication::setApplicationName(QStringLiteral("stridemark"));
    QApplication::setWindowIcon(icons::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.stridemark"));

    m_platform = std::make_unique<QtPlatform>();
    m_form = std::make_unique<TForm1>(*m_platform, RegionalSettings::fromLocale(QLocale::system()),
                                      splash);
    m_form->show();
}

Startup::~Startup() = default;

void Startup::openFile(const QString &path)
{
    QTimer::singleShot(0, m_form.get(), [form = m_form.get(), path] { form->openFile(path); });
}
