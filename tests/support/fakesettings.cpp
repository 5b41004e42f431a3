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

std::optional<int> FakeSettings::readInt(const QString &name)
{
    log.append(QStringLiteral("read ") + name);
    const auto it = values.constFind(name);
    if (!isOpen || it == values.constEnd() || it->typeId() != QMetaType::Int)
        return std::nullopt;
    return it->toInt();
}

bool FakeSettings::writeInt(const QString &name, int value)
{
    log.append(QStringLiteral("write %1 %2").arg(name).arg(value));
    if (!isOpen)
        return false;
    values.insert(name, value);
    return true;
}

void FakeSettings::close()
{
    log.append(QStringLiteral("close"));
    isOpen = false;
}
