#pragma once

#include <vector>

// What the runner asks of a plan: the race, the split length, the goal and how to spread it.
enum class RaceStrategy { EvenPace, NegativeSplit, LikeSavedRun };

// A point of a saved run's profile: distance and time from the start, in any units (only their
// proportions count).
struct ProfilePoint
{
    double distance = 0;
    double time = 0;
    bool operator==(const ProfilePoint &o) const
    {
        return distance == o.distance && time == o.time;
    }
};

struct PlanRequest
{
    double raceDistance = 0; // distance unit
    double splitLength = 0; // distance unit
    double goalTime = 0; // days
    RaceStrategy strategy = RaceStrategy::EvenPace;
    // NegativeSplit: how much less time per distance the second half takes, 0 to 50 per cent.
    double negativePercent = 0;
    // LikeSavedRun: the saved run's split ends, in order, the last one its finish.
    std::vector<ProfilePoint> profile;
};
