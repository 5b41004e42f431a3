#include "shell/entryfieldwidgets.h"

#include "shell/maskedit.h"

EntryFieldWidgets::EntryFieldWidgets(MaskEdit &splitTime, MaskEdit &splitDistance,
                                     MaskEdit &totalTime, MaskEdit &totalDistance)
    : m_splitTime(splitTime),
      m_splitDistance(splitDistance),
      m_totalTime(totalTime),
      m_totalDistance(totalDistance)
{
}

QString EntryFieldWidgets::text(Field field) const
{
    return edit(field).text();
}

void EntryFieldWidgets::setText(Field field, const QString &text)
{
    // QLineEdit reports textChanged only for a real change, which is the rule the change
    // handlers follow.
    edit(field).setText(text);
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
