#pragma once

#include <QString>
#include <optional>

// Where the few things that survive between runs are kept: keys holding named values, one key
// open at a time (the four choices as 32-bit integers in one, the recent files as texts in
// another). The window never sees how or where; tests keep them in memory.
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
    // nullopt when the value is missing or is not a text.
    virtual std::optional<QString> readString(const QString &name) = 0;
    // false when the value could not be written.
    virtual bool writeString(const QString &name, const QString &value) = 0;
    // Removes the value, if there is one; false when that was refused.
    virtual bool remove(const QString &name) = 0;
    virtual void close() = 0;
};
