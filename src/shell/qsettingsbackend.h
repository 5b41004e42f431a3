#pragma once

#include "shell/settingsbackend.h"

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// The settings key in the user's own settings file. A key path
// "\software\<organization>\<application>\<group>" is the organization's application in the
// user's configuration folder and the group in it: the section [1.0] of
// ~/.config/norvexa/split.conf (XDG_CONFIG_HOME in place of ~/.config when set), the file
// QSettings keeps for that organization and application. The user's own file, since a
// machine-wide one is neither writable nor, with write access asked for, readable by a user
// without administrator rights.
//
// QSettings never opens that file itself: its constructor reads it at once, and open(2) on a
// FIFO waits for a writer for ever, while its writing replaces whatever is there, a device node
// included. The file is looked at first (without following links), read only when it is a
// regular file (or a link to one), into a private copy that QSettings reads and writes, and the
// copy is written back through fileio::writeFile. Anything else in its place leaves the
// defaults, is never written, and is reported in one line on stderr.
class QSettingsBackend final : public SettingsBackend
{
public:
    QSettingsBackend();
    // Keeps the values in the given INI file instead, the key path as its group; for checks.
    explicit QSettingsBackend(const QString &iniFile);
    ~QSettingsBackend() override;

    // The user's settings file of an organization's application, as QSettings names it; empty
    // when there is no configuration folder.
    static QString userFile(const QString &organization, const QString &application);

    // False when the file cannot be read (no access, or not a regular file): the caller then
    // keeps its defaults and nothing is written. A file that is not a settings file opens with no
    // values, and the next close writes a proper one in its place. A read-only file (by its mode
    // or its disk) is read, and the close writes nothing to it.
    bool open(const QString &keyPath) override;
    std::optional<int> readInt(const QString &name) override;
    bool writeInt(const QString &name, int value) override;
    std::optional<QString> readString(const QString &name) override;
    bool writeString(const QString &name, const QString &value) override;
    bool remove(const QString &name) override;
    void close() override;

private:
    // One line on stderr, once for each file this store turned down.
    void refuse(const QString &file, const char *why);

    QString m_iniFile;
    // The settings file of the open key, and the copy QSettings works on.
    QString m_file;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<QSettings> m_settings;
    bool m_unreadable = false;
    bool m_readOnly = false;
    bool m_changed = false;
    QString m_refused;
};
