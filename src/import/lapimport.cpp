#include "import/lapimport.h"

#include "i18n/stringids.h"
#include "split/formats.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

#include <QStringList>
#include <cmath>
#include <vector>

double lapimport::splitMetres(double unitsPerKm)
{
    const auto is = [unitsPerKm](units::DistanceUnit unit) {
        return std::fabs(unitsPerKm - units::unitsPerKm(unit)) <= 1e-9 * unitsPerKm;
    };
    if (is(units::DistanceUnit::Yards) || is(units::DistanceUnit::Miles))
        return units::kKmPerMile * 1000;
    return 1000;
}

namespace {

// A lap end as the table shows it: whole seconds, and the distance in the unit to two decimals.
struct TableEnd
{
    double seconds = 0;
    double distance = 0;
};

// The ends with every lap that would show no time or no distance joined to a neighbour. Leaving
// an end out joins its lap to the next one, whose split then runs from the end before; the last
// lap has no next one, so the end before it is left out instead and it joins the lap before.
// Either way every end kept is one of the watch's, and so are the totals.
std::vector<TableEnd> withEmptyLapsJoined(const std::vector<TableEnd> &ends, int &joined)
{
    std::vector<TableEnd> kept;
    kept.reserve(ends.size());
    joined = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const TableEnd before = kept.empty() ? TableEnd {} : kept.back();
        const bool empty = ends[i].seconds == before.seconds || ends[i].distance == before.distance;
        if (!empty) {
            kept.push_back(ends[i]);
        } else if (i + 1 < ends.size()) {
            ++joined;
        } else if (!kept.empty()) {
            kept.back() = ends[i];
            ++joined;
        } else {
            kept.push_back(ends[i]); // a run of nothing: refused by the caller
        }
    }
    return kept;
}

} // namespace

int lapimport::enter(const lapends::LapEnds &ends, const QString &name, SplitRecorder &recorder,
                     units::SpeedUnit unit, const i18n::StringLookup &lookup)
{
    const auto refuse = [&](const char *why) {
        throw UserError(lookup(ids::IDS_202).arg(name, lookup(QLatin1String(why))));
    };
    // The table counts the hours of a run of a day and more on, up to what a time cell holds.
    if (!ends.empty() && std::round(ends.back().seconds) > formats::kMaxHours * 3600.0 + 3599)
        refuse(ids::IDS_210);

    const RegionalSettings &rs = recorder.regionalSettings();
    const double unitsPerKm = recorder.state().UnitsPerKm;
    std::vector<TableEnd> rounded;
    rounded.reserve(ends.size());
    for (const lapends::LapEnd &end : ends)
        rounded.push_back(
                {std::round(end.seconds), std::round(end.metres / 1000 * unitsPerKm * 100) / 100});
    int joined = 0;
    const std::vector<TableEnd> laps = withEmptyLapsJoined(rounded, joined);
    // What is left to refuse here is a run that rounds to nothing in the table's cells; the
    // readers refuse runs of no distance or no time at all in the same words.
    if (laps.size() == 1 && laps[0].seconds == 0 && laps[0].distance == 0)
        refuse(ids::IDS_207);
    if (laps.size() == 1 && laps[0].distance == 0)
        refuse(ids::IDS_600);
    if (laps.size() == 1 && laps[0].seconds == 0)
        refuse(ids::IDS_601);

    std::vector<SplitRecorder::TypedSplit> splits;
    splits.reserve(laps.size());
    TableEnd last;
    for (const TableEnd &end : laps) {
        splits.push_back(
                {formats::timeHms((end.seconds - last.seconds) / formats::kSecondsPerDay, rs),
                 formats::fixed2(end.distance - last.distance, rs)});
        last = end;
    }
    recorder.enterSplits(splits, unit);
    return joined;
}

QString lapimport::joinedLapsText(int joined, const i18n::StringLookup &lookup)
{
    if (joined <= 0)
        return QString();
    return lookup(ids::IDS_225).arg(joined);
}

QString lapimport::noticeText(int joined, const watchfile::Notes &notes,
                              const i18n::StringLookup &lookup)
{
    QStringList parts {joinedLapsText(joined, lookup), watchfile::notesText(notes, lookup)};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(". "));
}
