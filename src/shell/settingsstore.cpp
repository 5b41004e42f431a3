#include "shell/settingsstore.h"

#include "shell/settingsbackend.h"

#include <exception>
#include <optional>
#include <utility>

namespace settingsstore {

namespace {

// Ends the guarded block of the read.
struct StopReading
{ };

int readInt(SettingsBackend &backend, const QString &name)
{
    const std::optional<int> value = backend.readInt(name);
    if (!value)
        throw StopReading();
    return *value;
}

int readIndex(SettingsBackend &backend, const QString &name, int count)
{
    const int index = readInt(backend, name);
    if (index < 0 || index >= count)
        throw StopReading();
    return index;
}

} // namespace

QString keyPath()
{
    return QStringLiteral("\\software\\norvexa\\split\\1.0");
}

void read(SettingsBackend &backend, const Restore &restore)
{
    if (!backend.open(keyPath()))
        return;
    int restored = 0;
    try {
        restore.language(readInt(backend, QStringLiteral("Language")));
        ++restored;
        restore.distanceUnit(readIndex(backend, QStringLiteral("DistUnit"), restore.distanceUnits));
        ++restored;
        restore.speedUnit(readIndex(backend, QStringLiteral("HastUnit"), restore.speedUnits));
        ++restored;
        restore.view3D(readInt(backend, QStringLiteral("View3D")) != 0);
        ++restored;
    } catch (const StopReading &) {
    } catch (const std::exception &) {
        // A step that refused its value (a language number out of range).
    }
    // What was not restored keeps the design state: where the file holds nothing, that is this
    // copy's value as much as one read, and its close leaves what another copy stores there.
    const std::pair<QString, int> defaults[] = {
            {QStringLiteral("Language"), kDefaults.language},
            {QStringLiteral("DistUnit"), kDefaults.distUnit},
            {QStringLiteral("HastUnit"), kDefaults.hastUnit},
            {QStringLiteral("View3D"), kDefaults.view3D ? 1 : 0},
    };
    for (int i = restored; i < 4; ++i)
        backend.noteDefault(defaults[i].first, defaults[i].second);
    backend.close();
}

void write(SettingsBackend &backend, const Values &values)
{
    if (!backend.open(keyPath()))
        return;
    const std::pair<QString, int> entries[] = {
            {QStringLiteral("Language"), values.language},
            {QStringLiteral("DistUnit"), values.distUnit},
            {QStringLiteral("HastUnit"), values.hastUnit},
            {QStringLiteral("View3D"), values.view3D ? 1 : 0},
    };
    // The first value that cannot be written ends the writing; it loses this run's choices only.
    for (const auto &[name, value] : entries)
        if (!backend.writeInt(name, value))
            break;
    backend.close();
}

} // namespace settingsstore
