/*
 * Stores a short list of file paths in the settings store and shows it as menu items. add and
 * remove only describe an edit; change opens the key, reads the list, applies the edit, writes the
 * slots back and closes the key. files does the reading half in a session of its own, and fillMenu
 * builds on it. read works on a key that is already open, and every successful open must be
 * matched by a close.
 */
#include "shell/recentfiles.h"

#include "shell/settingsbackend.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

QString valueName(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

QString absolute(const QString &path)
{
    // Gives one spelling per path, so that comparing texts finds repeats: in the folder /home/u,
    // "runs/../a.txt" becomes "/home/u/a.txt". Symbolic links are not resolved.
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

QStringList RecentFiles::read() const
{
    QStringList files;
    // A bad slot is skipped rather than ending the loop, so gaps close up: slots holding a,
    // nothing, a, b give the list a, b. Of repeated entries the first, and so the newest, stays.
    for (int i = 0; i < kMaxFiles; ++i) {
        const std::optional<QString> file = m_backend.readString(valueName(i));
        if (file && !file->isEmpty() && takes(*file) && !listed(files, *file))
            files.append(*file);
    }
    return files;
}

QStringList RecentFiles::files() const
{
    if (!m_backend.open(keyPath()))
        return {};
    const QStringList files = read();
    m_backend.close();
    return files;
}

bool RecentFiles::takes(const QString &file)
{
    // The two limits count different things: UTF-16 units for the store, encoded bytes for the
    // file system. In UTF-8, 3000 letters "é" are 6000 bytes and fail the second.
    return file.size() <= SettingsBackend::kMaxTextLength
            && QFile::encodeName(file).size() <= kMaxPathBytes;
}

void RecentFiles::add(const QString &path)
{
    const QString file = absolute(path);
    // A name no file can have is no help on the list.
    if (!takes(file))
        return;
    change([&file](QStringList &files) {
        // The old entry goes before the new one is put in front, so adding c to a, b, c gives c,
        // a, b and pushes nothing off the end.
        files.removeIf([&file](const QString &old) { return samePath(old, file); });
        files.prepend(file);
        while (files.size() > kMaxFiles)
            files.removeLast();
    });
}

void RecentFiles::remove(const QString &path)
{
    change([&path](QStringList &files) {
        // The path is compared as it stands, without absolute(), so it must have the form that
        // files() returns.
        files.removeIf([&path](const QString &file) { return samePath(file, path); });
    });
}

void RecentFiles::change(const std::function<void(QStringList &)> &edit)
{
    // Read and written in one session: another copy's change waits for this one and then
    // works on its result, so no entry is lost between two copies.
    if (!m_backend.open(keyPath()))
        return;
    // read() and not files(), which would open and close the key in the middle of this session.
    QStringList files = read();
    edit(files);
    // Goes through all the slots and not just the entries: when three files become two, File3 has
    // to be removed or it would come back at the next read.
    for (int i = 0; i < kMaxFiles; ++i) {
        const bool written = i < files.size() ? m_backend.writeString(valueName(i), files.at(i))
                                              : m_backend.remove(valueName(i));
        // Stops at the first refusal, leaving the later slots as they were; the key is still
        // closed below.
        if (!written)
            break;
    }
    m_backend.close();
}

QString RecentFiles::caption(int index, const QStringList &files)
{
    const QFileInfo info(files.at(index));
    QString name = info.fileName();
    // The entry counts itself, so only a count above 1 means that another file shares its name.
    int sharing = 0;
    for (const QString &other : files)
        if (QFileInfo(other).fileName() == info.fileName())
            ++sharing;
    if (sharing > 1)
        name += QStringLiteral("  (%1)").arg(QDir::toNativeSeparators(info.path()));
    // Done after the folder is added, so an '&' there is doubled as well, and before the
    // accelerator's own '&' goes in: "A&B.txt" at index 0 becomes "&1 A&&B.txt".
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The name is filled in last, so a "%1" or "%2" within a file name is not taken for a
    // placeholder.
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
        // Both are captured by value, since the local list is gone by the time the item is chosen.
        QObject::connect(item, &QAction::triggered, &menu, [open, file] { open(file); });
    }
    menu.menuAction()->setEnabled(!list.isEmpty());
}
