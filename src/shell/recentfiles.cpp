/*
 * Keeps a short list of file paths in a settings key and shows it as a menu. A change reads the
 * stored list, alters it in memory and writes the slots back; nothing is cached between calls.
 * Reading and storing each open and close the key themselves, so the read is over before the write
 * opens it.
 */
#include "shell/recentfiles.h"

#include "shell/settingsbackend.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QString valueName(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

QString absolute(const QString &path)
{
    // Resolves "." and ".." in the text alone, without following links: "/a/b/../c" becomes
    // "/a/c", and the two spellings then compare equal.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool samePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

bool listed(const QStringList &files, const QString &path)
{
    for (const QString &file : files)
        if (samePath(file, path))
            return true;
    return false;
}

} // namespace

RecentFiles::RecentFiles(SettingsBackend &backend) : m_backend(backend) { }

QString RecentFiles::keyPath()
{
    return QStringLiteral("\\software\\norvexa\\split\\RecentFiles");
}

QStringList RecentFiles::files() const
{
    QStringList files;
    if (!m_backend.open(keyPath()))
        return files;
    for (int i = 0; i < kMaxFiles; ++i) {
        const std::optional<QString> file = m_backend.readString(valueName(i));
        if (file && !file->isEmpty() && !listed(files, *file))
            files.append(*file);
    }
    m_backend.close();
    return files;
}

void RecentFiles::add(const QString &path)
{
    const QString file = absolute(path);
    QStringList updated{file};
    // With five stored, a new path pushes the last one off, while adding the third again moves it
    // to the front and keeps all five.
    for (const QString &old : files())
        if (!samePath(old, file) && updated.size() < kMaxFiles)
            updated.append(old);
    store(updated);
}

void RecentFiles::remove(const QString &path)
{
    QStringList updated = files();
    updated.removeIf([&path](const QString &file) { return samePath(file, path); });
    store(updated);
}

void RecentFiles::store(const QStringList &files)
{
    if (!m_backend.open(keyPath()))
        return;
    // Goes over the unused slots too, or a shortened list would leave old entries behind: with two
    // files, File3 to File5 are removed.
    for (int i = 0; i < kMaxFiles; ++i) {
        const bool written = i < files.size() ? m_backend.writeString(valueName(i), files.at(i))
                                              : m_backend.remove(valueName(i));
        if (!written)
            break;
    }
    m_backend.close();
}

QString RecentFiles::caption(int index, const QStringList &files)
{
    const QFileInfo info(files.at(index));
    QString name = info.fileName();
    int sharing = 0;
    // The entry counts itself, so a shared name starts at 2.
    for (const QString &other : files)
        if (QFileInfo(other).fileName() == info.fileName())
            ++sharing;
    if (sharing > 1)
        name += QStringLiteral("  (%1)").arg(QDir::toNativeSeparators(info.path()));
    // Done after the folder is appended, to cover an '&' in it, and before the accelerator's own
    // '&', which must stay single.
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The name goes in last, so a "%2" within it is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

void RecentFiles::fillMenu(QMenu &menu, const std::function<void(const QString &)> &open) const
{
    menu.clear();
    // The whole path as a tool tip: as a status tip it would hide the summary in the status bar.
    menu.setToolTipsVisible(true);
    const QStringList list = files();
    for (int i = 0; i < list.size(); ++i) {
        const QString file = list.at(i);
        QAction *item = menu.addAction(caption(i, list));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        item->setToolTip(QDir::toNativeSeparators(file));
        QObject::connect(item, &QAction::triggered, &menu, [open, file] { open(file); });
    }
    menu.menuAction()->setEnabled(!list.isEmpty());
}
