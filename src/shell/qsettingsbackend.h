#pragma once

#include "shell/settingsbackend.h"

#include <QSettings>
#include <memory>

// The settings key in the user's own native settings store. A key path
// "\software\<organization>\<application>\<group>" is the organization's application in that
// store and the group in it: on Windows the registry key HKEY_CURRENT_USER\Software\norvexa\split
// \1.0, on Linux the section [1.0] of ~/.config/norvexa/split.conf. The user's own store, since
// a machine-wide one is neither writable nor, with write access asked for, readable by a user
// without administrator rights.
class QSettingsBackend final : public SettingsBackend
{
public:
    QSettingsBackend();
    // Keeps the values in the given INI file instead, the key path as its group; for checks.
    explicit QSettingsBackend(const QString &iniFile);
    ~QSettingsBackend() override;

    // False when the store cannot be written or read (a folder in its place, no access): the
    // caller then keeps its defaults. A file that is not a settings file opens with no values,
    // and the next close writes a proper one in its place.
    bool open(const QString &keyPath) override;
    std::optional<int> readInt(const QString &name) override;
    bool writeInt(const QString &name, int value) override;
    void close() override;

private:
    QString m_iniFile;
    std::unique_ptr<QSettings> m_settings;
    bool m_unreadable = false;
};
