#pragma once

#include <QString>

// The four entry fields of the entry panel, as the split recorder sees them: texts to read and
// write, nothing more. The window's masked edits are one implementation, plain strings
// (MemoryEntryFields) another. Writing a text runs nothing; whoever writes a total and wants the
// split beside it to follow derives it (SplitRecorder does so for its own writes).
class EntryFields
{
public:
    enum Field {
        SplitTime,
        SplitDistance,
        TotalTime,
        TotalDistance,
    };

    virtual ~EntryFields() = default;
    virtual QString text(Field field) const = 0;
    // True when the field's text really changed. A field may show a text otherwise than it was
    // given (a masked field puts in its blanks), so read it back rather than assume it.
    virtual bool setText(Field field, const QString &text) = 0;
};
