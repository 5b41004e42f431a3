/*
 * Keeps the chosen runs folder in the settings store, opening and closing the key around each
 * access so that no open key outlives a call.
 */
#include "shell/runsfolder.h"

#include "shell/settingsbackend.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kValue = QStringLiteral("Folder");

} // namespace

RunsFolder::RunsFolder(SettingsBackend &backend) : m_backend(backend) { }

QString RunsFolder::keyPath()
{
    return QStringLiteral("\\software\\norvexa\\split\\Library");
}

QString RunsFolder::folder() const
{
    if (!m_backend.open(keyPath()))
        return QString();
    const std::optional<QString> folder = m_backend.readString(kValue);
    m_backend.close();
    return folder.value_or(QString());
}

bool RunsFolder::setFolder(const QString &folder)
{
    if (!m_backend.open(keyPath()))
        return false;
    // A relative path is resolved against the current directory and "." and ".." are taken out, so
    // "/a/b/../c" is stored as "/a/c".
    const bool written = folder.isEmpty()
            ? m_backend.remove(kValue)
            : m_backend.writeString(kValue, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    m_backend.close();
    return written;
}
