/*
 * Loads Qt's own catalogue for a locale from Qt's translations folder and hands it to the
 * application.
 */
#include "shell/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool qttranslations::install(const QLocale &locale, QObject *owner)
{
    auto *translator = new QTranslator(owner);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves no idle translator behind with the owner.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
