#include "import/lapimport.h"

#include "split/formats.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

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

void lapimport::enter(const lapends::LapEnds &ends, const QString &name, SplitRecorder &recorder,
                      units::SpeedUnit unit, const i18n::StringLookup &lookup)
{
    if (!ends.empty() && std::round(ends.back().seconds) >= formats::kSecondsPerDay)
        throw UserError(
                lookup(QStringLiteral("IDS_202")).arg(name, lookup(QStringLiteral("IDS_210"))));

    const RegionalSettings &rs = recorder.regionalSettings();
    const double unitsPerKm = recorder.state().UnitsPerKm;
    std::vector<SplitRecorder::TypedSplit> splits;
    splits.reserve(ends.size());
    double lastSeconds = 0;
    double lastDistance = 0;
    for (const lapends::LapEnd &end : ends) {
        const double seconds = std::round(end.seconds);
        const double distance = std::round(end.metres / 1000 * unitsPerKm * 100) / 100;
        splits.push_back({formats::timeHms((seconds - lastSeconds) / formats::kSecondsPerDay, rs),
                          formats::fixed2(distance - lastDistance, rs)});
        lastSeconds = seconds;
        lastDistance = distance;
    }
    recorder.enterSplits(splits, unit);
}
