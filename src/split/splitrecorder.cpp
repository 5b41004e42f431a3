#include "split/splitrecorder.h"

#include "i18n/stringids.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/runbounds.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A quotient the way the arithmetic of a row treats it: a zero divisor, or a result that is no
// longer a finite number, makes the step fail.
bool quotient(double numerator, double denominator, double &result)
{
    if (denominator == 0 || !std::isfinite(denominator))
        return false;
    const double q = numerator / denominator;
    if (!std::isfinite(q))
        return false;
    result = q;
    return true;
}

// pace = time / (distance / UnitsPerKm), in days per kilometre
bool pace(double time, double distance, double unitsPerKm, double &result)
{
    double km = 0;
    return quotient(distance, unitsPerKm, km) && quotient(time, km, result);
}

// speed = (distance / UnitsPerKm) / (time * 24), in km/h
bool speed(double time, double distance, double unitsPerKm, double &result)
{
    double km = 0;
    return quotient(distance, unitsPerKm, km) && quotient(km, time * 24, result);
}

// Whether a separator leaves a row written with it one line of nine cells that reads in the
// box as it does on its own: no tab, line break or no-break space (which the box reads as a
// blank).
bool plainSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u != u'\t' && u != u'\r' && u != QChar::Nbsp && !splittable::breaksLine(u);
}

// QString::number(value) written at `out`, which is moved past it.
void writeNumber(char16_t *&out, int value)
{
    char16_t *const start = out;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *out++ = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *out++ = u'-';
    std::reverse(start, out);
}

// The messages of a split no run can hold, each naming the value as it was typed.
constexpr const char *kSplitTooFar = ids::IDS_760;
constexpr const char *kSplitTooLong = ids::IDS_761;

// Refuses a split time or distance beyond what a split of a run can hold (runbounds): typed by
// mistake, it would stand in the table with a speed of billions. A distance that does not
// convert is left to Insert's own reading to report.
void refuseSplitNoRunHolds(const EntryFields &fields, double splitTime, double unitsPerKm,
                           const RegionalSettings &rs, const i18n::StringLookup &lookup)
{
    if (!(splitTime * formats::kSecondsPerDay <= runbounds::kMaxSplitSeconds))
        throw UserError(lookup(QString::fromLatin1(kSplitTooLong))
                                .arg(fields.text(EntryFields::SplitTime).trimmed()));
    double distance = 0;
    const QString text = fields.text(EntryFields::SplitDistance);
    if (!formats::tryParseNumber(text, rs, distance))
        return;
    // Within a hair of the bound counts as on it: 1,000 km written in yards or miles comes back
    // a few bits off.
    const double km = distance / unitsPerKm;
    if (!(km <= runbounds::kMaxSplitKilometres * (1 + 1e-12))) {
        throw UserError(lookup(QString::fromLatin1(kSplitTooFar))
                                .arg(text.trimmed(),
                                     units::shortName(units::distanceUnit(unitsPerKm), lookup)));
    }
}

} // namespace

SplitRecorder::SplitRecorder(LineStore &table, EntryFields &fields, RunningState &state,
                             const RegionalSettings &rs, i18n::StringLookup lookup,
                             StepRunner runDerivation)
    : m_table(&table), m_held(fields), m_fields(m_held), m_state(state), m_rs(rs),
      m_lookup(std::move(lookup)), m_runDerivation(std::move(runDerivation))
{
    if (!m_runDerivation)
        m_runDerivation = [](const std::function<void()> &step) {
            step();
        };
}

void SplitRecorder::startNewTable()
{
    m_table->clear();
    splittable::writeHeader(*m_table, m_lookup);
    m_state.reset();
}

bool SplitRecorder::acceptsKey(QChar key, const RegionalSettings &rs)
{
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8)
            || key == rs.decimalSeparator;
}

void SplitRecorder::totalTimeChanged()
{
    derive(EntryFields::TotalTime, true);
}

void SplitRecorder::totalDistanceChanged()
{
    derive(EntryFields::TotalDistance, true);
}

bool SplitRecorder::tryTotalTimeChanged()
{
    return deriveSplit(EntryFields::TotalTime, true) == TotalReading::Taken;
}

bool SplitRecorder::tryTotalDistanceChanged()
{
    return deriveSplit(EntryFields::TotalDistance, true) == TotalReading::Taken;
}

bool SplitRecorder::totalBelow(EntryFields::Field total) const
{
    const QString text = m_fields.text(total);
    double value = 0;
    // Compared as the fields show totals, whole seconds and two decimals: a total that reads
    // the same as the total so far is no step back, whatever the last bits of a sum say.
    if (total == EntryFields::TotalTime) {
        return formats::tryParseTime(text, m_rs, value)
                && std::llround(value * formats::kSecondsPerDay)
                < std::llround(m_state.TotalTime * formats::kSecondsPerDay);
    }
    return formats::tryParseNumber(text, m_rs, value) && value < m_state.TotalDistance
            && formats::fixed2(value, m_rs) != formats::fixed2(m_state.TotalDistance, m_rs);
}

QString SplitRecorder::totalBelowMessage(EntryFields::Field total) const
{
    const QString soFar = total == EntryFields::TotalTime
            ? formats::timeHms(m_state.TotalTime, m_rs)
            : formats::fixed2(m_state.TotalDistance, m_rs);
    return m_lookup(ids::IDS_400).arg(m_fields.text(total).trimmed(), soFar);
}

SplitRecorder::TotalReading SplitRecorder::deriveSplit(EntryFields::Field total, bool refuseBelow)
{
    const QString text = m_fields.text(total);
    double value = 0;
    const bool time = total == EntryFields::TotalTime;
    if (time ? !formats::tryParseTime(text, m_rs, value)
             : !formats::tryParseNumber(text, m_rs, value))
        return TotalReading::Unreadable;
    if (refuseBelow && totalBelow(total))
        return TotalReading::Below;
    // The split is measured from the totals of the last Insert or Update, never from the field.
    if (time)
        m_fields.setText(EntryFields::SplitTime, formats::timeHms(m_state.TotalTime - value, m_rs));
    else
        m_fields.setText(EntryFields::SplitDistance,
                         formats::fixed2(std::fabs(m_state.TotalDistance - value), m_rs));
    return TotalReading::Taken;
}

void SplitRecorder::derive(EntryFields::Field total, bool refuseBelow)
{
    switch (deriveSplit(total, refuseBelow)) {
    case TotalReading::Taken:
        return;
    case TotalReading::Unreadable:
        // Its conversion says why.
        if (total == EntryFields::TotalTime)
            formats::parseTime(m_fields.text(total), m_rs);
        else
            formats::parseNumber(m_fields.text(total), m_rs);
        return;
    case TotalReading::Below:
        throw UserError(totalBelowMessage(total));
    }
}

int SplitRecorder::totalWrites(EntryFields::Field total) const
{
    return m_totalWrites[totalWriteSlot(total)];
}

void SplitRecorder::writeTotal(EntryFields::Field total, const QString &text)
{
    if (!m_fields.setText(total, text))
        return;
    ++m_totalWrites[totalWriteSlot(total)];
    // Read back from the field, as a typed total is: the split is what the field shows less
    // the totals of the last Insert or Update. A total the recorder writes follows from the
    // split typed, so it is never refused for being below the last.
    m_runDerivation([this, total] { derive(total, false); });
}

void SplitRecorder::insert(units::SpeedUnit unit)
{
    // Each total is written into its field first, and the split beside it derived from that
    // total, so the row shows what the fields show.
    const double splitTime = formats::parseTime(m_fields.text(EntryFields::SplitTime), m_rs);
    refuseSplitNoRunHolds(m_fields, splitTime, m_state.UnitsPerKm, m_rs, m_lookup);
    writeTotal(EntryFields::TotalTime, formats::timeHms(splitTime + m_state.TotalTime, m_rs));

    const double splitDistance =
            formats::parseNumber(m_fields.text(EntryFields::SplitDistance), m_rs);
    const double totalDistance = splitDistance + m_state.TotalDistance;
    // A total past the largest number would stand in its field as "INF", which nothing reads
    // back; the field keeps its last total instead.
    if (!std::isfinite(totalDistance))
        throw UserError(formats::invalidNumberMessage(formats::fixed2(totalDistance, m_rs)));
    writeTotal(EntryFields::TotalDistance, formats::fixed2(totalDistance, m_rs));

    // Both totals are read back before the count moves: a failed Insert leaves the running
    // state as it was, so the next one neither skips a number nor adds a split twice.
    const double newTotalTime = formats::parseTime(m_fields.text(EntryFields::TotalTime), m_rs);
    const double newTotalDistance =
            formats::parseNumber(m_fields.text(EntryFields::TotalDistance), m_rs);
    ++m_state.SplitCount;
    m_state.TotalTime = newTotalTime;
    m_state.TotalDistance = newTotalDistance;

    // Read back from the fields as they now are: the splits may have been rewritten above.
    double st = 0;
    double sd = 0;
    const bool splitOk = formats::tryParseTime(m_fields.text(EntryFields::SplitTime), m_rs, st)
            && formats::tryParseNumber(m_fields.text(EntryFields::SplitDistance), m_rs, sd);
    const double tt = m_state.TotalTime;
    const double td = m_state.TotalDistance;
    const double perKm = m_state.UnitsPerKm;

    // A pace that cannot be worked out (no distance) is 0 and shows as 00:00:00, rather than
    // carrying the previous split's pace into this row.
    if (!splitOk || !pace(st, sd, perKm, m_state.SplitPace))
        m_state.SplitPace = 0;
    if (!pace(tt, td, perKm, m_state.TotalPace))
        m_state.TotalPace = 0;
    double splitSpeed = 0;
    double totalSpeed = 0;
    if (!splitOk || !speed(st, sd, perKm, splitSpeed))
        splitSpeed = 0;
    if (!speed(tt, td, perKm, totalSpeed))
        totalSpeed = 0;

    units::convertToSpeedUnit(unit, m_state.SplitPace, m_state.TotalPace, splitSpeed, totalSpeed);

    const QString cells[splittable::kCellCount] = {
            QString::number(m_state.SplitCount),       m_fields.text(EntryFields::SplitTime),
            m_fields.text(EntryFields::SplitDistance), formats::timeHms(m_state.SplitPace, m_rs),
            formats::fixed2(splitSpeed, m_rs),         m_fields.text(EntryFields::TotalTime),
            m_fields.text(EntryFields::TotalDistance), formats::timeHms(m_state.TotalPace, m_rs),
            formats::fixed2(totalSpeed, m_rs),
    };
    m_table->append(splittable::joinCells(cells));
}

std::optional<splittable::Row> SplitRecorder::recomputeRow(const splittable::ParsedRow *parsed,
                                                           const LineStore::LineText &text) const
{
    return parsed ? parsed->asRead(splittable::kRecomputeCells)
                  : splittable::readRow(text(), splittable::kRecomputeCells, m_rs);
}

bool SplitRecorder::countRow(const splittable::Row &row, units::SpeedUnit unit, double perKm,
                             RowFigures &figures)
{
    // A distance that takes the sum past the largest number could be written nowhere: the
    // row is passed over like one that cannot be read, and the totals stay finite.
    const double totalDistance = m_state.TotalDistance + row.splitDistance;
    if (!std::isfinite(totalDistance))
        return false;
    // The total time is the row's own; the total distance is added up. Both count even when
    // the row's arithmetic below is abandoned.
    m_state.TotalTime = row.totalTime;
    m_state.TotalDistance = totalDistance;

    double totalPace = 0;
    if (!pace(m_state.TotalTime, m_state.TotalDistance, perKm, totalPace))
        return false;
    m_state.TotalPace = totalPace;
    figures = RowFigures();
    if (!pace(row.splitTime, row.splitDistance, perKm, figures.splitPace))
        return false;
    if (!speed(m_state.TotalTime, m_state.TotalDistance, perKm, figures.totalSpeed))
        return false;
    if (row.splitTime != 0 && !speed(row.splitTime, row.splitDistance, perKm, figures.splitSpeed))
        return false;

    units::convertToSpeedUnit(unit, figures.splitPace, m_state.TotalPace, figures.splitSpeed,
                              figures.totalSpeed);
    ++m_state.SplitCount;
    return true;
}

bool SplitRecorder::rewriteRow(const splittable::ParsedRow *parsed, const LineStore::LineText &text,
                               units::SpeedUnit unit, double perKm, char16_t *line,
                               qsizetype &length, splittable::ParsedRow *written)
{
    const std::optional<splittable::Row> row = recomputeRow(parsed, text);
    RowFigures figures;
    if (!row || !countRow(*row, unit, perKm, figures))
        return false;
    const auto [splitPace, splitSpeed, totalSpeed] = figures;

    // Built in one buffer kept across the rows: Update rewrites every row, and the table can be
    // long. Each cell comes with the value its text reads back as, so that the new table need
    // not be parsed again.
    using WriteCell = bool (*)(char16_t *&, double, const RegionalSettings &, double &);
    const WriteCell time = formats::writeTimeHms;
    const WriteCell upTo2 = formats::writeUpTo2;
    const WriteCell fixed2 = formats::writeFixed2;
    splittable::ParsedRow readBack;
    splittable::Row &r = readBack.row;
    const struct
    {
        WriteCell write;
        double value;
        double *read;
    } cells[] = {
            {time, row->splitTime, &r.splitTime},
            {upTo2, row->splitDistance, &r.splitDistance},
            {time, splitPace, &r.splitPace},
            {fixed2, splitSpeed, &r.splitSpeed},
            {time, m_state.TotalTime, &r.totalTime},
            {upTo2, m_state.TotalDistance, &r.totalDistance},
            {time, m_state.TotalPace, &r.totalPace},
            {fixed2, totalSpeed, &r.totalSpeed},
    };
    char16_t *at = line;
    writeNumber(at, m_state.SplitCount);
    r.number = m_state.SplitCount;
    readBack.converted = splittable::cellBit(splittable::Number);
    int cell = splittable::SplitTime;
    for (const auto &c : cells) {
        *at++ = u'\t';
        if (c.write(at, c.value, m_rs, *c.read))
            readBack.converted |= splittable::cellBit(splittable::Cell(cell));
        else
            *c.read = 0;
        ++cell;
    }
    length = at - line;
    if (written)
        *written = readBack;
    return true;
}

void SplitRecorder::update(units::SpeedUnit unit)
{
    m_state.TotalTime = 0;
    m_state.TotalDistance = 0;
    m_state.SplitCount = 0;

    // The table is read line by line and written back as one text: no string per line, no
    // second copy of the old text, and the rows the store holds parsed are taken as they are. A
    // rewritten row's old text only matters until the first row found changed, which decides
    // that the table is written back: past it, only the lines kept as they are are read.
    QString after;
    bool changed = false;
    const double perKm = m_state.UnitsPerKm;
    std::vector<char16_t> line(kRowRoom);
    qsizetype length = 0;
    // A store that keeps its rows parsed is handed the new rows with the new text. Separators
    // that would cut a row, or read as a blank in the box, would make its reading differ: it
    // parses the text itself then.
    std::vector<splittable::ParsedRow> rows;
    bool handRows = m_table->parsedRow(0) && plainSeparator(m_rs.decimalSeparator)
            && plainSeparator(m_rs.timeSeparator);
    if (handRows)
        rows.reserve(std::size_t(m_table->count()) + 1);
    m_table->forEachLine([&](int i, const splittable::ParsedRow *parsed,
                             const LineStore::LineText &old) {
        if (i > 0)
            after.append(QLatin1Char('\n'));
        handRows = handRows && parsed;
        if (handRows)
            rows.emplace_back();
        splittable::ParsedRow *written = handRows ? &rows.back() : nullptr;
        if (i > 0 && rewriteRow(parsed, old, unit, perKm, line.data(), length, written)) {
            const QStringView rewritten(reinterpret_cast<const QChar *>(line.data()), length);
            if (!changed)
                changed = rewritten != old();
            after.append(rewritten);
        } else {
            after.append(old());
            if (written)
                *written = *parsed;
        }
    });
    if (!handRows)
        rows = {};
    // One rebuild of the whole text: rewriting a text box line by line is the slow path. Every
    // line that is not a row rewritten, an empty last one included, comes back as it was.
    if (changed)
        m_table->setParsedText(after, std::move(rows));
    after = QString();
    rows = {};

    showTotals();
}

void SplitRecorder::showTotals()
{
    writeTotal(EntryFields::TotalDistance, formats::fixed2(m_state.TotalDistance, m_rs));
    // Two-digit hours, as Insert writes the total and as the field's mask shows them: a single
    // hour digit would stand after a blank ("_0:49:27"). No AM/PM text: the derivation must read
    // back the same total.
    writeTotal(EntryFields::TotalTime, formats::timeHms(m_state.TotalTime, m_rs));
}

void SplitRecorder::recount(units::SpeedUnit unit)
{
    m_state.TotalTime = 0;
    m_state.TotalDistance = 0;
    m_state.SplitCount = 0;
    const double perKm = m_state.UnitsPerKm;
    m_table->forEachLine(
            [&](int i, const splittable::ParsedRow *parsed, const LineStore::LineText &text) {
                if (i == 0)
                    return;
                RowFigures figures;
                if (const std::optional<splittable::Row> row = recomputeRow(parsed, text))
                    countRow(*row, unit, perKm, figures);
            });
    showTotals();
}

int SplitRecorder::readableRows() const
{
    int rows = 0;
    m_table->forEachLine(
            [&](int i, const splittable::ParsedRow *parsed, const LineStore::LineText &text) {
                if (i > 0 && recomputeRow(parsed, text))
                    ++rows;
            });
    return rows;
}

bool SplitRecorder::deleteLastSplit(units::SpeedUnit unit)
{
    int last = m_table->count() - 1;
    while (last > 0 && m_table->line(last).trimmed().isEmpty())
        --last;
    if (last < 1)
        return false;
    m_table->removeFrom(last);
    recount(unit);
    return true;
}

void SplitRecorder::convertDistances(double fromUnitsPerKm, double toUnitsPerKm)
{
    const double factor = toUnitsPerKm / fromUnitsPerKm;
    if (!std::isfinite(factor) || factor <= 0)
        return;
    // A distance as the table keeps it: rounded to two decimals, read back from its text. One
    // past the largest number has no text that reads back; it stays as it is, and is passed over.
    const auto kept = [this](double distance) {
        double read = distance;
        if (std::isfinite(distance))
            formats::tryParseNumber(formats::upTo2(distance, m_rs), m_rs, read);
        return read;
    };

    QString after;
    bool changed = false;
    double sum = 0;
    double convertedSum = 0;
    m_table->forEachLine(
            [&](int i, const splittable::ParsedRow *parsed, const LineStore::LineText &text) {
                if (i > 0)
                    after.append(QLatin1Char('\n'));
                const std::optional<splittable::Row> row =
                        i > 0 ? recomputeRow(parsed, text) : std::nullopt;
                // Passed over as Update passes it over: the sum would not be finite.
                if (!row || !std::isfinite(sum + row->splitDistance)) {
                    after.append(text());
                    return;
                }
                sum += row->splitDistance;
                const double total = kept(sum * factor);
                if (!std::isfinite(total)) {
                    after.append(text());
                    return;
                }
                const splittable::CellTexts cells = splittable::cutCells(text());
                QString texts[splittable::kCellCount];
                for (int c = 0; c < splittable::kCellCount; ++c)
                    texts[c] = cells.cell[c + 1].toString();
                texts[splittable::SplitDistance - 1] = formats::upTo2(total - convertedSum, m_rs);
                texts[splittable::TotalDistance - 1] = formats::upTo2(total, m_rs);
                convertedSum = total;
                after.append(splittable::joinCells(texts));
                changed = true;
            });
    if (changed)
        m_table->setText(after);

    // The fields' texts converted as they are, without a derivation: they stay as alike as
    // they were. A total typed there is replaced as by any total the recorder writes.
    for (const EntryFields::Field field :
         {EntryFields::SplitDistance, EntryFields::TotalDistance}) {
        double value = 0;
        if (!formats::tryParseNumber(m_fields.text(field), m_rs, value))
            continue;
        const double converted = value * factor;
        if (!std::isfinite(converted))
            continue;
        if (m_fields.setText(field, formats::fixed2(converted, m_rs))
            && field == EntryFields::TotalDistance)
            ++m_totalWrites[totalWriteSlot(field)];
    }
    m_state.TotalDistance = kept(m_state.TotalDistance * factor);
}

void SplitRecorder::eraseAll()
{
    m_table->clear();
    splittable::writeHeader(*m_table, m_lookup);
    m_state.SplitCount = 0;
    m_state.TotalDistance = 0;
    m_state.TotalTime = 0;
}

void SplitRecorder::enterSplits(const std::vector<TypedSplit> &splits, units::SpeedUnit unit)
{
    LineStore &table = *m_table;
    MemoryLineStore gathered;
    // Back to the given table however the splits end.
    struct Restore
    {
        LineStore *&current;
        LineStore &given;
        ~Restore() { current = &given; }
    } restore {m_table, table};
    m_table = &gathered;
    // The fields get what the splits before a failed one left in them, as the table does not.
    m_held.hold();
    struct Release
    {
        HeldFields &held;
        ~Release() { held.release(); }
    } release {m_held};
    eraseAll();
    for (const TypedSplit &split : splits) {
        m_fields.setText(EntryFields::SplitTime, split.time);
        m_fields.setText(EntryFields::SplitDistance, split.distance);
        insert(unit);
    }
    table.setLines(gathered.lines());
}

QString SplitRecorder::HeldFields::text(Field field) const
{
    return m_holding ? m_texts[field] : m_given.text(field);
}

bool SplitRecorder::HeldFields::setText(Field field, const QString &text)
{
    if (!m_holding)
        return m_given.setText(field, text);
    if (m_texts[field] == text)
        return false;
    m_texts[field] = text;
    return true;
}

void SplitRecorder::HeldFields::hold()
{
    for (int f = SplitTime; f <= TotalDistance; ++f)
        m_texts[f] = m_given.text(Field(f));
    m_holding = true;
}

void SplitRecorder::HeldFields::release()
{
    m_holding = false;
    for (int f = SplitTime; f <= TotalDistance; ++f)
        m_given.setText(Field(f), m_texts[f]);
}
