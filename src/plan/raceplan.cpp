#include "plan/raceplan.h"

#include "i18n/stringids.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/runningstate.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

#include <algorithm>
#include <cmath>

namespace {

UserError refusal(const i18n::StringLookup &lookup, const char *id)
{
    return UserError(lookup(QString::fromLatin1(id)));
}

// The share of the goal time a strategy spends on the first `x` of the race (both 0 to 1).
class TimeShare
{
public:
    explicit TimeShare(const PlanRequest &request) : m_request(request)
    {
        if (request.strategy == RaceStrategy::NegativeSplit) {
            // The second half runs at q times the first half's time per distance; the first
            // half's rate a makes the two halves add up to the whole: a/2 + a*q/2 = 1.
            m_q = 1 - request.negativePercent / 100;
            m_a = 2 / (1 + m_q);
        }
    }

    double at(double x) const
    {
        switch (m_request.strategy) {
        case RaceStrategy::EvenPace:
            break;
        case RaceStrategy::NegativeSplit:
            return x <= 0.5 ? m_a * x : m_a * 0.5 + m_a * m_q * (x - 0.5);
        case RaceStrategy::LikeSavedRun:
            return profileAt(x);
        }
        return x;
    }

private:
    // The saved run stretched to the race: its distance and its time both scaled to 1.
    double profileAt(double x) const
    {
        const std::vector<ProfilePoint> &p = m_request.profile;
        const ProfilePoint &last = p.back();
        const double d = x * last.distance;
        const auto next =
                std::upper_bound(p.begin(), p.end(), d,
                                 [](double v, const ProfilePoint &e) { return v < e.distance; });
        if (next == p.end())
            return 1;
        const ProfilePoint before = next == p.begin() ? ProfilePoint() : *(next - 1);
        // The share of the way from one point to the next first, a number from 0 to 1: the
        // product of a long time and a long way would overflow.
        const double along = (d - before.distance) / (next->distance - before.distance);
        const double t = before.time + (next->time - before.time) * along;
        return t / last.time;
    }

    const PlanRequest &m_request;
    double m_a = 1;
    double m_q = 1;
};

void checkProfile(const std::vector<ProfilePoint> &profile, const i18n::StringLookup &lookup)
{
    double distance = 0;
    double time = 0;
    for (const ProfilePoint &p : profile) {
        // Split ends in order: neither distance nor time may go back.
        if (!std::isfinite(p.distance) || !std::isfinite(p.time) || p.distance < distance
            || p.time < time)
            throw refusal(lookup, ids::IDS_511);
        distance = p.distance;
        time = p.time;
    }
    if (!(distance > 0) || !(time > 0))
        throw refusal(lookup, ids::IDS_511);
}

// The rows Insert writes for splits ending at `ends` (distances in the unit of planPerKm),
// typed in the unit of unitsPerKm. Each end is taken to the table's hundredths in that unit and
// each split typed is the difference of two ends, as the laps of a watch are entered, so no
// rounding adds up.
QStringList compose(const std::vector<RacePlan::SplitEnd> &ends, double planPerKm,
                    double unitsPerKm, units::SpeedUnit unit, const RegionalSettings &rs,
                    const i18n::StringLookup &lookup)
{
    std::vector<SplitRecorder::TypedSplit> splits;
    splits.reserve(ends.size());
    double lastSeconds = 0;
    double lastDistance = 0;
    for (const RacePlan::SplitEnd &end : ends) {
        const double distance = planPerKm == unitsPerKm
                ? end.distance
                : std::round(end.distance / planPerKm * unitsPerKm * 100) / 100;
        splits.push_back(
                {formats::timeHms((end.seconds - lastSeconds) / formats::kSecondsPerDay, rs),
                 formats::fixed2(distance - lastDistance, rs)});
        lastSeconds = end.seconds;
        lastDistance = distance;
    }
    MemoryLineStore table;
    MemoryEntryFields fields;
    RunningState state;
    state.UnitsPerKm = unitsPerKm;
    SplitRecorder recorder(table, fields, state, rs, lookup);
    recorder.enterSplits(splits, unit);
    return table.lines();
}

} // namespace

RacePlan RacePlan::make(const PlanRequest &request, double unitsPerKm, units::SpeedUnit unit,
                        const RegionalSettings &rs, const i18n::StringLookup &lookup)
{
    // Distances in hundredths, as the table writes them: the split ends are then exact, and a
    // last short split is what is left of the race.
    const double race = std::round(request.raceDistance * 100);
    if (!(race >= 1) || !std::isfinite(race))
        throw refusal(lookup, ids::IDS_505);
    const double split = std::round(request.splitLength * 100);
    if (!(split >= 1) || !std::isfinite(split))
        throw refusal(lookup, ids::IDS_506);
    if (split > race)
        throw refusal(lookup, ids::IDS_507);
    const double count = std::ceil(race / split);
    if (count > kMaxSplits)
        throw UserError(lookup(ids::IDS_510).arg(kMaxSplits));
    const double goal = std::round(request.goalTime * formats::kSecondsPerDay);
    if (!(goal >= 1))
        throw refusal(lookup, ids::IDS_508);
    if (!(goal <= formats::kMaxHours * 3600.0 + 3599))
        throw refusal(lookup, ids::IDS_529);
    if (request.strategy == RaceStrategy::NegativeSplit
        && !(request.negativePercent >= 0 && request.negativePercent <= 50))
        throw refusal(lookup, ids::IDS_509);
    if (request.strategy == RaceStrategy::LikeSavedRun)
        checkProfile(request.profile, lookup);

    RacePlan plan;
    plan.m_request = request;
    plan.m_unitsPerKm = unitsPerKm;
    plan.m_unit = unit;
    const TimeShare share(plan.m_request);
    const int n = int(count);
    plan.m_ends.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        const double at = i < n ? i * split : race;
        const double seconds = i < n ? std::round(goal * share.at(at / race)) : goal;
        plan.m_ends.push_back({at / 100, seconds});
    }
    // Past 2^53 hundredths the race over the split is rounded: five splits can come out as just
    // over five, and a sixth split end of no length fall where the fifth does. The race ends
    // where the one before the last ended then.
    while (plan.m_ends.size() > 1
           && plan.m_ends[plan.m_ends.size() - 2].distance >= plan.m_ends.back().distance)
        plan.m_ends.erase(plan.m_ends.end() - 2);
    plan.m_lines = compose(plan.m_ends, unitsPerKm, unitsPerKm, unit, rs, lookup);
    return plan;
}

QStringList RacePlan::linesIn(double unitsPerKm, units::SpeedUnit unit, const RegionalSettings &rs,
                              const i18n::StringLookup &lookup) const
{
    return compose(m_ends, m_unitsPerKm, unitsPerKm, unit, rs, lookup);
}

double RacePlan::secondsAt(double distance) const
{
    if (!(distance > 0))
        return 0;
    const SplitEnd &last = m_ends.back();
    // Shares of a way first, as in the profile: times by long distances would overflow.
    if (distance >= last.distance)
        return last.seconds + last.seconds * ((distance - last.distance) / last.distance);
    const auto next = std::upper_bound(m_ends.begin(), m_ends.end(), distance,
                                       [](double d, const SplitEnd &e) { return d < e.distance; });
    const SplitEnd before = next == m_ends.begin() ? SplitEnd() : *(next - 1);
    return before.seconds
            + (next->seconds - before.seconds)
            * ((distance - before.distance) / (next->distance - before.distance));
}

double RacePlan::nextSplit(double distance) const
{
    const auto next = std::upper_bound(m_ends.begin(), m_ends.end(), distance + 0.01 - 1e-9,
                                       [](double d, const SplitEnd &e) { return d < e.distance; });
    return next == m_ends.end() ? 0 : next->distance - std::max(distance, 0.0);
}
