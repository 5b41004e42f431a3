#include "shell/entryfieldwidgets.h"

#include "widgets/maskedit.h"

EntryFieldWidgets::EntryFieldWidgets(MaskEdit &splitTime, MaskEdit &splitDistance,
                                     MaskEdit &totalTime, MaskEdit &totalDistance)
    : m_splitTime(splitTime), m_splitDistance(splitDistance), m_totalTime(totalTime),
      m_totalDistance(totalDistance)
{ }

QString EntryFieldWidgets::text(Field field) const
{
    return edit(field).text();
}

bool EntryFieldWidgets::setText(Field field, const QString &text)
{
    // A real change is QLineEdit's own: its textChanged, which compares the masked text with
    // its blanks, where two texts may read alike.
    MaskEdit &e = edit(field);
    bool changed = false;
    const QMetaObject::Connection seen =
            QObject::connect(&e, &QLineEdit::textChanged, [&changed] { changed = true; });
    e.setText(text);
    QObject::disconnect(seen);
    return changed;
}

MaskEdit &EntryFieldWidgets::edit(Field field) const
{
    switch (field) {
    case SplitTime:
        return m_splitTime;
    case SplitDistance:
        return m_splitDistance;
    case TotalTime:
        return m_totalTime;
    case TotalDistance:
        break;
    }
    return m_totalDistance;
}
