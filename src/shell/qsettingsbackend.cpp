#include "shell/qsettingsbackend.h"

#include <QStringList>

QSettingsBackend::QSettingsBackend() = default;

QSettingsBackend::QSettingsBackend(const QString &iniFile) : m_iniFile(iniFile) { }

QSettingsBackend::~QSettingsBackend() = default;

bool QSettingsBackend::open(const QString &keyPath)
{
    close();
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (m_iniFile.isEmpty()) {
        if (!parts.isEmpty()
            && parts.front().compare(QLatin1String("software"), Qt::CaseInsensitive) == 0)
            parts.removeFirst();
        if (parts.size() < 2)
            return false;
        const QString organization = parts.takeFirst();
        const QString application = parts.takeFirst();
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 organization, application);
        // One place only: no values read from a machine-wide or organization-wide file.
        m_settings->setFallbacksEnabled(false);
    } else {
        m_settings = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
    }
    if (!m_settings->isWritable() || m_settings->status() == QSettings::AccessError) {
        m_settings.reset();
        return false;
    }
    // A file that is not a settings file gives nothing to read; writing replaces it with one.
    m_unreadable = m_settings->status() == QSettings::FormatError;
    m_settings->beginGroup(parts.join(QLatin1Char('/')));
    return true;
}

std::optional<int> QSettingsBackend::readInt(const QString &name)
{
    if (!m_settings || m_unreadable || !m_settings->contains(name))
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
