/*
 * Answers settings calls from nested maps: open() picks the inner map that reads, writes and
 * removals use until close(). Both readers go through value(), which checks presence and type.
 * Calls are logged before any check, so refused ones show too.
 */
#include "fakesettings.h"

bool FakeSettings::open(const QString &keyPath)
{
    log.append(QStringLiteral("open ") + keyPath);
    if (openFails)
        return false;
    isOpen = true;
    openedPath = keyPath;
    return true;
}

std::optional<QVariant> FakeSettings::value(const QString &name, QMetaType::Type type) const
{
    if (!isOpen)
        return std::nullopt;
    // Unlike operator[], this lookup adds no entry to keys for an unknown path.
    const QMap<QString, QVariant> values = keys.value(openedPath);
    const auto it = values.constFind(name);
    // Types must match exactly: a stored string "5" read as an int gives nullopt, not 5.
    if (it == values.constEnd() || it->typeId() != type)
        return std::nullopt;
    return *it;
}

std::optional<int> FakeSettings::readInt(const QString &name)
{
    log.append(QStringLiteral("read ") + name);
    const std::optional<QVariant> found = value(name, QMetaType::Int);
    return found ? std::optional<int>(found->toInt()) : std::nullopt;
}

bool FakeSettings::writeInt(const QString &name, int value)
{
    log.append(QStringLiteral("write %1 %2").arg(name).arg(value));
    if (!isOpen)
        return false;
    keys[openedPath].insert(name, value);
    return true;
}

std::optional<QString> FakeSettings::readString(const QString &name)
{
    log.append(QStringLiteral("read ") + name);
    const std::optional<QVariant> found = value(name, QMetaType::QString);
    return found ? std::optional<QString>(found->toString()) : std::nullopt;
}

bool FakeSettings::writeString(const QString &name, const QString &value)
{
    log.append(QStringLiteral("write %1 %2").arg(name, value));
    // Text of exactly kMaxTextLength still fits; longer text leaves the old value in place.
    if (!isOpen || value.size() > kMaxTextLength)
        return false;
    keys[openedPath].insert(name, value);
    return true;
}

bool FakeSettings::remove(const QString &name)
{
    log.append(QStringLiteral("remove ") + name);
    if (!isOpen)
        return false;
    // Removing an absent name also counts as success.
    keys[openedPath].remove(name);
    return true;
}

void FakeSettings::noteDefault(const QString &name, int value)
{
    log.append(QStringLiteral("default %1 %2").arg(name).arg(value));
}

void FakeSettings::close()
{
    log.append(QStringLiteral("close"));
    // The values and openedPath stay, so reopening the key finds them again.
    isOpen = false;
}
