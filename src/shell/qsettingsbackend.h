#pragma once

#include "settingsbackend.h"

#include <QSettings>
#include <memory>

// The settings key as a group of the user's own settings file (an INI file under the user's
// configuration folder): no machine-wide store is writable for an ordinary user here.
class QSettingsBackend final : public SettingsBackend
{
public:
    QSettingsBackend();
    // Keeps the values in the given file instead; for tools and checks.
    explicit QSettingsBackend(const QString &iniFile);
    ~QSettingsBackend() override;

    bool open(const QString &keyPath) override;
    std::optional<int> readInt(const QString &name) override;
    bool writeInt(const QString &name, int value) override;
    void close() override;

private:
    QString m_iniFile;
    std::unique_ptr<QSettings> m_settings;
};
