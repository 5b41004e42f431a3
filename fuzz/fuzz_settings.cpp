// The settings file from anywhere, read as a start reads it, and written back as a close writes
// it: the four choices with one of them changed, and a recent list with a text made of the
// input's own bytes put first. Nothing may crash, hang or trip a sanitizer. What this copy wrote
// must read back as written, what it left alone must read as it did, and the file it wrote must
// stay below what it reads; a merge that would not has to leave the file as it was.
#include "settingsread.h"
#include "shell/qsettingsbackend.h"
#include "shell/settingsstore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// RecentFiles' key (a widget class, not linked here) and the first of its values.
const QString kRecentKey = QStringLiteral("\\software\\norvexa\\split\\RecentFiles");
constexpr int kRecentFiles = 5;

[[noreturn]] void fail(const char *what, const QByteArray &content)
{
    std::fprintf(stderr, "settings file: %s\n  %s\n", what, content.toHex(' ').constData());
    std::abort();
}

QString recentName(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QString> readRecent(SettingsBackend &store, int i)
{
    if (!store.open(kRecentKey))
        return std::nullopt;
    const std::optional<QString> text = store.readString(recentName(i));
    store.close();
    return text;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

// What QSettings made of the file, as coverage for the fuzzer to steer by: its parser is Qt's,
// built without the fuzzer's counters, and every file would look alike to it otherwise. Each
// key gives a feature of its depth, its length, its value's type, length and first character.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t g_features[1 << 14];

void feature(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0)
{
    const std::uint32_t hash = (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u) ^ (c * 0xC2B2AE3Du);
    std::uint8_t &counter = g_features[hash % sizeof g_features];
    if (counter < 255)
        ++counter;
}

std::uint32_t bucket(qsizetype n)
{
    std::uint32_t b = 0;
    while (n > 0 && b < 16) {
        n >>= 1;
        ++b;
    }
    return b;
}

void feel(const QString &folder, const QByteArray &content)
{
    static int n = 0;
    const QString name = QDir(folder).filePath(QStringLiteral("input-%1.conf").arg(++n));
    {
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return;
    }
    {
        QSettings read(name, QSettings::IniFormat);
        const QStringList keys = read.allKeys();
        feature(1, bucket(keys.size()), read.status());
        for (const QString &key : keys) {
            const QVariant value = read.value(key);
            const QString text = value.toString();
            feature(2, std::uint32_t(key.count(u'/')), bucket(key.size()));
            feature(3, std::uint32_t(value.typeId()), bucket(text.size()));
            feature(4, text.isEmpty() ? 0 : text.at(0).unicode() & 0xFF,
                    key.endsWith(QLatin1String("Language")) || key.contains(QLatin1String("File")));
        }
    }
    QFile::remove(name);
}

struct Place
{
    Place()
    {
        // A disk in memory where there is one: every write of the store reaches the disk.
        if (QDir(QStringLiteral("/dev/shm")).exists())
            qputenv("TMPDIR", "/dev/shm");
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            std::abort();
        file = dir->filePath(QStringLiteral("split.conf"));
    }
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Place place;
    qInstallMessageHandler(quiet);
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    feel(place.dir->path(), content);
    {
        QFile out(place.file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(content) != content.size())
            std::abort();
    }

    // A start: the four choices.
    QSettingsBackend store(place.file);
    const ReadSettings before = readSettings(store);
    feature(5, before.language.value_or(0) + 4 * before.distUnit.value_or(4),
            before.hastUnit.value_or(4) + 8 * before.view3D.value_or(2));

    // A text of the input's own bytes, as a file name may hold them (control characters,
    // quotes, commas, '@' and '%' included), and the first recent file as it was.
    const QString text = QString::fromLatin1(content.left(SettingsBackend::kMaxTextLength));
    const std::optional<QString> oldFirst = readRecent(store, 0);

    // A session of the recent list: the text first, the rest moved down.
    if (!store.open(kRecentKey))
        fail("the key does not open", content);
    QStringList list {text};
    for (int i = 0; i < kRecentFiles; ++i)
        if (const std::optional<QString> file = store.readString(recentName(i)))
            list.append(*file);
    for (int i = 0; i < kRecentFiles; ++i) {
        const QString value = list.value(i);
        if (value.size() > SettingsBackend::kMaxTextLength
            || !store.writeString(recentName(i), value))
            break;
    }
    store.close();
    const QByteArray afterList = readAll(place.file);
    const bool listWritten = afterList != content;
    if (listWritten && afterList.size() > QSettingsBackend::kMaxFileSize)
        fail("the file written is larger than what is read", content);
    {
        QSettingsBackend next(place.file);
        // The list's session leaves the four choices as they were.
        const ReadSettings mid = readSettings(next);
        if (mid.language != before.language || mid.distUnit != before.distUnit
            || mid.hastUnit != before.hastUnit || mid.view3D != before.view3D)
            fail("the recent list changed the choices", content);
        const std::optional<QString> first = readRecent(next, 0);
        if (listWritten ? first != text : first != oldFirst)
            fail("the first recent file is not what was written", content);
        if (listWritten && oldFirst && readRecent(next, 1) != oldFirst)
            fail("the old first recent file did not move down", content);
    }

    // A close: the language changed, the rest as read or left at the design state.
    settingsstore::Values values = settingsstore::kDefaults;
    values.language = before.language.value_or(values.language) == 1 ? 2 : 1;
    values.distUnit = before.distUnit.value_or(values.distUnit);
    values.hastUnit = before.hastUnit.value_or(values.hastUnit);
    values.view3D = before.view3D.value_or(values.view3D);
    settingsstore::write(store, values);
    const QByteArray written = readAll(place.file);
    const bool choicesWritten = written != afterList;
    if (choicesWritten && written.size() > QSettingsBackend::kMaxFileSize)
        fail("the file written is larger than what is read", content);

    // The next start.
    QSettingsBackend again(place.file);
    const ReadSettings after = readSettings(again);
    if (choicesWritten) {
        if (after.language != values.language)
            fail("the language written does not read back", content);
        // What this copy read and left alone reads the same.
        if ((before.distUnit && after.distUnit != before.distUnit)
            || (before.hastUnit && after.hastUnit != before.hastUnit)
            || (before.view3D && after.view3D != before.view3D))
            fail("a value left alone is not what it was", content);
    } else if (after.language != before.language) {
        fail("the language changed without the file", content);
    }
    if (readRecent(again, 0) != readRecent(store, 0))
        fail("two reads of one file differ", content);
    return 0;
}
