/*
 * Turns a unit menu item's text into plain label text, and a speed unit into the id of its
 * sentence.
 */
#include "shell/unitmenus.h"
#include "i18n/stringids.h"

#include <QAction>

namespace unitmenus {

QString shownCaption(const QAction &item)
{
    // "&&" shows one ampersand; a lone one marks the accelerator and shows nothing.
    const QString text = item.text();
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // Stepping past the second ampersand keeps it from being taken as a new mark: "&&&Km"
            // gives "&Km". The bounds check lets a lone ampersand at the end be dropped.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                shown += text.at(++i);
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}

QString distanceLabel(const QAction &item)
{
    return QLatin1Char('(') + shownCaption(item) + QLatin1Char(')');
}

QString speedSentenceId(units::SpeedUnit unit)
{
    switch (unit) {
    case units::SpeedUnit::Kmt:
        return ids::IDS_43;
    case units::SpeedUnit::Mph:
        return ids::IDS_44;
    case units::SpeedUnit::MphMin100m:
        return ids::IDS_79;
    // With no unit checked, the sentence is the same as for KmtMin100m.
    case units::SpeedUnit::KmtMin100m:
    case units::SpeedUnit::NoneChecked:
        break;
    }
    return ids::IDS_80;
}

} // namespace unitmenus
