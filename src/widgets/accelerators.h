#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QAbstractButton;

// Buttons reached with Alt and a letter. Qt's own buttons (a message box's Discard, in some
// languages Save or Cancel) may come without one.
namespace accelerators {

// `text` with an accelerator: as it is when it has one, else the first letter or digit not in
// `used` marked, else unchanged. The letter taken is added to `used`.
QString withAccelerator(const QString &text, QSet<QChar> &used);

// Every button of the list given an accelerator of its own, those they have kept.
void giveEach(const QList<QAbstractButton *> &buttons);

} // namespace accelerators
