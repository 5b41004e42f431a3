#pragma once

#include <QString>
#include <optional>

// Where the few choices that survive between runs are kept: one key holding named 32-bit
// integers. The window never sees how or where; tests keep them in memory.
class SettingsBackend
{
public:
    virtual ~SettingsBackend() = default;

    // Opens (creating if need be) the key for reading and writing; false when that is refused.
    virtual bool open(const QString &keyPath) = 0;
    // nullopt when the value is missing or is not an integer.
    virtual std::optional<int> readInt(const QString &name) = 0;
    // false when the value could not be written.
    virtual bool writeInt(const QString &name, int value) = 0;
    virtual void close() = 0;
};
