#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class SettingsBackend;

// The split files opened or saved last, newest first, kept in a settings key of their own
// ("\software\norvexa\split\RecentFiles", texts "File1" to "File5"), so the four stored
// choices stay as they are. The list is read from the store each time it is asked for, and each
// change reads and writes it in one session of the store: two copies of the program running
// share one list, and neither loses what the other put on it.
class RecentFiles final
{
public:
    static constexpr int kMaxFiles = 5;
    // The longest name the system opens (PATH_MAX less its ending NUL), in its own encoding.
    static constexpr int kMaxPathBytes = 4095;

    explicit RecentFiles(SettingsBackend &backend);

    static QString keyPath();

    // The list as the store holds it: absolute paths, newest first, at most kMaxFiles; empty
    // when the key cannot be opened. Empty, repeated and overlong entries are passed over.
    QStringList files() const;
    // Puts `path` (made absolute) first, drops an older entry for it and every entry beyond the
    // fifth, and stores the list; a path longer than kMaxPathBytes is not put on it. A store
    // that refuses is not reported: the list is a help, not a record.
    void add(const QString &path);
    // Takes `path` off the list.
    void remove(const QString &path);

    // Refills `menu` with one item per file, "&1 name" to "&5 name", each opening its file
    // through `open`; the menu is greyed when there is none.
    void fillMenu(QMenu &menu, const std::function<void(const QString &)> &open) const;

    // The caption of entry `index` (from 0) of `files`: its accelerator digit and the file's
    // name, followed by its folder when another entry has the same name. '&' shows as itself.
    static QString caption(int index, const QStringList &files);

private:
    // The entries of the open key.
    QStringList read() const;
    // Whether an entry may be on the list: a name the system could open, a text the store
    // keeps.
    static bool takes(const QString &file);
    // Reads the list, edits it and stores it, in one session.
    void change(const std::function<void(QStringList &)> &edit);

    SettingsBackend &m_backend;
};
