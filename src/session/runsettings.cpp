/*
 * Each setter compares first and returns on an equal value; otherwise it stores before it emits,
 * so a slot that reads the getter sees the new value, and a slot that sets the same value again
 * ends there instead of looping.
 */
#include "session/runsettings.h"

RunSettings::RunSettings(QObject *parent) : QObject(parent) { }

void RunSettings::setDistanceUnit(units::DistanceUnit unit)
{
    if (unit == m_distanceUnit)
        return;
    m_distanceUnit = unit;
    emit distanceUnitChanged(unit);
}

void RunSettings::setSpeedUnit(units::SpeedUnit unit)
{
    if (unit == m_speedUnit)
        return;
    m_speedUnit = unit;
    emit speedUnitChanged(unit);
}

void RunSettings::setDisplayMode(DisplayMode mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    emit displayModeChanged(mode);
}

void RunSettings::setLanguage(int language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged(language);
}

void RunSettings::setView3D(bool on)
{
    if (on == m_view3D)
        return;
    m_view3D = on;
    emit view3DChanged(on);
}
