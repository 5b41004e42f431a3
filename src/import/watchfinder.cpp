#include "import/watchfinder.h"
#include "i18n/stringids.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <pwd.h>
#include <unistd.h>

namespace {

// The folders in `folder`, hidden ones included: a volume's label may start with a dot.
QFileInfoList subfolders(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The folder in `folder` of the name given in any case; empty when there is none.
QString childFolder(const QString &folder, const QString &name)
{
    for (const QFileInfo &entry : subfolders(folder))
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    return QString();
}

QString activityFolderIn(const QString &folder)
{
    const QString garmin = childFolder(folder, QStringLiteral("GARMIN"));
    return garmin.isEmpty() ? QString() : childFolder(garmin, QStringLiteral("Activity"));
}

QString userName()
{
    // The account's own name, as the desktop names its mount folders; USER where there is none.
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

bool isWatchFileName(const QString &name)
{
    for (const char *suffix : {".fit", ".tcx", ".gpx"})
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)
            && name.size() > int(qstrlen(suffix)))
            return true;
    return false;
}

} // namespace

QStringList watchfinder::defaultRoots(const QString &user, const QString &runtimeDir)
{
    QStringList roots;
    if (!user.isEmpty()) {
        roots << QStringLiteral("/media/") + user;
        roots << QStringLiteral("/run/media/") + user;
    }
    roots << QStringLiteral("/mnt");
    if (!runtimeDir.isEmpty())
        roots << QDir(runtimeDir).filePath(QStringLiteral("gvfs"));
    return roots;
}

QStringList watchfinder::roots()
{
    const QString given = qEnvironmentVariable(kRootsVariable);
    if (!given.isEmpty())
        return given.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return defaultRoots(userName(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

QStringList watchfinder::activityFolders(const QStringList &roots)
{
    QStringList found;
    QSet<QString> seen;
    const auto look = [&found, &seen](const QString &folder) {
        const QString activity = activityFolderIn(folder);
        if (activity.isEmpty())
            return;
        // The same folder reached twice (a link, two roots that overlap) is one watch.
        const QString canonical = QFileInfo(activity).canonicalFilePath();
        if (seen.contains(canonical))
            return;
        seen.insert(canonical);
        found << activity;
    };
    for (const QString &root : roots) {
        look(root);
        const bool gvfs = QFileInfo(root).fileName() == QLatin1String("gvfs");
        for (const QFileInfo &volume : subfolders(root)) {
            if (gvfs && !volume.fileName().startsWith(QLatin1String("mtp:")))
                continue;
            look(volume.filePath());
            for (const QFileInfo &storage : subfolders(volume.filePath()))
                look(storage.filePath());
        }
    }
    return found;
}

QStringList watchfinder::activityFiles(const QStringList &folders)
{
    QStringList files;
    for (const QString &folder : folders) {
        // System entries too: a FIFO or a device named like a watch file is listed, and its
        // reading says why it cannot be read, rather than its leaving a gap unexplained.
        const QFileInfoList entries = QDir(folder).entryInfoList(
                QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries)
            if (!entry.isDir() && isWatchFileName(entry.fileName()))
                files << entry.filePath();
    }
    return files;
}

QString watchfinder::noWatchText(const QStringList &roots, const i18n::StringLookup &lookup)
{
    QStringList shown;
    for (const QString &root : roots)
        shown << QDir::toNativeSeparators(root);
    return lookup(ids::IDS_615).arg(shown.join(QStringLiteral(", ")));
}
