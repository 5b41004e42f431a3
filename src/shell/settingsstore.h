#pragma once

#include "i18n/lookup.h"

#include <QString>
#include <functional>

class SettingsBackend;

// The four choices kept from one run to the next: the language, the two units and the 3-D view,
// as 32-bit integers under one key.
namespace settingsstore {

// "\software\norvexa\split\1.0".
QString keyPath();

// What reading restores, step by step. A step may throw to end the reading.
struct Restore
{
    // The language number as read; refuses (throws) a number the window has no language for.
    std::function<void(int)> language;
    int distanceUnits = 0;
    std::function<void(int)> distanceUnit; // an index below distanceUnits
    int speedUnits = 0;
    std::function<void(int)> speedUnit; // an index below speedUnits
    std::function<void(bool)> view3D;
};

// ReadSettings: opens the key and, as one guarded block, reads "Language", "DistUnit",
// "HastUnit" and "View3D" in this order, restoring each as it is read. A value that is missing,
// not an integer or out of range ends the block silently; what was restored before it stays.
// A value not restored that the store does not hold is noted as the default kept
// (SettingsBackend::noteDefault). Never fails.
void read(SettingsBackend &backend, const Restore &restore);

struct Values
{
    int language;
    int distUnit;
    int hastUnit;
    bool view3D; // written as 0 or 1
};

// The design state, which stands where nothing is restored: English, Meter, "Km/h, min/km",
// 3-D off.
inline constexpr Values kDefaults {i18n::English, 0, 0, false};

// WriteSettings: writes the four values in the order above; the store keeps those this copy
// changed since it read them. A key that cannot be opened, or a value that cannot be written,
// stores nothing more and is not reported: the close goes on.
void write(SettingsBackend &backend, const Values &values);

} // namespace settingsstore
