#include "shell/qsettingsbackend.h"

#include "split/fileio.h"
#include "split/usererror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The four values take some sixty bytes; a file far larger is not ours to read into memory.
constexpr qint64 kMaxSettingsFileSize = 64 * 1024;

} // namespace

QSettingsBackend::QSettingsBackend() = default;

QSettingsBackend::QSettingsBackend(const QString &iniFile) : m_iniFile(iniFile) { }

QSettingsBackend::~QSettingsBackend() = default;

QString QSettingsBackend::userFile(const QString &organization, const QString &application)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return QString();
    return QFileInfo(QDir(folder).filePath(organization + QLatin1Char('/') + application
                                           + QStringLiteral(".conf")))
            .absoluteFilePath();
}

bool QSettingsBackend::open(const QString &keyPath)
{
    close();
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString file = m_iniFile;
    if (file.isEmpty()) {
        if (!parts.isEmpty()
            && parts.front().compare(QLatin1String("software"), Qt::CaseInsensitive) == 0)
            parts.removeFirst();
        if (parts.size() < 2)
            return false;
        const QString organization = parts.takeFirst();
        const QString application = parts.takeFirst();
        file = userFile(organization, application);
        if (file.isEmpty())
            return false;
    }

    const fileio::Target target = fileio::targetOf(file);
    if (target.kind == fileio::Target::Other) {
        refuse(file, "is not a regular file");
        return false;
    }
    QByteArray content;
    bool unreadable = false;
    bool readOnly = false;
    if (target.kind == fileio::Target::Regular) {
        // Made read-only, it keeps what it holds, for root too (who could write it anyway).
        const QFileInfo info(target.file);
        readOnly = !info.isWritable()
                || !(info.permissions()
                     & (QFileDevice::WriteOwner | QFileDevice::WriteGroup
                        | QFileDevice::WriteOther));
        // Far too large counts as not a settings file, like any other garbage.
        unreadable = info.size() > kMaxSettingsFileSize;
        if (!unreadable) {
            try {
                content = fileio::readFile(file, kMaxSettingsFileSize);
            } catch (const UserError &) {
                refuse(file, "cannot be read");
                return false;
            }
        }
    }

    auto work = std::make_unique<QTemporaryDir>();
    if (!work->isValid())
        return false;
    const QString copy = work->filePath(QStringLiteral("settings.conf"));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.flush())
        return false;
    out.close();
    m_settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    // A file that is not a settings file gives nothing to read; writing replaces it with one.
    m_unreadable = unreadable || m_settings->status() == QSettings::FormatError;
    m_settings->beginGroup(parts.join(QLatin1Char('/')));
    m_work = std::move(work);
    m_file = file;
    m_readOnly = readOnly;
    m_changed = false;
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
    m_changed = true;
    return true;
}

std::optional<QString> QSettingsBackend::readString(const QString &name)
{
    if (!m_settings || m_unreadable || !m_settings->contains(name))
        return std::nullopt;
    // An INI value with a bare comma reads as a list: that is not a text written here.
    const QVariant value = m_settings->value(name);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool QSettingsBackend::writeString(const QString &name, const QString &value)
{
    if (!m_settings)
        return false;
    m_settings->setValue(name, value);
    m_changed = true;
    return true;
}

bool QSettingsBackend::remove(const QString &name)
{
    if (!m_settings)
        return false;
    if (m_settings->contains(name)) {
        m_settings->remove(name);
        m_changed = true;
    }
    return true;
}

void QSettingsBackend::close()
{
    if (!m_settings)
        return;
    m_settings->endGroup();
    if (m_changed && !m_readOnly) {
        m_settings->sync();
        try {
            if (m_settings->status() == QSettings::AccessError)
                throw UserError(fileio::saveFailedMessage());
            const QByteArray content = fileio::readFile(m_settings->fileName());
            // The first close makes the organization's folder; QSaveFile does not.
            if (fileio::targetOf(m_file).kind == fileio::Target::Missing)
                QDir().mkpath(QFileInfo(m_file).absolutePath());
            // Checked once more: the name may have been given to something else since it was
            // read.
            fileio::writeFile(m_file, content);
        } catch (const UserError &) {
            // Not reported: the close goes on, and loses only this run's choices.
        }
    }
    m_settings.reset();
    m_work.reset();
    m_file.clear();
    m_changed = false;
}

void QSettingsBackend::refuse(const QString &file, const char *why)
{
    if (file == m_refused)
        return;
    m_refused = file;
    qWarning("Settings file %s %s: the defaults are used and nothing is written to it",
             qPrintable(QDir::toNativeSeparators(file)), why);
}
