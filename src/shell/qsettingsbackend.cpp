#include "qsettingsbackend.h"

#include <QStringList>

QSettingsBackend::QSettingsBackend() = default;

QSettingsBackend::QSettingsBackend(const QString &iniFile) : m_iniFile(iniFile) {}

QSettingsBackend::~QSettingsBackend() = default;

bool QSettingsBackend::open(const QString &keyPath)
{
    close();
    if (m_iniFile.isEmpty()) {
        m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 QStringLiteral("norvexa"),
                                                 QStringLiteral("stridemark"));
    } else {
        m_settings = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
    }
    if (!m_settings->isWritable() || m_settings->status() != QSettings::NoError) {
        m_settings.reset();
        return false;
    }
    // A registry-style path with backslashes becomes a group path.
    QString group = keyPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = group.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    m_settings->beginGroup(parts.join(QLatin1Char('/')));
    return true;
}

std::optional<int> QSettingsBackend::readInt(const QString &name)
{
    if (!m_settings || !m_settings->contains(name))
        return std::nullopt;
    bool ok = false;
    const int value = m_settings->value(name).toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool QSettingsBackend::writeInt(const QString &name, int value)
{
    if (!m_settings)
        return false;
    m_settings->setValue(name, value);
    return true;
}

void QSettingsBackend::close()
{
    if (!m_settings)
        return;
    m_settings->endGroup();
    m_settings->sync();
    m_settings.reset();
}
