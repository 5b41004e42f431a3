// Plan requests of any kind, as the plan dialog reads its fields (texts read by the table's own
// converters) or as raw values no field gives (NaN, infinities, a split of a ten-thousandth):
// RacePlan::make refuses with its message or gives a plan whose split ends run in order to the
// race and the goal, whose rows read back as those ends, and that writes itself in every unit.
#include "planchecks.h"

#include "i18n/lookup.h"
#include "plan/raceplan.h"
#include "split/formats.h"
#include "split/regionalsettings.h"
#include "split/units.h"
#include "split/usererror.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Takes bytes off the front of the input.
class Bytes
{
public:
    Bytes(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) { }
    std::uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    double number()
    {
        double value = 0;
        const std::size_t n = m_size < sizeof value ? m_size : sizeof value;
        std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }
    QByteArray rest() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_data), qsizetype(m_size));
    }
    std::size_t size() const { return m_size; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
};

// The fields of the dialog, one a line: race, split, goal time, percent, then the profile's
// points as "distance time" lines; a text that does not convert is no value.
PlanRequest fromTexts(const QByteArray &text, const RegionalSettings &rs)
{
    const QList<QByteArray> lines = text.split('\n');
    const auto number = [&](int i) {
        double value = 0;
        formats::tryParseNumber(QString::fromUtf8(lines.value(i)), rs, value);
        return value;
    };
    PlanRequest request;
    request.raceDistance = number(0);
    request.splitLength = number(1);
    double days = 0;
    formats::tryParseTime(QString::fromUtf8(lines.value(2)), rs, days);
    request.goalTime = days;
    request.negativePercent = number(3);
    for (qsizetype i = 4; i < lines.size() && i < 4 + 2000; ++i) {
        const QList<QByteArray> cells = lines.at(i).split(' ');
        double distance = 0;
        double time = 0;
        formats::tryParseNumber(QString::fromUtf8(cells.value(0)), rs, distance);
        formats::tryParseTime(QString::fromUtf8(cells.value(1)), rs, time);
        request.profile.push_back({distance, time});
    }
    return request;
}

PlanRequest fromValues(Bytes &in)
{
    PlanRequest request;
    request.raceDistance = in.number();
    request.splitLength = in.number();
    request.goalTime = in.number();
    request.negativePercent = in.number();
    while (in.size() >= 2 * sizeof(double) && request.profile.size() < 2000) {
        const double distance = in.number();
        request.profile.push_back({distance, in.number()});
    }
    return request;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const double kUnitsPerKm[] = {1000, 1, 1000 / 0.9144, 1 / 1.609};
    static const i18n::StringLookup english = i18n::lookupIn(i18n::English);
    Bytes in(data, size);
    const std::uint8_t how = in.byte();
    const RegionalSettings rs =
            how & 1 ? RegionalSettings::withComma() : RegionalSettings::withPoint();
    const double unitsPerKm = kUnitsPerKm[(how >> 1) & 3];
    const auto unit = static_cast<units::SpeedUnit>((how >> 3) & 3);
    const auto strategy = static_cast<RaceStrategy>(((how >> 5) & 3) % 3);
    PlanRequest request = how & 0x80 ? fromValues(in) : fromTexts(in.rest(), rs);
    request.strategy = strategy;

    try {
        const RacePlan plan = RacePlan::make(request, unitsPerKm, unit, rs, english);
        planchecks::checkPlan(plan, request, rs);
        // Charted on a run in another unit: a row for every split end still.
        const double other = kUnitsPerKm[((how >> 1) + 1) & 3];
        const QStringList lines = plan.linesIn(other, units::SpeedUnit::Kmt, rs, english);
        planchecks::check(lines.size() == plan.lines().size(), "the plan in another unit");
    } catch (const UserError &e) {
        planchecks::check(!e.text().isEmpty(), "a refusal without a message");
    }
    return 0;
}
