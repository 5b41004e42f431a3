/*
 * Turns each ground for rejecting a watch file into a UserError with a translated message. The
 * throwing methods first build a reason from a looked-up string and its arguments, then pass it to
 * throwReason(), which sets it beside the file's name. The two check methods work on finished lap
 * ends, which are running totals, and return normally only if nothing is refused. The name and the
 * lookup are held by reference, so both must outlive the Refusal.
 */
#include "import/watchrefusal.h"

#include "i18n/stringids.h"
#include "split/usererror.h"

#include <QStringView>
#include <cmath>

namespace {

constexpr qsizetype kShownCharacters = 24;

} // namespace

void watchrefusal::Refusal::throwReason(const QString &reason) const
{
    // Both arguments go in with one arg() call, so a "%1" inside a file name is kept as text and
    // not replaced by the reason.
    throw UserError(m_lookup(ids::IDS_202).arg(m_name, reason));
}

void watchrefusal::Refusal::refuse(Why why, qint64 number) const
{
    const auto text = [this](const char *id) {
        return m_lookup(QLatin1String(id));
    };
    // No case needs a break, because throwReason() never returns; a new case must throw as well or
    // it would run into the next one.
    switch (why) {
    case Why::UnknownFormat:
        throwReason(text(ids::IDS_203));
    case Why::Truncated:
        throwReason(text(ids::IDS_204));
    case Why::BadChecksum:
        throwReason(text(ids::IDS_205));
    case Why::BadStructure:
        throwReason(text(ids::IDS_206));
    case Why::NothingToImport:
        throwReason(text(ids::IDS_207));
    case Why::TooLarge:
        throwReason(text(ids::IDS_208).arg(number));
    case Why::TooManyLaps:
        // The limit comes from lapends here, so the caller's number is ignored.
        throwReason(text(ids::IDS_209).arg(lapends::kMaxLaps));
    case Why::BadXml:
        throwReason(text(ids::IDS_211).arg(number));
    case Why::BadValue:
        throwReason(text(ids::IDS_212).arg(number));
    case Why::Entities:
        throwReason(text(ids::IDS_224).arg(number));
    case Why::LapsWithoutDistance:
        throwReason(text(ids::IDS_600));
    case Why::LapsWithoutTime:
        throwReason(text(ids::IDS_601));
    case Why::PointsWithoutDistance:
        throwReason(text(ids::IDS_602));
    case Why::PointsWithoutTime:
        throwReason(text(ids::IDS_603));
    }
    // Reached only by a value that is none of the enumerators; it keeps the promise of
    // [[noreturn]].
    throwReason(text(ids::IDS_206));
}

void watchrefusal::Refusal::badEncoding(const QString &encoding, qint64 line) const
{
    // The line is made a string first so that both values fit the arg() overload that fills all
    // places at once.
    throwReason(m_lookup(ids::IDS_222).arg(shown(encoding), QString::number(line)));
}

void watchrefusal::Refusal::unknownEncoding(const QString &encoding) const
{
    throwReason(m_lookup(ids::IDS_223).arg(shown(encoding)));
}

void watchrefusal::Refusal::implausible(Quantity quantity, const QString &value, Place place,
                                        qint64 number) const
{
    const char *id = ids::IDS_213;
    switch (quantity) {
    case Quantity::LapSeconds:
        id = ids::IDS_213;
        break;
    case Quantity::LapMetres:
        id = ids::IDS_214;
        break;
    case Quantity::Latitude:
        id = ids::IDS_215;
        break;
    case Quantity::Longitude:
        id = ids::IDS_216;
        break;
    case Quantity::TimeStep:
        id = ids::IDS_217;
        break;
    case Quantity::DistanceStep:
        id = ids::IDS_218;
        break;
    case Quantity::PositionStep:
        id = ids::IDS_227;
        break;
    }
    // Two lookups are nested: the quantity picks the sentence, and placeText() supplies the
    // translated phrase for its second place.
    throwReason(m_lookup(QLatin1String(id)).arg(shown(value), placeText(place, number)));
}

QString watchrefusal::Refusal::placeText(Place place, qint64 number) const
{
    const char *where = ids::IDS_219;
    switch (place) {
    case Place::Line:
        where = ids::IDS_219;
        break;
    case Place::Lap:
        where = ids::IDS_220;
        break;
    case Place::Record:
        where = ids::IDS_221;
        break;
    case Place::TimerEvent:
        where = ids::IDS_226;
        break;
    }
    return m_lookup(QLatin1String(where)).arg(number);
}

void watchrefusal::Refusal::timeGoesBack(const QString &value, Place place, qint64 number) const
{
    throwReason(m_lookup(ids::IDS_604).arg(shown(value), placeText(place, number)));
}

void watchrefusal::Refusal::checkRun(const lapends::LapEnds &ends, Origin origin) const
{
    // This must come first, since back() on an empty list is undefined.
    if (ends.empty())
        refuse(Why::NothingToImport);
    const lapends::LapEnd &total = ends.back();
    const bool laps = origin == Origin::Laps;
    // The last end holds the whole run's totals: 1800 s and 0 m from laps gives
    // LapsWithoutDistance, from points PointsWithoutDistance.
    if (total.seconds > 0 && total.metres <= 0)
        refuse(laps ? Why::LapsWithoutDistance : Why::PointsWithoutDistance);
    if (total.metres > 0 && total.seconds <= 0)
        refuse(laps ? Why::LapsWithoutTime : Why::PointsWithoutTime);
    if (total.metres <= 0 && total.seconds <= 0)
        refuse(Why::NothingToImport);
}

void watchrefusal::Refusal::checkLaps(const lapends::LapEnds &ends) const
{
    lapends::LapEnd last;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Subtracting the previous end gives the lap itself: ends at 300 s and 620 s make the
        // second lap 320 s, reported as lap 2.
        check(Quantity::LapSeconds, ends[i].seconds - last.seconds, Place::Lap, qint64(i + 1));
        check(Quantity::LapMetres, ends[i].metres - last.metres, Place::Lap, qint64(i + 1));
        last = ends[i];
    }
}

QString watchrefusal::Refusal::shown(QStringView text)
{
    text = text.trimmed();
    if (text.size() <= kShownCharacters)
        return text.toString();
    // One character is given up for the ellipsis, so a text of 30 characters becomes 23 and the
    // ellipsis, 24 in all.
    return text.first(kShownCharacters - 1).toString() + QChar(0x2026);
}

void watchrefusal::Refusal::implausibleNumber(Quantity quantity, double value, Place place,
                                              qint64 number) const
{
    // Enough digits to tell a FIT value of milliseconds or centimetres exactly.
    implausible(quantity, QString::number(value, 'g', 12), place, number);
}
