#pragma once

#include <vector>

// Where each lap of a run ends, counted from the start: the moving time and the distance.
// Whatever a watch file holds (laps, or only samples along the way) comes down to these.
namespace lapends {

struct LapEnd
{
    double seconds = 0;
    double metres = 0;
};
using LapEnds = std::vector<LapEnd>;

// More laps than a table anyone reads; a file that claims more is refused rather than
// filling the table for minutes.
constexpr int kMaxLaps = 10000;

// Thrown when a run would have more than kMaxLaps laps.
struct TooManyLaps
{ };

// Ends of laps given by their own times and distances, one after the other.
class LapAccumulator
{
public:
    void add(double seconds, double metres);
    const LapEnds &ends() const { return m_ends; }

private:
    LapEnds m_ends;
    double m_seconds = 0;
    double m_metres = 0;
};

// Cuts a run given by samples (moving time and distance so far, in order) at every whole
// multiple of splitMetres, with the time found between the two samples around each mark, and
// ends a last lap at the last sample when it lies beyond the last mark. A distance that goes
// back (a GPS correction) counts as standing still.
class DistanceSplitter
{
public:
    explicit DistanceSplitter(double splitMetres);
    void add(double seconds, double metres);
    // The laps so far and the last part; empty when no sample was given.
    LapEnds finish() const;

private:
    double m_split;
    double m_nextMark;
    bool m_started = false;
    double m_seconds = 0;
    double m_metres = 0;
    LapEnds m_ends;
};

// The distance along the great circle between two points given in degrees, in metres.
double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2);

} // namespace lapends
