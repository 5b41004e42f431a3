#pragma once

#include "i18n/lookup.h"
#include "shell/settingsbackend.h"
#include "shell/settingsstore.h"

#include <optional>
#include <stdexcept>

// The four choices as a start reads them, by the store's own rule, for tests and tools that have
// no window to restore them into: each value the read restored, and none after the first that
// ended the block. A language the window has no texts for ends it, as the window refuses it.
struct ReadSettings
{
    std::optional<int> language;
    std::optional<int> distUnit;
    std::optional<int> hastUnit;
    std::optional<bool> view3D;

    // What a window that started from the design state holds after the read.
    settingsstore::Values values() const
    {
        const settingsstore::Values d = settingsstore::kDefaults;
        return {language.value_or(d.language), distUnit.value_or(d.distUnit),
                hastUnit.value_or(d.hastUnit), view3D.value_or(d.view3D)};
    }
};

inline ReadSettings readSettings(SettingsBackend &store)
{
    ReadSettings read;
    settingsstore::Restore restore;
    restore.language = [&read](int n) {
        if (n != i18n::Danish && n != i18n::English)
            throw std::out_of_range("no such language");
        read.language = n;
    };
    restore.distanceUnits = 4;
    restore.distanceUnit = [&read](int i) {
        read.distUnit = i;
    };
    restore.speedUnits = 4;
    restore.speedUnit = [&read](int i) {
        read.hastUnit = i;
    };
    restore.view3D = [&read](bool on) {
        read.view3D = on;
    };
    settingsstore::read(store, restore);
    return read;
}
