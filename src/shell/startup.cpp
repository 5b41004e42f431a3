#include "shell/startup.h"

#include "session/runsession.h"
#include "shell/errordisplay.h"
#include "shell/fonts.h"
#include "shell/icons.h"
#include "shell/keptcopydialog.h"
#include "shell/localname.h"
#include "shell/qtplatform.h"
#include "shell/qttranslations.h"
#include "shell/tform1.h"
#include "shell/tsplashscreen.h"
#include "split/regionalsettings.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <utility>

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

void Startup::offerKeptCopies()
{
    m_offerKeptCopies = true;
    later();
}

void Startup::openFile(const QString &path)
{
    m_file = path;
    later();
}

void Startup::refuseUnreadableFile(const QByteArray &name)
{
    m_unreadableFile = name;
    later();
}

void Startup::later()
{
    // One step for all of it: a question's own loop would otherwise run the next step while
    // the question is still up.
    if (!std::exchange(m_scheduled, true))
        QTimer::singleShot(0, m_form.get(), [this] { afterStart(); });
}

void Startup::afterStart()
{
    TForm1 *form = m_form.get();
    const i18n::StringLookup lookup = form->session().lookup();
    if (m_offerKeptCopies)
        KeptCopyDialog::offerAll(*m_platform, form, lookup);
    if (m_file)
        form->openFile(*m_file);
    else if (m_unreadableFile)
        errordisplay::show(*m_platform, form,
                           localname::unreadableMessage(*m_unreadableFile, lookup));
}
