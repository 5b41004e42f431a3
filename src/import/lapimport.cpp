#include "import/lapimport.h"

#include "split/entryfields.h"
#include "split/formats.h"
#include "split/runningstate.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

#include <cmath>

double lapimport::splitMetres(double unitsPerKm)
{
    const auto is = [unitsPerKm](units::DistanceUnit unit) {
        return std::fabs(unitsPerKm - units::unitsPerKm(unit)) <= 1e-9 * unitsPerKm;
    };
    if (is(units::DistanceUnit::Yards) || is(units::DistanceUnit::Miles))
        return units::kKmPerMile * 1000;
    return 1000;
}

void lapimport::enter(const lapends::LapEnds &ends, const QString &name, LineStore &table,
                      EntryFields &fields, RunningState &state, const RegionalSettings &rs,
                      units::SpeedUnit unit, const i18n::StringLookup &lookup)
{
    if (!ends.empty() && std::round(ends.back().seconds) >= formats::kSecondsPerDay)
        throw UserError(
                lookup(QStringLiteral("IDS_202")).arg(name, lookup(QStringLiteral("IDS_210"))));

    SplitRecorder recorder(table, fields, state, rs, lookup);
    recorder.eraseAll();
    double lastSeconds = 0;
    double lastDistance = 0;
    for (const lapends::LapEnd &end : ends) {
        const double seconds = std::round(end.seconds);
        const double distance = std::round(end.metres / 1000 * state.UnitsPerKm * 100) / 100;
        fields.setText(EntryFields::SplitTime,
                       formats::timeHms((seconds - lastSeconds) / formats::kSecondsPerDay, rs));
        fields.setText(EntryFields::SplitDistance, formats::fixed2(distance - lastDistance, rs));
        recorder.insert(unit);
        lastSeconds = seconds;
        lastDistance = distance;
    }
}
