#pragma once

#include "library/run.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// Best efforts over the standard distances and what they predict. Plain arithmetic over splits in
// metres; the library keeps each run's efforts and asks these for the rest.
namespace bests {

// The standard distances, shortest first. The mile is the program's mile, 1.609 km (units.h):
// a run typed in miles holds splits of exactly that, and 1609.344 m lies within the tolerance.
constexpr std::array<double, 7> kDistances {400, 1000, 1609, 5000, 10000, 21097.5, 42195};
constexpr int kDistanceCount = int(kDistances.size());

// How far the splits' distances may add up from a standard distance: 0.5 % either way.
constexpr double kTolerance = 0.005;

// The fastest time of one run over one standard distance: consecutive splits first to last
// (numbered from 0 in the run's splits) whose distances add up to it within the tolerance.
struct Effort
{
    int distance = 0; // index into kDistances
    double seconds = 0;
    int firstSplit = 0;
    int lastSplit = 0;
};

// The run's effort for every standard distance it holds, in distance order. Splits with no
// distance (stops) count their time where they lie inside the stretch.
std::vector<Effort> efforts(const std::vector<library::MetricSplit> &splits);
// The same of splits in `unit`, converted as they are summed: no copy of a long run is made.
std::vector<Effort> efforts(const std::vector<library::Split> &splits, units::DistanceUnit unit);

// One of the top efforts at a distance, with the run it was run in.
struct Best
{
    int distance = 0;
    double seconds = 0;
    qint64 runId = 0;
    QString runName;
    QString path;
    QDateTime date;
};

// Riegel's formula: the time over `toMetres` of a runner who ran `fromMetres` in `seconds`,
// T2 = T1 × (D2 / D1)^1.06.
double riegel(double seconds, double fromMetres, double toMetres);

// A predicted time, and the best it was worked out from.
struct Prediction
{
    double metres = 0;
    double seconds = 0;
    Best from;
};

// Riegel fitted his formula to efforts of three and a half minutes and longer; a shorter one (a
// 400 m repeat) says little of what a runner can hold, and would predict every longer race far
// too fast.
constexpr double kShortestPredictor = 210;

// The prediction for `metres` from the bests that were run in the twelve months up to `now`:
// Riegel's formula from each that lasted kShortestPredictor or longer (from every one when none
// did), the fastest kept. nullopt when none is recent enough (or the distance is not above
// zero).
std::optional<Prediction> predict(const std::vector<Best> &bests, double metres,
                                  const QDateTime &now);

// Whether `date` lies in the twelve months up to `now`.
bool recent(const QDateTime &date, const QDateTime &now);

// What the runs window shows: the top three at each distance, and beside them the prediction
// for it from the bests of the last twelve months.
struct Board
{
    std::array<std::vector<Best>, kDistanceCount> top;
    std::array<std::optional<Prediction>, kDistanceCount> predicted;
    // The bests the predictions were taken from: the fastest of each distance in the twelve
    // months up to the board's day.
    std::vector<Best> recent;
};
// Fills `board.predicted` from `board.recent`.
void predictAll(Board &board, const QDateTime &now);

} // namespace bests
