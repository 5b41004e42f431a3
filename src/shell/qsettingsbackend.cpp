#include "shell/qsettingsbackend.h"

#include "split/fileio.h"
#include "split/usererror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <sys/stat.h>

namespace {

// Sessions take milliseconds; a copy that holds the lock longer is stuck or gone, and the
// session goes on without it rather than hold up the window.
constexpr int kLockWaitMs = 2000;
constexpr int kStaleLockMs = 10000;
constexpr int kLockRetryMs = 2;
// A lock file holds a process id, a host and a program name.
constexpr qint64 kMaxLockFileSize = 4096;

} // namespace

QSettingsBackend::QSettingsBackend() = default;

QSettingsBackend::QSettingsBackend(const QString &iniFile) : m_iniFile(iniFile) { }

QSettingsBackend::~QSettingsBackend()
{
    close();
}

QString QSettingsBackend::userFile(const QString &organization, const QString &application)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return QString();
    return QFileInfo(QDir(folder).filePath(organization + QLatin1Char('/') + application
                                           + QStringLiteral(".conf")))
            .absoluteFilePath();
}

std::unique_ptr<QSettings> QSettingsBackend::parse(const QByteArray &content)
{
    if (!m_work) {
        m_work = std::make_unique<QTemporaryDir>();
        if (!m_work->isValid()) {
            m_work.reset();
            return nullptr;
        }
    }
    // A name never used before: QSettings keeps what it read of a file by name, size and a time
    // to the millisecond, and would take a copy rewritten at once for the one before.
    const QString copy = m_work->filePath(QStringLiteral("settings-%1.conf").arg(++m_copies));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.flush())
        return nullptr;
    out.close();
    // Lines that are not settings are passed over; what can be read of the file is kept.
    return std::make_unique<QSettings>(copy, QSettings::IniFormat);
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

    if (fileio::targetOf(file).kind == fileio::Target::Other) {
        refuse(file, "is not a regular file");
        return false;
    }
    m_file = file;
    lock();
    // Looked at once more under the lock: another copy may have written it meanwhile.
    const fileio::Target target = fileio::targetOf(file);
    QByteArray content;
    bool unreadable = false;
    bool readOnly = false;
    if (target.kind == fileio::Target::Other) {
        refuse(file, "is not a regular file");
        close();
        return false;
    }
    if (target.kind == fileio::Target::Regular) {
        // Made read-only, it keeps what it holds, for root too (who could write it anyway).
        const QFileInfo info(target.file);
        readOnly = !info.isWritable()
                || !(info.permissions()
                     & (QFileDevice::WriteOwner | QFileDevice::WriteGroup
                        | QFileDevice::WriteOther));
        // Far too large counts as not a settings file, like any other garbage.
        unreadable = info.size() > kMaxFileSize;
        if (!unreadable) {
            try {
                content = fileio::readFile(file, kMaxFileSize);
            } catch (const UserError &) {
                refuse(file, "cannot be read");
                close();
                return false;
            }
        }
    }
    m_settings = parse(content);
    if (!m_settings) {
        close();
        return false;
    }
    m_unreadable = unreadable;
    m_group = parts.join(QLatin1Char('/'));
    m_settings->beginGroup(m_group);
    m_readOnly = readOnly;
    m_changes.clear();
    return true;
}

void QSettingsBackend::lock()
{
    const QString name = m_file + QStringLiteral(".lock");
    // QLockFile reads a lock it finds to see whether it is stale: a FIFO there would hold up
    // the start for ever, a device never end.
    struct stat st = {};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0
        && (!S_ISREG(st.st_mode) || st.st_size > kMaxLockFileSize)) {
        if (name != m_refusedLock) {
            m_refusedLock = name;
            qWarning("Settings lock %s is not a lock file: the settings are read and written "
                     "without it",
                     qPrintable(QDir::toNativeSeparators(name)));
        }
        return;
    }
    // The folder is made now, so that even the first session of a first start holds the lock.
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
        return;
    m_lock = std::make_unique<QLockFile>(name);
    m_lock->setStaleLockTime(kStaleLockMs);
    // Tried every few milliseconds: QLockFile's own wait sleeps 100 ms and more between tries,
    // where another copy holds the lock for a millisecond or two.
    QElapsedTimer waited;
    waited.start();
    while (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError || waited.elapsed() >= kLockWaitMs) {
            m_lock.reset();
            return;
        }
        QThread::msleep(kLockRetryMs);
    }
}

QHash<QString, QVariant> &QSettingsBackend::known()
{
    return m_known[m_file + QLatin1Char('\n') + m_group];
}

std::optional<int> QSettingsBackend::readInt(const QString &name)
{
    if (!m_settings || m_unreadable || !m_settings->contains(name))
        return std::nullopt;
    bool ok = false;
    const int value = m_settings->value(name).toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    known().insert(name, value);
    return value;
}

void QSettingsBackend::set(const QString &name, const QVariant &value)
{
    m_settings->setValue(name, value);
    // The value this copy holds already is no change of its own: it fills in a file that holds
    // nothing of that name, and leaves what another copy stored there.
    const auto it = known().constFind(name);
    m_changes.insert(name, {value, it != known().constEnd() && *it == value});
}

bool QSettingsBackend::writeInt(const QString &name, int value)
{
    if (!m_settings)
        return false;
    set(name, value);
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
    known().insert(name, value);
    return value.toString();
}

bool QSettingsBackend::writeString(const QString &name, const QString &value)
{
    if (!m_settings || value.size() > kMaxTextLength)
        return false;
    set(name, value);
    return true;
}

bool QSettingsBackend::remove(const QString &name)
{
    if (!m_settings)
        return false;
    if (m_settings->contains(name)) {
        m_settings->remove(name);
        m_changes.insert(name, {std::nullopt, false});
    }
    return true;
}

void QSettingsBackend::noteDefault(const QString &name, int value)
{
    if (m_settings && !m_settings->contains(name))
        known().insert(name, value);
}

void QSettingsBackend::store()
{
    // The file as it is now: under the lock the one read at the open, without it perhaps
    // written by another copy since.
    const fileio::Target target = fileio::targetOf(m_file);
    if (target.kind == fileio::Target::Other)
        return;
    QByteArray content;
    bool unreadable = false;
    if (target.kind == fileio::Target::Regular) {
        if (QFileInfo(target.file).size() > kMaxFileSize)
            unreadable = true;
        else
            content = fileio::readFile(m_file, kMaxFileSize);
    }
    const std::unique_ptr<QSettings> merged = parse(unreadable ? QByteArray() : content);
    if (!merged)
        return;
    merged->beginGroup(m_group);
    bool changed = false;
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
        const Change &change = it.value();
        if (change.unchanged && merged->contains(it.key()))
            continue;
        if (change.value)
            merged->setValue(it.key(), *change.value);
        else
            merged->remove(it.key());
        changed = true;
    }
    merged->endGroup();
    const QString copy = merged->fileName();
    // A format error is the file's as read: the copy written holds only what could be read.
    merged->sync();
    const bool written = changed && merged->status() != QSettings::AccessError;
    content = written ? fileio::readFile(copy, kMaxFileSize + 1) : QByteArray();
    QFile::remove(copy);
    if (!written)
        return;
    // What would not be read back is not written: the file stays as it is.
    if (content.size() > kMaxFileSize)
        return;
    // The first close makes the organization's folder (where no lock could make it).
    if (target.kind == fileio::Target::Missing)
        QDir().mkpath(QFileInfo(m_file).absolutePath());
    // Checked once more: the name may have been given to something else since it was read.
    fileio::writeFile(m_file, content);
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
        if (it.value().value)
            known().insert(it.key(), *it.value().value);
        else
            known().remove(it.key());
    }
}

void QSettingsBackend::close()
{
    if (m_settings) {
        m_settings->endGroup();
        if (!m_changes.isEmpty() && !m_readOnly) {
            try {
                store();
            } catch (const UserError &) {
                // Not reported: the close goes on, and loses only this session's changes.
            }
        }
        const QString copy = m_settings->fileName();
        m_settings.reset();
        QFile::remove(copy);
    }
    m_lock.reset();
    m_file.clear();
    m_group.clear();
    m_changes.clear();
}

void QSettingsBackend::refuse(const QString &file, const char *why)
{
    if (file == m_refused)
        return;
    m_refused = file;
    qWarning("Settings file %s %s: the defaults are used and nothing is written to it",
             qPrintable(QDir::toNativeSeparators(file)), why);
}
