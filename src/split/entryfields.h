#pragma once

#include <QString>

// The four entry fields of the entry panel, as the split recorder sees them. The window's masked
// edits are one implementation, a plain struct in the tests another. setText must behave like a
// text field: when the text really changes, the field's change handler runs at once (for the
// total fields that is SplitRecorder::totalTimeChanged / totalDistanceChanged); setting the text
// a field already holds runs nothing.
class EntryFields
{
public:
    enum Field {
        SplitTime,     // MaskEdit1
        SplitDistance, // MaskEdit3
        TotalTime,     // MaskEdit2
        TotalDistance, // MaskEdit4
    };

    virtual ~EntryFields() = default;
    virtual QString text(Field field) const = 0;
    virtual void setText(Field field, const QString &text) = 0;
};
