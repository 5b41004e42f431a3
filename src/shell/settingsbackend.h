#pragma once

#include <QString>
#include <optional>

// Where the few things that survive between runs are kept: keys holding named values, one key
// open at a time (the four choices as 32-bit integers in one, the recent files as texts in
// another). The window never sees how or where; tests keep them in memory.
//
// An open key is a session: what it reads is the store as it is when the key is opened, and
// what it writes is kept at the close, merged into the store as it is then, touching only the
// values written or removed. Several copies of the program share one store this way: each
// changes what it changed and leaves the rest to the others.
class SettingsBackend
{
public:
    // The longest text a value may hold: a text longer than this is refused, so that what is
    // written can always be read back.
    static constexpr int kMaxTextLength = 4096;

    virtual ~SettingsBackend() = default;

    // Opens (creating if need be) the key for reading and writing; false when that is refused.
    virtual bool open(const QString &keyPath) = 0;
    // nullopt when the value is missing or is not an integer.
    virtual std::optional<int> readInt(const QString &name) = 0;
    // false when the value could not be written. Writing the value this copy last read or
    // wrote (or noted with noteDefault) is no change, and leaves what another copy stored
    // since.
    virtual bool writeInt(const QString &name, int value) = 0;
    // nullopt when the value is missing or is not a text.
    virtual std::optional<QString> readString(const QString &name) = 0;
    // false when the value could not be written, or is longer than kMaxTextLength.
    virtual bool writeString(const QString &name, const QString &value) = 0;
    // Removes the value, if there is one; false when that was refused.
    virtual bool remove(const QString &name) = 0;
    // Notes that this copy holds `value` for `name` where the store holds nothing of that name
    // (a default kept): a later write of the same value is then no change. A name the store
    // does hold, readable or not, is not affected.
    virtual void noteDefault(const QString &name, int value) = 0;
    virtual void close() = 0;
};
