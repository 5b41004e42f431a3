/*
 * Turns split files, taken as bytes or as a table in memory, into lists of splits, and works out
 * figures from those lists. Both sources ask for the same cells and pass each row through one
 * filter, so they drop the same kinds of row. Splits stay in the unit their rows were written in;
 * metres come in only where the caller names that unit. Packing and unpacking share one byte
 * layout, so a change to either needs the same change in the other.
 */
#include "library/runfile.h"

#include "split/linestore.h"

#include "split/formats.h"
#include "split/splitfile.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

using library::Split;
using namespace splittable;

constexpr CellSet kCells = cellBit(Number) | cellBit(SplitTime) | cellBit(SplitDistance);

// A row's split, when it is one anyone ran.
void addSplit(std::vector<Split> &splits, const std::optional<Row> &row)
{
    if (!row)
        return;
    // The row holds its time in days, so 0.003125 becomes 270 seconds.
    const double seconds = row->splitTime * formats::kSecondsPerDay;
    // The finite tests are needed beside the sign tests: NaN < 0 is false, so a NaN would
    // otherwise get in and spoil every sum it is added to.
    if (!std::isfinite(seconds) || !std::isfinite(row->splitDistance) || seconds < 0
        || row->splitDistance < 0)
        return;
    splits.push_back({seconds, row->splitDistance});
}

std::vector<Split> splitsOf(const QStringList &lines, const RegionalSettings &rs)
{
    std::vector<Split> splits;
    for (qsizetype i = 1; i < lines.size(); ++i)
        addSplit(splits, readRow(lines[i], kCells, rs));
    return splits;
}

// `rs` with the other decimal separator, for a file written under it.
RegionalSettings otherDecimals(const RegionalSettings &rs)
{
    RegionalSettings other = rs;
    // Both separators change together, or one character would end up serving as both. A decimal
    // separator that is not a comma is treated as a point.
    const bool comma = rs.decimalSeparator == QLatin1Char(',');
    other.decimalSeparator = comma ? QLatin1Char('.') : QLatin1Char(',');
    other.thousandSeparator = comma ? QLatin1Char(',') : QLatin1Char('.');
    return other;
}

} // namespace

namespace library {

std::vector<MetricSplit> inMetres(const std::vector<Split> &splits, units::DistanceUnit unit)
{
    std::vector<MetricSplit> metric;
    metric.reserve(splits.size());
    for (const Split &s : splits)
        metric.push_back({s.seconds, metresOf(s.distance, unit)});
    return metric;
}

} // namespace library

namespace runfile {

std::optional<Contents> read(const QByteArray &data, const RegionalSettings &rs)
{
    QStringList lines;
    try {
        lines = splitfile::decode(data);
    } catch (const UserError &) {
        return std::nullopt;
    } catch (const splitfile::TooManyLines &) {
        return std::nullopt;
    }
    Contents contents;
    // The first settings that give even one split win, and the later ones are not tried. Each
    // attempt replaces the whole list, so splits read under different separators never mix.
    for (const RegionalSettings &settings :
         {rs, otherDecimals(rs), RegionalSettings::withPoint(), RegionalSettings::withComma()}) {
        contents.splits = splitsOf(lines, settings);
        if (!contents.splits.empty())
            return contents;
    }
    return std::nullopt;
}

std::vector<library::Split> splitsOfTable(const LineStore &table, const RegionalSettings &rs)
{
    std::vector<Split> splits;
    table.forEachLine([&](int i, const ParsedRow *parsed, const LineStore::LineText &text) {
        if (i == 0)
            return;
        // The line's text is asked for only when the table has no parsed row for it.
        addSplit(splits, parsed ? parsed->asRead(kCells) : readRow(text(), kCells, rs));
    });
    return splits;
}

Totals totals(const std::vector<library::Split> &splits, units::DistanceUnit unit)
{
    Totals t;
    t.splits = int(splits.size());
    double distance = 0;
    for (const library::Split &s : splits) {
        distance += s.distance;
        t.seconds += s.seconds;
        if (s.distance > 0) {
            // A mile run in 480 s is 1609 m, so its pace is 480 / 1.609, about 298.3 s per km.
            // Stops skip this division by zero but have already added their time.
            const double pace = s.seconds / (library::metresOf(s.distance, unit) / 1000);
            if (t.bestSplitSecondsPerKm == 0 || pace < t.bestSplitSecondsPerKm)
                t.bestSplitSecondsPerKm = pace;
        }
    }
    t.metres = library::metresOf(distance, unit);
    return t;
}

QByteArray pack(const std::vector<library::Split> &splits)
{
    // The bytes start uninitialised, so the loop must fill exactly this size: 16 bytes a split, 48
    // for three.
    QByteArray data(qsizetype(splits.size() * 2 * sizeof(double)), Qt::Uninitialized);
    char *out = data.data();
    for (const library::Split &s : splits) {
        qToLittleEndian(s.seconds, out);
        qToLittleEndian(s.distance, out + sizeof(double));
        out += 2 * sizeof(double);
    }
    return data;
}

std::vector<library::Split> unpack(const QByteArray &data)
{
    std::vector<library::Split> splits;
    constexpr qsizetype kEach = 2 * sizeof(double);
    // The loop below ends only when it lands exactly on the end, so a remainder would carry it
    // past the data: 40 bytes hold two splits and leave 8 over.
    if (data.size() % kEach != 0)
        return splits;
    splits.reserve(size_t(data.size() / kEach));
    for (const char *in = data.constData(); in != data.constData() + data.size(); in += kEach)
        splits.push_back(
                {qFromLittleEndian<double>(in), qFromLittleEndian<double>(in + sizeof(double))});
    return splits;
}

} // namespace runfile
