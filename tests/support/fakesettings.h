#pragma once

#include "shell/settingsbackend.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

// Settings kept in memory, key by key. A value may be set to a QVariant of another type to play
// a malformed one; openFails plays a key that may not be opened. Every call is noted in log.
// Every write is stored as it comes: one copy of the program, with nothing to merge.
class FakeSettings final : public SettingsBackend
{
public:
    bool open(const QString &keyPath) override;
    std::optional<int> readInt(const QString &name) override;
    bool writeInt(const QString &name, int value) override;
    std::optional<QString> readString(const QString &name) override;
    bool writeString(const QString &name, const QString &value) override;
    bool remove(const QString &name) override;
    void noteDefault(const QString &name, int value) override;
    void close() override;

    bool openFails = false;
    bool isOpen = false;
    QString openedPath;
    // The values of each key, by its path.
    QMap<QString, QMap<QString, QVariant>> keys;
    QStringList log;

private:
    std::optional<QVariant> value(const QString &name, QMetaType::Type type) const;
};
