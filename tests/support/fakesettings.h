#pragma once

#include "shell/settingsbackend.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

// Settings kept in memory. A value may be set to a non-integer QVariant to play a malformed one;
// openFails plays a key that may not be opened. Every call is noted in log.
class FakeSettings final : public SettingsBackend
{
public:
    bool open(const QString &keyPath) override;
    std::optional<int> readInt(const QString &name) override;
    bool writeInt(const QString &name, int value) override;
    void close() override;

    bool openFails = false;
    bool isOpen = false;
    QString openedPath;
    QMap<QString, QVariant> values;
    QStringList log;
};
