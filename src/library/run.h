#pragma once

#include "split/units.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// What the library knows of one split file. The file is the truth; these are read from it (and
// the two things a split file does not hold, its date and its distance unit, are kept beside).
namespace library {

// One split as the file holds it: its time and its distance in the unit of the run.
struct Split
{
    double seconds = 0;
    double distance = 0;
};

// A split measured in metres, as the bests are worked out.
struct MetricSplit
{
    double seconds = 0;
    double metres = 0;
};

struct Run
{
    qint64 id = 0;
    QString path;
    QString name; // the file's name
    QString folder; // the folder it is in
    // The watch activity's start, the first modification time seen, or as edited; in UTC.
    QDateTime date;
    bool dateEdited = false;
    units::DistanceUnit unit = units::DistanceUnit::Meter; // the unit the rows were written in
    bool unitKnown = false; // true when Stridemark saved the file and said which unit
    bool unitEdited = false;
    int splits = 0;
    double metres = 0;
    double seconds = 0;
    double bestSplitSecondsPerKm = 0; // 0 when no split has a distance
    bool gone = false; // the file is not there any more; kept until removed

    // Average pace in seconds per km and speed in km/h; 0 without distance or time.
    double secondsPerKm() const { return metres > 0 ? seconds / (metres / 1000) : 0; }
    double kmPerHour() const { return seconds > 0 ? metres / seconds * 3.6 : 0; }
};

// What the window knows of a split file it has just opened or saved, beyond the file itself.
struct NoteInfo
{
    // The distance unit the rows were written in, when Stridemark wrote them (a save).
    std::optional<units::DistanceUnit> unit;
    // The start of the watch activity the rows were imported from.
    std::optional<QDateTime> activityStart;
    // The unit in force when the file was noted: what its rows are read in when they do not say.
    std::optional<units::DistanceUnit> unitInForce;
    // The file's splits as the window has just read or written them (runfile::splitsOfTable):
    // the file is then only hashed, not decoded a second time beside the window's own copy.
    std::optional<std::vector<Split>> splits;
};

// The metres of `distance` in `unit`, the program's factors throughout (1.609 km a mile).
inline double metresOf(double distance, units::DistanceUnit unit)
{
    return distance / units::unitsPerKm(unit) * 1000;
}

std::vector<MetricSplit> inMetres(const std::vector<Split> &splits, units::DistanceUnit unit);

} // namespace library
