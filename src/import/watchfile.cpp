#include "import/watchfile.h"

#include "import/fitdecoder.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Reasons, by string id, that follow "'name' is not a watch file Stridemark can read: ".
enum class Why {
    UnknownFormat,
    Truncated,
    BadChecksum,
    BadStructure,
    NothingToImport,
    TooLarge,
    TooManyLaps,
    BadXml,
    BadValue,
};

// What every message about one file needs: its name and the language to say it in.
struct Source
{
    const QString &name;
    const i18n::StringLookup &lookup;
};

QString reasonText(const i18n::StringLookup &LookupString, Why why, qint64 number)
{
    switch (why) {
    case Why::UnknownFormat:
        return LookupString(QStringLiteral("IDS_203"));
    case Why::Truncated:
        return LookupString(QStringLiteral("IDS_204"));
    case Why::BadChecksum:
        return LookupString(QStringLiteral("IDS_205"));
    case Why::BadStructure:
        return LookupString(QStringLiteral("IDS_206"));
    case Why::NothingToImport:
        return LookupString(QStringLiteral("IDS_207"));
    case Why::TooLarge:
        return LookupString(QStringLiteral("IDS_208")).arg(number);
    case Why::TooManyLaps:
        return LookupString(QStringLiteral("IDS_209")).arg(lapends::kMaxLaps);
    case Why::BadXml:
        return LookupString(QStringLiteral("IDS_211")).arg(number);
    case Why::BadValue:
        return LookupString(QStringLiteral("IDS_212")).arg(number);
    }
    return QString();
}

[[noreturn]] void refuse(const Source &source, Why why, qint64 number = 0)
{
    throw UserError(source.lookup(QStringLiteral("IDS_202"))
                            .arg(source.name, reasonText(source.lookup, why, number)));
}

Why whyOf(fit::DecodeError::Reason reason)
{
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

// FIT messages to lap ends: the lap messages when there are any, else the records cut by
// distance. Record times are the timer's: the time between a stop and the next start of the
// timer (a pause) is left out, as the watch leaves it out of its lap times.
class FitLaps final : public fit::Sink
{
public:
    explicit FitLaps(double splitMetres) : m_splitter(splitMetres) { }

    void lap(const fit::Lap &lap) override
    {
        m_laps.add(std::isfinite(lap.timerSeconds) ? lap.timerSeconds : lap.elapsedSeconds,
                   lap.metres);
    }

    void timerEvent(const fit::TimerEvent &event) override
    {
        const double t = event.timestamp;
        if (!m_hasOrigin) {
            if (!event.start)
                return;
            m_hasOrigin = true;
            m_origin = t;
        } else if (event.start && m_paused) {
            m_pausedSeconds += std::max(0.0, t - m_pausedFrom);
            m_paused = false;
        } else if (!event.start && !m_paused) {
            m_paused = true;
            m_pausedFrom = t;
        }
    }

    void record(const fit::Record &record) override
    {
        if (!record.hasTimestamp)
            return;
        const double t = record.timestamp;
        if (!m_hasOrigin) {
            m_hasOrigin = true;
            m_origin = t;
        }
        double metres = record.metres;
        // Without a distance field the distance is what the positions give.
        const bool hasPosition = std::isfinite(record.latitude) && std::isfinite(record.longitude);
        if (!std::isfinite(metres) && hasPosition) {
            if (m_hasPosition)
                m_positionMetres += lapends::greatCircleMetres(m_latitude, m_longitude,
                                                               record.latitude, record.longitude);
            metres = m_positionMetres;
        }
        if (hasPosition) {
            m_hasPosition = true;
            m_latitude = record.latitude;
            m_longitude = record.longitude;
        }
        const double pausedNow = m_paused ? std::max(0.0, t - m_pausedFrom) : 0.0;
        m_splitter.add(t - m_origin - m_pausedSeconds - pausedNow, metres);
    }

    lapends::LapEnds ends() const
    {
        if (!m_laps.ends().empty())
            return m_laps.ends();
        return m_splitter.finish();
    }

private:
    lapends::LapAccumulator m_laps;
    lapends::DistanceSplitter m_splitter;
    bool m_hasOrigin = false;
    double m_origin = 0;
    bool m_paused = false;
    double m_pausedFrom = 0;
    double m_pausedSeconds = 0;
    bool m_hasPosition = false;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_positionMetres = 0;
};

double number(QXmlStreamReader &xml, const Source &source)
{
    const QString text = xml.readElementText();
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        refuse(source, Why::BadValue, xml.lineNumber());
    return value;
}

// TCX: the laps, each its TotalTimeSeconds and DistanceMeters. Laps stand in Activities and
// Activity (at most a few levels down); everything else, the track inside a lap included, is
// skipped whole.
void readTcxLaps(QXmlStreamReader &xml, lapends::LapAccumulator &laps, const Source &source,
                 int depth)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Lap")) {
            double seconds = 0;
            double metres = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("TotalTimeSeconds"))
                    seconds = number(xml, source);
                else if (xml.name() == QLatin1String("DistanceMeters"))
                    metres = number(xml, source);
                else
                    xml.skipCurrentElement();
            }
            laps.add(seconds, metres);
        } else if (depth < 4
                   && (xml.name() == QLatin1String("Activities")
                       || xml.name() == QLatin1String("Activity"))) {
            readTcxLaps(xml, laps, source, depth + 1);
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds since 1970 of an ISO 8601 date and time. GPX writers almost all write
// "2024-05-12T07:30:00Z" or with fractions; that form is read directly (a track of a million
// points spends most of its time here otherwise), anything else through QDateTime.
bool utcSeconds(QStringView text, double &seconds)
{
    const auto digits = [text](qsizetype at, qsizetype n, int &value) {
        value = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() >= 20 && text.back() == u'Z' && text[4] == u'-' && text[7] == u'-'
        && text[10] == u'T' && text[13] == u':' && text[16] == u':' && digits(0, 4, year)
        && digits(5, 2, month) && digits(8, 2, day) && digits(11, 2, hour) && digits(14, 2, minute)
        && digits(17, 2, second) && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24
        && minute < 60 && second < 60) {
        double fraction = 0;
        const qsizetype end = text.size() - 1;
        if (end > 19) {
            if (text[19] != u'.' || end == 20)
                return false;
            double scale = 0.1;
            for (qsizetype i = 20; i < end; ++i, scale /= 10) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return false;
                fraction += (c - u'0') * scale;
            }
        }
        seconds = double(daysFromCivil(year, month, day)) * 86400 + hour * 3600 + minute * 60
                + second + fraction;
        return true;
    }
    const QDateTime at = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!at.isValid())
        return false;
    seconds = double(at.toMSecsSinceEpoch()) / 1000.0;
    return true;
}

// GPX: every track point with a time, its distance along the great circle from the one
// before, cut by distance.
lapends::LapEnds readGpxPoints(QXmlStreamReader &xml, double splitMetres, const Source &source)
{
    lapends::DistanceSplitter splitter(splitMetres);
    bool started = false;
    double origin = 0;
    double metres = 0;
    double lastLat = 0;
    double lastLon = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement
            || xml.name() != QLatin1String("trkpt"))
            continue;
        bool latOk = false;
        bool lonOk = false;
        const double lat = xml.attributes().value(QLatin1String("lat")).toDouble(&latOk);
        const double lon = xml.attributes().value(QLatin1String("lon")).toDouble(&lonOk);
        if (!latOk || !lonOk || std::fabs(lat) > 90 || std::fabs(lon) > 180)
            refuse(source, Why::BadValue, xml.lineNumber());
        QString time;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("time"))
                time = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
        if (time.isEmpty())
            continue;
        double seconds = 0;
        if (!utcSeconds(QStringView(time).trimmed(), seconds))
            refuse(source, Why::BadValue, xml.lineNumber());
        if (!started) {
            started = true;
            origin = seconds;
        } else {
            metres += lapends::greatCircleMetres(lastLat, lastLon, lat, lon);
        }
        lastLat = lat;
        lastLon = lon;
        splitter.add(seconds - origin, metres);
    }
    return splitter.finish();
}

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

lapends::LapEnds watchfile::readFit(QByteArrayView data, double splitMetres, const QString &name,
                                    const i18n::StringLookup &lookup)
{
    const Source source {name, lookup};
    FitLaps laps(splitMetres);
    lapends::LapEnds ends;
    try {
        fit::decode(data, laps);
        ends = laps.ends();
    } catch (const fit::DecodeError &error) {
        refuse(source, whyOf(error.reason()));
    } catch (const lapends::TooManyLaps &) {
        refuse(source, Why::TooManyLaps);
    }
    if (ends.empty())
        refuse(source, Why::NothingToImport);
    return ends;
}

lapends::LapEnds watchfile::readXml(QIODevice &device, double splitMetres, const QString &name,
                                    const i18n::StringLookup &lookup)
{
    const Source source {name, lookup};
    QXmlStreamReader xml(&device);
    lapends::LapEnds ends;
    try {
        if (!xml.readNextStartElement())
            refuse(source, Why::UnknownFormat);
        if (xml.name() == QLatin1String("TrainingCenterDatabase")) {
            lapends::LapAccumulator laps;
            readTcxLaps(xml, laps, source, 0);
            ends = laps.ends();
        } else if (xml.name() == QLatin1String("gpx"))
            ends = readGpxPoints(xml, splitMetres, source);
        else
            refuse(source, Why::UnknownFormat);
    } catch (const lapends::TooManyLaps &) {
        refuse(source, Why::TooManyLaps);
    }
    // A document cut short or broken halfway is refused, not imported up to the fault.
    if (xml.hasError())
        refuse(source,
               xml.error() == QXmlStreamReader::PrematureEndOfDocumentError ? Why::Truncated
                                                                            : Why::BadXml,
               xml.lineNumber());
    if (ends.empty())
        refuse(source, Why::NothingToImport);
    return ends;
}

lapends::LapEnds watchfile::read(const QString &path, double splitMetres,
                                 const i18n::StringLookup &lookup)
{
    const QString name = displayName(path);
    const Source source {name, lookup};
    QFile file;
    fileio::openRegularFile(path, file);
    const QByteArray start = file.peek(12);
    if (fit::hasFitHeader(start)) {
        if (file.size() > kMaxFitBytes)
            refuse(source, Why::TooLarge, kMaxFitBytes >> 20);
        const QByteArray data = file.readAll();
        if (data.size() != file.size())
            throw UserError(fileio::cannotOpenMessage(path));
        return readFit(data, splitMetres, name, lookup);
    }
    if (file.size() > kMaxXmlBytes)
        refuse(source, Why::TooLarge, kMaxXmlBytes >> 20);
    return readXml(file, splitMetres, name, lookup);
}
