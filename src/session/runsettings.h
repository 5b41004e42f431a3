#pragma once

#include "chart/displaymode.h"
#include "i18n/lookup.h"
#include "split/units.h"

#include <QObject>

// The run's choices that the window shows and the settings store keeps: the distance and speed
// units, what the chart shows, the language and the 3-D view. This object is the one place they
// are held: the menus mirror it, the settings store reads and writes it, and nothing reads a
// choice back from a check mark. A setter that changes nothing emits nothing.
class RunSettings final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunSettings)

public:
    explicit RunSettings(QObject *parent = nullptr);

    units::DistanceUnit distanceUnit() const { return m_distanceUnit; }
    units::SpeedUnit speedUnit() const { return m_speedUnit; }
    DisplayMode displayMode() const { return m_displayMode; }
    // 1 Danish, 2 English.
    int language() const { return m_language; }
    bool view3D() const { return m_view3D; }

    // The distance unit's UnitsPerKm: 1000, 1, 1000 / 0.9144 or 1 / 1.609.
    double unitsPerKm() const { return units::unitsPerKm(m_distanceUnit); }

    void setDistanceUnit(units::DistanceUnit unit);
    void setSpeedUnit(units::SpeedUnit unit);
    void setDisplayMode(DisplayMode mode);
    // The session checks the number against the languages it has before it gets here.
    void setLanguage(int language);
    void setView3D(bool on);

signals:
    void distanceUnitChanged(units::DistanceUnit unit);
    void speedUnitChanged(units::SpeedUnit unit);
    void displayModeChanged(DisplayMode mode);
    void languageChanged(int language);
    void view3DChanged(bool on);

private:
    units::DistanceUnit m_distanceUnit = units::DistanceUnit::Meter;
    units::SpeedUnit m_speedUnit = units::SpeedUnit::Kmt;
    // Pace at every start.
    DisplayMode m_displayMode = DisplayMode::Pace;
    int m_language = i18n::English;
    bool m_view3D = false;
};
