#pragma once

// Split tables for the chart tests, written as Insert writes them.
#include "chart/chartbuilder.h"
#include "chart/runsummary.h"
#include "i18n/lookup.h"
#include "split/regionalsettings.h"

#include <QString>
#include <QStringList>

// The status bar's words in English, as a window in English hands them to the summary.
inline i18n::StringLookup english()
{
    return i18n::lookupIn(i18n::English);
}

namespace testtables {

inline constexpr double kSecond = 1.0 / 86400.0;

struct RowValues
{
    int number;
    int splitSeconds;
    int splitPaceSeconds;
    double splitSpeed;
    int totalSeconds;
    double totalDistance;
    int totalPaceSeconds;
    double totalSpeed;
};

inline QString hms(int seconds, QChar sep)
{
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60)
            .replace(QLatin1Char(':'), sep);
}

inline QString number(double v, const RegionalSettings &rs)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), rs.decimalSeparator);
}

// A table row as Insert writes it; the split distance is not read by the chart.
inline QString row(const RowValues &v, const RegionalSettings &rs)
{
    const QChar t = rs.timeSeparator;
    return QStringList {
            QString::number(v.number),   hms(v.splitSeconds, t),     QStringLiteral("x"),
            hms(v.splitPaceSeconds, t),  number(v.splitSpeed, rs),   hms(v.totalSeconds, t),
            number(v.totalDistance, rs), hms(v.totalPaceSeconds, t), number(v.totalSpeed, rs)}
            .join(QLatin1Char('\t'));
}

inline const QString kHeader =
        QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed");

// Three splits of a 3 km run: 5:00, 5:30, 4:45 per kilometre.
inline QStringList threeSplits(const RegionalSettings &rs)
{
    return {kHeader, row({1, 300, 300, 12.0, 300, 1000, 300, 12.0}, rs),
            row({2, 330, 330, 10.91, 630, 2000, 315, 11.43}, rs),
            row({3, 285, 285, 12.63, 915, 3000, 305, 11.80}, rs)};
}

// The chart pass over a table and then, as the window follows it, the summary of the last
// readable row into the status bar's panels; with no readable row the panels keep their texts.
inline void rebuildWithSummary(ChartModel &model, const QStringList &lines, DisplayMode mode,
                               int splitCount, const RegionalSettings &rs,
                               const i18n::StringLookup &lookup, runsummary::Panels &panels)
{
    if (const std::optional<splittable::Row> last =
                chartbuilder::rebuildChart(model, lines, mode, splitCount, rs))
        runsummary::write(panels, *last, splitCount, rs, lookup);
}

} // namespace testtables
