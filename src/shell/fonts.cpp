#include "shell/fonts.h"

#include <QFont>
#include <QStringList>

namespace fonts {

void registerSubstitutes()
{
    // Liberation Sans has Arial's widths, close to MS Sans Serif at 8 pt; DejaVu Sans, wider,
    // is the fallback when it is missing.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
}

} // namespace fonts
