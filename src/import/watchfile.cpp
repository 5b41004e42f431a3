#include "import/watchfile.h"

#include "i18n/stringids.h"
#include "import/fitdecoder.h"
#include "import/watchrefusal.h"
#include "import/xmllaps.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

using watchrefusal::Place;
using watchrefusal::Quantity;
using watchrefusal::Refusal;
using watchrefusal::Why;

Why whyOf(fit::DecodeError::Reason reason)
{
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // out a Reason added later.
    switch (reason) {
    case fit::DecodeError::NotFit:
        return Why::UnknownFormat;
    case fit::DecodeError::Truncated:
        return Why::Truncated;
    case fit::DecodeError::BadChecksum:
        return Why::BadChecksum;
    case fit::DecodeError::BadStructure:
        break;
    }
    return Why::BadStructure;
}

// A lap that starts this much before the laps taken end still follows them: its start is
// written in whole seconds, their ends add up times in milliseconds.
constexpr double kLapStartSlack = 2;

// FIT messages to lap ends: the lap messages when there are any, else the records cut by
// distance. A lap's time is its timer time (without pauses), or its elapsed time where the
// file gives no timer time. Laps are a partition of the run: a lap that starts before the laps
// already taken end (a manual lap over the auto laps) is none of its own, and a lap message
// with neither time nor distance is no lap. Record times are the timer's: the time between a
// stop and the next start of the timer (a pause) is left out, however long, as the watch
// leaves it out of its lap times. A value the file holds outside its bounds refuses the file;
// a field the file leaves out or marks invalid (NaN) is no value.
class FitLaps final : public fit::Sink
{
public:
    FitLaps(double splitMetres, const Refusal &refusal)
        : m_refusal(refusal), m_splitter(splitMetres)
    { }

    void lap(const fit::Lap &lap) override
    {
        ++m_lapCount;
        const double seconds =
                std::isfinite(lap.timerSeconds) ? lap.timerSeconds : lap.elapsedSeconds;
        if (!std::isfinite(seconds) && !std::isfinite(lap.metres))
            return;
        if (std::isfinite(seconds))
            m_refusal.check(Quantity::LapSeconds, seconds, Place::Lap, m_lapCount);
        if (std::isfinite(lap.metres))
            m_refusal.check(Quantity::LapMetres, lap.metres, Place::Lap, m_lapCount);
        if (lap.hasStartTime) {
            const double start = lap.startTime;
            m_firstLapStart = m_hasFirstLapStart ? std::min(m_firstLapStart, start) : start;
            m_hasFirstLapStart = true;
            if (m_hasLapSpan && start + kLapStartSlack < m_lapsEnd)
                return;
            const double span = std::isfinite(lap.elapsedSeconds) ? lap.elapsedSeconds : seconds;
            const double end = start + (std::isfinite(span) ? std::max(span, 0.0) : 0.0);
            m_lapsEnd = m_hasLapSpan ? std::max(m_lapsEnd, end) : end;
            m_hasLapSpan = true;
        }
        m_laps.add(seconds, lap.metres);
    }

    void timerEvent(const fit::TimerEvent &event) override
    {
        ++m_eventCount;
        checkTime(event.timestamp, Place::TimerEvent, m_eventCount);
        const double t = event.timestamp;
        // A stop before anything has started the clock has no running time to interrupt, so it is
        // passed over.
        if (!m_hasOrigin) {
            if (!event.start)
                return;
            m_hasOrigin = true;
            m_origin = t;
        } else if (event.start && m_paused) {
            // With the origin at 1000, a stop at 1300 and a start at 1360 add 60 here, and a
            // record at 1400 is then at 1400 - 1000 - 60 = 340 seconds. A second stop during a
            // pause matches no branch, so the pause still counts from the first one.
            m_pausedSeconds += std::max(0.0, t - m_pausedFrom);
            m_paused = false;
        } else if (!event.start && !m_paused) {
            m_paused = true;
            m_pausedFrom = t;
        }
    }

    void record(const fit::Record &record) override
    {
        // Counted before the timestamp test, so the number in a message is the record's place
        // among all records of the data.
        ++m_recordCount;
        if (!record.hasTimestamp)
            return;
        checkTime(record.timestamp, Place::Record, m_recordCount);
        const double t = record.timestamp;
        // When no start event came first, the run begins at its first timed record.
        if (!m_hasOrigin) {
            m_hasOrigin = true;
            m_origin = t;
        }
        double metres = record.metres;
        if (std::isfinite(metres)) {
            // The step is taken from the last record that had a distance, which need not be the
            // one just before.
            if (m_hasMetres)
                m_refusal.check(Quantity::DistanceStep, metres - m_lastMetres, Place::Record,
                                m_recordCount);
            m_hasMetres = true;
            m_lastMetres = metres;
        }
        const bool hasPosition = std::isfinite(record.latitude) && std::isfinite(record.longitude);
        if (hasPosition) {
            m_refusal.check(Quantity::Latitude, record.latitude, Place::Record, m_recordCount);
            m_refusal.check(Quantity::Longitude, record.longitude, Place::Record, m_recordCount);
        }
        // Without a distance field the distance is what the positions give.
        if (!std::isfinite(metres) && hasPosition) {
            // The first position has nothing to be measured from and yields 0 metres. With neither
            // distance nor position, metres stays NaN and the splitter ignores the sample.
            if (m_hasPosition) {
                const double step = lapends::greatCircleMetres(m_latitude, m_longitude,
                                                               record.latitude, record.longitude);
                if (Q_UNLIKELY(!watchrefusal::plausible(Quantity::PositionStep, step)))
                    refusePosition(record);
                m_positionMetres += step;
            }
            metres = m_positionMetres;
        }
        // Must come after the step above, which still needs the previous point.
        if (hasPosition) {
            m_hasPosition = true;
            m_latitude = record.latitude;
            m_longitude = record.longitude;
        }
        // Once the file has given a lap, its laps are what it gives: its records are still
        // checked, but cutting them would be work thrown away.
        if (!m_laps.ends().empty())
            return;
        // During a pause the clock stands still: with the origin at 1000 and a stop at 1300, a
        // record at 1320 gives 1320 - 1000 - 0 - 20 = 300.
        const double pausedNow = m_paused ? std::max(0.0, t - m_pausedFrom) : 0.0;
        m_splitter.add(t - m_origin - m_pausedSeconds - pausedNow, metres);
    }

    // When the activity started: its first lap's start, else its first time, in FIT seconds.
    std::optional<double> start() const
    {
        if (m_hasFirstLapStart)
            return m_firstLapStart;
        if (m_hasOrigin)
            return m_origin;
        return std::nullopt;
    }

    lapends::LapEnds ends() const
    {
        if (!m_laps.ends().empty()) {
            m_refusal.checkRun(m_laps.ends(), watchrefusal::Origin::Laps);
            return m_laps.ends();
        }
        lapends::LapEnds ends = m_splitter.finish();
        m_refusal.checkLaps(ends);
        m_refusal.checkRun(ends, watchrefusal::Origin::Points);
        return ends;
    }

private:
    // A time against the one before it in the file. While the timer is stopped the time may
    // go on without bound (a unit switched off for a month); it never goes back far.
    void checkTime(std::uint32_t timestamp, Place place, qint64 number)
    {
        const double t = timestamp;
        const double step = t - m_lastTime;
        if (Q_UNLIKELY(m_hasTime && !watchrefusal::plausible(Quantity::TimeStep, step)
                       && !(m_paused && step > 0)))
            refuseTime(timestamp, place, number);
        m_hasTime = true;
        m_lastTime = t;
    }

    // The refusals are out of line: what they compose would otherwise weigh on every record.
    [[noreturn]] Q_NEVER_INLINE void refuseTime(std::uint32_t timestamp, Place place,
                                                qint64 number) const
    {
        // Shown as the date and time it stands for.
        m_refusal.implausible(Quantity::TimeStep,
                              QDateTime::fromSecsSinceEpoch(fit::kEpoch + timestamp, Qt::UTC)
                                      .toString(Qt::ISODate),
                              place, number);
    }

    [[noreturn]] Q_NEVER_INLINE void refusePosition(const fit::Record &record) const
    {
        m_refusal.implausible(Quantity::PositionStep,
                              QString::number(record.latitude, 'f', 7) + QLatin1String(", ")
                                      + QString::number(record.longitude, 'f', 7),
                              Place::Record, m_recordCount);
    }

    const Refusal &m_refusal;
    lapends::LapAccumulator m_laps;
    lapends::DistanceSplitter m_splitter;
    qint64 m_lapCount = 0;
    qint64 m_recordCount = 0;
    qint64 m_eventCount = 0;
    bool m_hasTime = false;
    double m_lastTime = 0;
    bool m_hasMetres = false;
    double m_lastMetres = 0;
    bool m_hasOrigin = false;
    double m_origin = 0;
    bool m_paused = false;
    double m_pausedFrom = 0;
    double m_pausedSeconds = 0;
    bool m_hasLapSpan = false;
    double m_lapsEnd = 0; // where the laps taken end, in FIT seconds
    bool m_hasFirstLapStart = false;
    double m_firstLapStart = 0;
    bool m_hasPosition = false;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_positionMetres = 0;
};

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

lapends::LapEnds watchfile::readFit(QByteArrayView data, double splitMetres, const QString &name,
                                    const i18n::StringLookup &lookup, fit::CrcCheck crcCheck,
                                    Notes *notes)
{
    const Refusal refusal(name, lookup);
    FitLaps laps(splitMetres, refusal);
    lapends::LapEnds ends;
    fit::Ending ending = fit::Ending::Complete;
    try {
        ending = fit::decode(data, laps, crcCheck);
        ends = laps.ends();
    } catch (const fit::DecodeError &error) {
        refusal.refuse(whyOf(error.reason()));
    } catch (const lapends::TooManyLaps &) {
        refusal.refuse(Why::TooManyLaps);
    }
    if (notes) {
        notes->restCutShort = ending == fit::Ending::RestCutShort;
        if (const std::optional<double> start = laps.start())
            notes->startSeconds = double(fit::kEpoch) + *start;
    }
    return ends;
}

lapends::LapEnds watchfile::readXml(QIODevice &device, double splitMetres, const QString &name,
                                    const i18n::StringLookup &lookup, Notes *notes,
                                    xmllaps::Summary *summary)
{
    const Refusal refusal(name, lookup);
    lapends::LapEnds ends;
    xmllaps::Summary said;
    try {
        ends = xmllaps::read(device, splitMetres, kMaxXmlBytes, refusal, &said);
    } catch (const lapends::TooManyLaps &) {
        refusal.refuse(Why::TooManyLaps);
    }
    if (summary)
        *summary = said;
    if (notes) {
        *notes = Notes {};
        if (said.hasStart)
            notes->startSeconds = said.startSeconds;
    }
    return ends;
}

QString watchfile::notesText(const Notes &notes, const i18n::StringLookup &lookup)
{
    return notes.restCutShort ? lookup(ids::IDS_605) : QString();
}

std::optional<QByteArray> watchfile::open(const QString &path, const QString &name,
                                          const i18n::StringLookup &lookup, QFile &file)
{
    const Refusal refusal(name, lookup);
    fileio::openRegularFile(path, file);
    if (fit::hasFitHeader(file.peek(12))) {
        if (file.size() > kMaxFitBytes)
            refusal.refuse(Why::TooLarge, kMaxFitBytes >> 20);
        const QByteArray data = file.readAll();
        if (data.size() != file.size())
            throw UserError(fileio::cannotOpenMessage(path));
        return data;
    }
    if (file.size() > kMaxXmlBytes)
        refusal.refuse(Why::TooLarge, kMaxXmlBytes >> 20);
    return std::nullopt;
}

lapends::LapEnds watchfile::read(const QString &path, double splitMetres,
                                 const i18n::StringLookup &lookup, Notes *notes)
{
    const QString name = displayName(path);
    QFile file;
    if (const std::optional<QByteArray> data = open(path, name, lookup, file))
        return readFit(*data, splitMetres, name, lookup, fit::CrcCheck::Check, notes);
    return readXml(file, splitMetres, name, lookup, notes);
}
