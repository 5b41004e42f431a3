// The saved run "Like a saved run" copies, from any file: its lines as Open reads them, their
// profile (split ends added up from the start, in order), and the plans made from it: a
// profile either is refused with a message or stretches to a plan whose split ends run in order
// to the race and the goal.
#include "planchecks.h"

#include "i18n/lookup.h"
#include "plan/paceprofile.h"
#include "plan/raceplan.h"
#include "split/regionalsettings.h"
#include "split/splitfile.h"
#include "split/units.h"
#include "split/usererror.h"

#include <QByteArray>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Fewer lines than a file may have: a profile of more reads no differently, and each line is a
// row to read.
constexpr qsizetype kMaxLines = 20000;

void checkProfile(const std::vector<ProfilePoint> &profile)
{
    double distance = 0;
    double time = 0;
    for (const ProfilePoint &p : profile) {
        planchecks::check(std::isfinite(p.distance) && p.distance >= distance && p.distance > 0,
                          "profile distances not in order");
        planchecks::check(std::isfinite(p.time) && p.time >= time, "profile times not in order");
        distance = p.distance;
        time = p.time;
    }
}

void plan(const std::vector<ProfilePoint> &profile, double race, double split, double goalSeconds,
          const RegionalSettings &rs)
{
    static const i18n::StringLookup english = i18n::lookupIn(i18n::English);
    PlanRequest request;
    request.raceDistance = race;
    request.splitLength = split;
    request.goalTime = goalSeconds / 86400;
    request.strategy = RaceStrategy::LikeSavedRun;
    request.profile = profile;
    try {
        planchecks::checkPlan(RacePlan::make(request, 1000, units::SpeedUnit::Kmt, rs, english),
                              request, rs);
    } catch (const UserError &e) {
        planchecks::check(!e.text().isEmpty(), "a refusal without a message");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines;
    try {
        lines = splitfile::decode(bytes, kMaxLines);
    } catch (const splitfile::TooManyLines &) {
        return 0;
    } catch (const UserError &) {
        return 0;
    }
    static const RegionalSettings settings[] = {RegionalSettings::withPoint(),
                                                RegionalSettings::withComma()};
    for (const RegionalSettings &rs : settings) {
        const std::vector<ProfilePoint> profile = paceprofile::fromLines(lines, rs);
        checkProfile(profile);
        // A 10 km in 50 minutes in kilometres, a half marathon in 1:45:00 with its short last
        // split, and the saved run's own distance in five splits at its own time.
        plan(profile, 10000, 1000, 3000, rs);
        plan(profile, 21097.5, 1000, 6300, rs);
        if (!profile.empty())
            plan(profile, profile.back().distance, profile.back().distance / 5,
                 std::round(profile.back().time * 86400), rs);
    }
    return 0;
}
