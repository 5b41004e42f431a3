#include "import/activitysummary.h"

#include "i18n/stringids.h"
#include "import/fitdecoder.h"
#include "import/watchfile.h"
#include "import/xmllaps.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <new>

namespace {

using activitysummary::Sport;
using activitysummary::Summary;

QDateTime fitTime(std::uint32_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(fit::kEpoch + seconds, Qt::UTC);
}

// The sessions of a FIT file, its records passed over. A file of several sessions (a
// triathlon) is their sum, from the first one's start.
class Sessions final : public fit::Sink
{
public:
    bool wantsRecords() const override { return false; }

    void session(const fit::Lap &session) override
    {
        const double seconds =
                std::isfinite(session.timerSeconds) ? session.timerSeconds : session.elapsedSeconds;
        if (std::isfinite(seconds) && seconds > 0)
            m_seconds += seconds;
        if (std::isfinite(session.metres) && session.metres > 0)
            m_metres += session.metres;
        if (session.hasStartTime && (!m_hasStart || session.startTime < m_start)) {
            m_hasStart = true;
            m_start = session.startTime;
        }
        const Sport sport = activitysummary::fitSport(session.sport);
        m_sport = m_count == 0 || m_sport == sport ? sport : Sport::Multisport;
        ++m_count;
    }

    void lap(const fit::Lap &lap) override
    {
        if (lap.hasStartTime && !m_hasLapStart) {
            m_hasLapStart = true;
            m_lapStart = lap.startTime;
        }
    }

    bool any() const { return m_count > 0; }
    void fill(Summary &summary) const
    {
        summary.seconds = m_seconds;
        summary.metres = m_metres;
        summary.sport = m_sport;
        if (m_hasStart)
            summary.start = fitTime(m_start);
        else if (m_hasLapStart)
            summary.start = fitTime(m_lapStart);
    }

private:
    int m_count = 0;
    double m_seconds = 0;
    double m_metres = 0;
    bool m_hasStart = false;
    std::uint32_t m_start = 0;
    bool m_hasLapStart = false;
    std::uint32_t m_lapStart = 0;
    Sport m_sport = Sport::Unknown;
};

// The first time a file without sessions gives: its first record's or its first lap's start.
class FirstTime final : public fit::Sink
{
public:
    void record(const fit::Record &record) override
    {
        if (record.hasTimestamp)
            take(record.timestamp);
    }
    void lap(const fit::Lap &lap) override
    {
        if (lap.hasStartTime)
            take(lap.startTime);
    }
    void timerEvent(const fit::TimerEvent &event) override { take(event.timestamp); }

    bool has = false;
    std::uint32_t first = 0;

private:
    void take(std::uint32_t t)
    {
        if (!has) {
            has = true;
            first = t;
        }
    }
};

void readFit(const QByteArray &data, const QString &name, const i18n::StringLookup &lookup,
             Summary &summary)
{
    Sessions sessions;
    try {
        fit::decode(data, sessions);
    } catch (const fit::DecodeError &) {
        // The import's own reading says why, in its words.
        watchfile::readFit(data, 1000, name, lookup);
        throw;
    }
    if (sessions.any()) {
        sessions.fill(summary);
        // A session of time and no distance (a treadmill) or the other way round: the import's
        // reading says whether there is a run to enter after all, and if not, why.
        if (summary.seconds > 0 && summary.metres > 0)
            return;
        const lapends::LapEnds ends = watchfile::readFit(data, 1000, name, lookup);
        summary.seconds = ends.back().seconds;
        summary.metres = ends.back().metres;
        return;
    }
    // No session (a file cut from a longer one, a watch that writes none): the run is what an
    // import would take from it.
    const lapends::LapEnds ends = watchfile::readFit(data, 1000, name, lookup);
    summary.seconds = ends.back().seconds;
    summary.metres = ends.back().metres;
    FirstTime first;
    fit::decode(data, first);
    if (first.has)
        summary.start = fitTime(first.first);
}

void readXml(QFile &file, const QString &name, const i18n::StringLookup &lookup, Summary &summary)
{
    xmllaps::Summary said;
    const lapends::LapEnds ends = watchfile::readXml(file, 1000, name, lookup, nullptr, &said);
    summary.seconds = ends.back().seconds;
    summary.metres = ends.back().metres;
    summary.sport = activitysummary::namedSport(said.sport);
    if (said.hasStart)
        summary.start =
                QDateTime::fromMSecsSinceEpoch(std::llround(said.startSeconds * 1000), Qt::UTC);
}

void readInto(Summary &summary, const i18n::StringLookup &lookup)
{
    const QString name = QFileInfo(summary.path).fileName();
    QFile file;
    if (const std::optional<QByteArray> data = watchfile::open(summary.path, name, lookup, file))
        readFit(*data, name, lookup, summary);
    else
        readXml(file, name, lookup, summary);
}

} // namespace

Summary activitysummary::read(const QString &path, const i18n::StringLookup &lookup)
{
    Summary summary;
    summary.path = path;
    try {
        readInto(summary, lookup);
    } catch (const UserError &error) {
        summary.error = error.text();
    } catch (const fit::DecodeError &) {
        // Not reached: the import's reading of the same bytes throws its UserError first.
        summary.error = fileio::loadFailedMessage();
    } catch (const std::bad_alloc &) {
        summary.error = fileio::loadFailedMessage();
    }
    if (!summary.readable()) {
        summary.start = QDateTime();
        summary.sport = Sport::Unknown;
        summary.seconds = 0;
        summary.metres = 0;
    }
    return summary;
}

Sport activitysummary::fitSport(int sport)
{
    // The FIT profile's sport enum.
    switch (sport) {
    case -1:
        return Sport::Unknown;
    case 1:
        return Sport::Running;
    case 2:
        return Sport::Cycling;
    case 5:
        return Sport::Swimming;
    case 11:
        return Sport::Walking;
    case 12:
        return Sport::CrossCountrySkiing;
    case 15:
        return Sport::Rowing;
    case 17:
        return Sport::Hiking;
    case 18:
        return Sport::Multisport;
    default:
        return Sport::Other;
    }
}

Sport activitysummary::namedSport(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n.isEmpty())
        return Sport::Unknown;
    const auto has = [&n](const char *word) {
        return n.contains(QLatin1String(word));
    };
    // Strava writes "running" and "cycling", Garmin's TCX "Running" and "Biking", others
    // "Run", "Ride", "hike"; a trail run is running, a ski tour skiing.
    if (has("run"))
        return Sport::Running;
    if (has("cycl") || has("bik") || has("ride"))
        return Sport::Cycling;
    if (has("swim"))
        return Sport::Swimming;
    if (has("walk"))
        return Sport::Walking;
    if (has("hik"))
        return Sport::Hiking;
    if (has("ski"))
        return Sport::CrossCountrySkiing;
    if (has("row"))
        return Sport::Rowing;
    if (has("multi") || has("triathlon"))
        return Sport::Multisport;
    return Sport::Other;
}

QString activitysummary::sportName(Sport sport, const i18n::StringLookup &lookup)
{
    const char *id = nullptr;
    switch (sport) {
    case Sport::Unknown:
        return QString();
    case Sport::Running:
        id = ids::IDS_616;
        break;
    case Sport::Cycling:
        id = ids::IDS_617;
        break;
    case Sport::Swimming:
        id = ids::IDS_618;
        break;
    case Sport::Walking:
        id = ids::IDS_619;
        break;
    case Sport::Hiking:
        id = ids::IDS_620;
        break;
    case Sport::CrossCountrySkiing:
        id = ids::IDS_621;
        break;
    case Sport::Rowing:
        id = ids::IDS_622;
        break;
    case Sport::Multisport:
        id = ids::IDS_623;
        break;
    case Sport::Other:
        id = ids::IDS_624;
        break;
    }
    return lookup(QLatin1String(id));
}
