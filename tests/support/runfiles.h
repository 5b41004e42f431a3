#pragma once

#include "i18n/lookup.h"
#include "split/formats.h"
#include "split/regionalsettings.h"
#include "split/splitfile.h"
#include "split/splittable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Split files for the library's tests, written as the window saves them: every row's nine
// cells in the given regional settings, distances in the unit the caller means.
namespace runfiles {

// A split: its time in seconds and its distance.
using Splits = std::vector<std::pair<double, double>>;

inline QStringList lines(const Splits &splits, const RegionalSettings &rs)
{
    QStringList out {splittable::headerLine(i18n::lookupIn(i18n::English))};
    double totalTime = 0;
    double totalDistance = 0;
    int n = 0;
    for (const auto &[seconds, distance] : splits) {
        totalTime += seconds;
        totalDistance += distance;
        const double days = seconds / formats::kSecondsPerDay;
        const double totalDays = totalTime / formats::kSecondsPerDay;
        const double pace = distance > 0 ? days / (distance / 1000) : 0;
        const double speed = seconds > 0 ? distance / seconds * 3.6 : 0;
        const double totalPace = totalDistance > 0 ? totalDays / (totalDistance / 1000) : 0;
        const double totalSpeed = totalTime > 0 ? totalDistance / totalTime * 3.6 : 0;
        const QString cells[splittable::kCellCount] = {
                QString::number(++n),
                formats::timeHms(days, rs),
                formats::fixed2(distance, rs),
                formats::timeHms(pace, rs),
                formats::fixed2(speed, rs),
                formats::timeHms(totalDays, rs),
                formats::fixed2(totalDistance, rs),
                formats::timeHms(totalPace, rs),
                formats::fixed2(totalSpeed, rs),
        };
        out.append(splittable::joinCells(cells));
    }
    return out;
}

// Writes the run at `path` (its folder made first) and gives the path.
inline QString write(const QString &path, const Splits &splits,
                     const RegionalSettings &rs = RegionalSettings::withPoint())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    splitfile::save(path, lines(splits, rs));
    return path;
}

// Ten 1 km splits, the first one `first` seconds and each after it a second slower.
inline Splits tenKilometres(double first = 300)
{
    Splits s;
    for (int i = 0; i < 10; ++i)
        s.emplace_back(first + i, 1000);
    return s;
}

// Sets a file's modification time, as a file written then would have it.
inline bool setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace runfiles
