#pragma once

#include "split/entryfields.h"
#include "split/splitrecorder.h"

// The entry fields as plain texts, for code without a window (an import, the fuzzers, tests):
// a total field whose text really changes runs the recorder's derivation at once, as the
// window's change handlers do. Set recorder before the first change of a total field.
class MemoryEntryFields final : public EntryFields
{
public:
    QString texts[4] = {QStringLiteral("00:00:00"), QStringLiteral("0"), QStringLiteral("00:00:00"),
                        QStringLiteral("0")};
    SplitRecorder *recorder = nullptr;
    // How often each field's text really changed: what a derivation wrote, for tests.
    int changes[4] = {};

    QString text(Field field) const override { return texts[field]; }
    void setText(Field field, const QString &text) override
    {
        if (texts[field] == text)
            return;
        texts[field] = text;
        ++changes[field];
        if (!recorder)
            return;
        if (field == TotalTime)
            recorder->totalTimeChanged();
        else if (field == TotalDistance)
            recorder->totalDistanceChanged();
    }
};
