#pragma once

#include "i18n/lookup.h"
#include "import/lapends.h"
#include "split/runbounds.h"

#include <QString>
#include <QtGlobal>

// Why a watch file is refused, and the bounds of what a run can plausibly hold. Every reader of
// a watch file (FIT, TCX, GPX) refuses through one Refusal, so the messages read alike:
// "'name' is not a watch file Stridemark can read: " and the reason, in the lookup's language.
namespace watchrefusal {

// A lap is a split: no longer than runbounds allows, nor a step of that size from one sample to
// the next.
constexpr double kMaxSeconds = runbounds::kMaxSplitSeconds;
constexpr double kMaxMetres = runbounds::kMaxSplitKilometres * 1000;

enum class Why {
    UnknownFormat,
    Truncated,
    BadChecksum,
    BadStructure,
    NothingToImport,
    TooLarge, // number: the limit in MB
    TooManyLaps,
    BadXml, // number: the line
    BadValue, // number: the line
    Entities, // number: the line
    LapsWithoutDistance, // laps of time only: a treadmill, an indoor trainer, a pool swim
    LapsWithoutTime,
    PointsWithoutDistance, // samples with time that never move
    PointsWithoutTime, // samples that move but all at one time
};

// Where a run's lap ends come from, for the words of a refusal.
enum class Origin { Laps, Points };

// A value read from the file, or worked out from it, that must lie within bounds.
enum class Quantity {
    LapSeconds, // 0 .. kMaxSeconds
    LapMetres, // 0 .. kMaxMetres
    Latitude, // -90 .. 90
    Longitude, // -180 .. 180
    TimeStep, // -kMaxSeconds .. kMaxSeconds: a sample's time against the one before
    DistanceStep, // -kMaxMetres .. kMaxMetres: a sample's distance against the one before
    PositionStep, // 0 .. kMaxMetres: the way from the position before
};

// Where in the file a value stands: a line of a TCX or GPX file, a lap, record or timer event
// message of a FIT file (counted from 1).
enum class Place { Line, Lap, Record, TimerEvent };

// False for NaN and for anything outside the quantity's bounds (every comparison with NaN is
// false). Inline: a FIT record checks four values.
inline bool plausible(Quantity quantity, double value)
{
    switch (quantity) {
    case Quantity::LapSeconds:
        return value >= 0 && value <= kMaxSeconds;
    case Quantity::LapMetres:
    case Quantity::PositionStep:
        return value >= 0 && value <= kMaxMetres;
    case Quantity::Latitude:
        return value >= -90 && value <= 90;
    case Quantity::Longitude:
        return value >= -180 && value <= 180;
    case Quantity::TimeStep:
        return value >= -kMaxSeconds && value <= kMaxSeconds;
    case Quantity::DistanceStep:
        return value >= -kMaxMetres && value <= kMaxMetres;
    }
    return false;
}

class Refusal
{
public:
    Refusal(const QString &name, const i18n::StringLookup &lookup) : m_name(name), m_lookup(lookup)
    { }

    [[noreturn]] void refuse(Why why, qint64 number = 0) const;
    // The text is not valid in its encoding (named as the file declares it, or UTF-8).
    [[noreturn]] void badEncoding(const QString &encoding, qint64 line) const;
    // The file declares an encoding no converter reads.
    [[noreturn]] void unknownEncoding(const QString &encoding) const;
    // A value outside its bounds, named as the file writes it (cut when long).
    [[noreturn]] void implausible(Quantity quantity, const QString &value, Place place,
                                  qint64 number) const;

    // A time within a track segment earlier than the one before it, named as the file writes it.
    [[noreturn]] void timeGoesBack(const QString &value, Place place, qint64 number) const;

    // implausible() with the value written out as a number.
    [[noreturn]] void implausibleNumber(Quantity quantity, double value, Place place,
                                        qint64 number) const;

    // Throws implausibleNumber() when the value is not plausible. The refusal stays out of line,
    // so the check costs a FIT record's decoding no more than its comparisons.
    void check(Quantity quantity, double value, Place place, qint64 number) const
    {
        if (Q_UNLIKELY(!plausible(quantity, value)))
            implausibleNumber(quantity, value, place, number);
    }

    // Refuses the first lap that is longer than the bounds: laps cut from samples, whose steps
    // were each within bounds.
    void checkLaps(const lapends::LapEnds &ends) const;

    // Refuses a run with nothing to enter, in words that say what it lacks: no laps at all, or
    // laps (or samples) that hold time and no distance, or distance and no time.
    void checkRun(const lapends::LapEnds &ends, Origin origin) const;

    // The value as the messages show it: trimmed, and cut to a few dozen characters.
    static QString shown(QStringView text);

private:
    [[noreturn]] void throwReason(const QString &reason) const;
    // "line 12", "lap 3": where a value stands.
    QString placeText(Place place, qint64 number) const;

    const QString &m_name;
    const i18n::StringLookup &m_lookup;
};

} // namespace watchrefusal
