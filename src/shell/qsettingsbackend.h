#pragma once

#include "shell/settingsbackend.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class QLockFile;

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
// regular file (or a link to one), into a private copy that QSettings reads. Anything else in
// its place leaves the defaults, is never written, and is reported in one line on stderr.
//
// Two copies of the program share the file. From open to close a session holds a lock beside
// it (split.conf.lock, a QLockFile), so no other copy writes in between; the close reads the
// file again, puts in only the values this session changed, and writes the result through
// fileio::writeFile. Where no lock can be had (a folder that may not be written, a lock held
// too long) the session goes on without one, and the merge at the close still keeps what other
// copies wrote before it.
class QSettingsBackend final : public SettingsBackend
{
public:
    // The largest settings file read. What this program writes stays below it: the four values,
    // and five texts of at most kMaxTextLength characters, each written in at most four bytes
    // ("\x1f") and a few more, take some 82 KB.
    static constexpr qint64 kMaxFileSize = 128 * 1024;

    QSettingsBackend();
    // Keeps the values in the given INI file instead, the key path as its group; for checks.
    explicit QSettingsBackend(const QString &iniFile);
    ~QSettingsBackend() override;

    // The user's settings file of an organization's application, as QSettings names it; empty
    // when there is no configuration folder.
    static QString userFile(const QString &organization, const QString &application);

    // False when the file cannot be read (no access, or not a regular file): the caller then
    // keeps its defaults and nothing is written. Of a file that is not a settings file, or only
    // in part, what can be read is read, and the next close writes a proper one in its place;
    // one larger than kMaxFileSize is not read at all. A read-only file (by its mode or its disk)
    // is read, and the close writes nothing to it.
    bool open(const QString &keyPath) override;
    std::optional<int> readInt(const QString &name) override;
    bool writeInt(const QString &name, int value) override;
    std::optional<QString> readString(const QString &name) override;
    bool writeString(const QString &name, const QString &value) override;
    bool remove(const QString &name) override;
    void noteDefault(const QString &name, int value) override;
    // Stores the session's changes, merged into the file as it is now; a merged file that would
    // be larger than kMaxFileSize is not written. Not reported when it fails: the close goes on,
    // and loses only this session's changes.
    void close() override;

private:
    // One line on stderr, once for each file this store turned down.
    void refuse(const QString &file, const char *why);
    // Takes the lock beside the file, when there may be one; without it the session goes on.
    void lock();
    // The settings `content` holds, through a private copy of it; nullptr when no copy could
    // be made.
    std::unique_ptr<QSettings> parse(const QByteArray &content);
    // Writes the session's changes into the file as it is now.
    void store();
    // Writes a value in the session, a change when this copy held another.
    void set(const QString &name, const QVariant &value);
    // What this copy last read, wrote or noted for each value of the open key.
    QHash<QString, QVariant> &known();

    QString m_iniFile;
    // The settings file of the open key, and the group in it.
    QString m_file;
    QString m_group;
    // The file as read at the open, with this session's changes.
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QLockFile> m_lock;
    // The private copies QSettings reads, one a session.
    std::unique_ptr<QTemporaryDir> m_work;
    int m_copies = 0;
    bool m_unreadable = false;
    bool m_readOnly = false;
    // What this session wrote (a value) or removed (nullopt). A value this copy held already
    // is no change of its own and goes only where the file holds nothing of that name.
    struct Change
    {
        std::optional<QVariant> value;
        bool unchanged = false;
    };
    QMap<QString, Change> m_changes;
    // By file and group.
    QHash<QString, QHash<QString, QVariant>> m_known;
    QString m_refused;
    QString m_refusedLock;
};
