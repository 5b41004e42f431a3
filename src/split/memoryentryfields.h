#pragma once

#include "split/entryfields.h"

// The entry fields as plain texts, for code without a window (the fuzzers, benchmarks, tests).
class MemoryEntryFields final : public EntryFields
{
public:
    QString texts[4] = {QStringLiteral("00:00:00"), QStringLiteral("0"), QStringLiteral("00:00:00"),
                        QStringLiteral("0")};
    // How often each field's text really changed: what a derivation wrote, for tests.
    int changes[4] = {};

    QString text(Field field) const override { return texts[field]; }
    bool setText(Field field, const QString &text) override
    {
        if (texts[field] == text)
            return false;
        texts[field] = text;
        ++changes[field];
        return true;
    }
};
