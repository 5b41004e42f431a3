#pragma once

// The values that live beside the split table while the program runs. Stored nowhere.
struct RunningState
{
    int SplitCount = 0;
    double TotalTime = 0; // days
    double TotalDistance = 0; // distance unit
    double UnitsPerKm = 1000; // distance units per kilometre
    double SplitPace = 0; // days per pace distance, already in the speed unit
    double TotalPace = 0;

    // Start-up values; the distance unit's UnitsPerKm is applied again afterwards.
    void reset() { *this = RunningState(); }
};
