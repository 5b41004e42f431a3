#include "split/splitrecorder.h"

#include "split/formats.h"
#include "split/linestore.h"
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

} // namespace

SplitRecorder::SplitRecorder(LineStore &table, EntryFields &fields, RunningState &state,
                             const RegionalSettings &rs, i18n::StringLookup lookup,
                             StepRunner runDerivation)
    : m_table(&table), m_held(fields), m_fields(m_held), m_state(state), m_rs(rs), m_lookup(std::move(lookup)),
      m_runDerivation(std::move(runDerivation))
{
    if (!m_runDerivation)
        m_runDerivation = [](const std::function<void()> &step) { step(); };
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
    // A text that does not convert: its conversion says why.
    if (!tryTotalTimeChanged())
        formats::parseTime(m_fields.text(EntryFields::TotalTime), m_rs);
}

bool SplitRecorder::tryTotalTimeChanged()
{
    double total = 0;
    if (!formats::tryParseTime(m_fields.text(EntryFields::TotalTime), m_rs, total))
        return false;
    // The split is measured from the totals of the last Insert or Update, never from the field.
    m_fields.setText(EntryFields::SplitTime, formats::timeHms(m_state.TotalTime - total, m_rs));
    return true;
}

bool SplitRecorder::tryTotalDistanceChanged()
{
    double total = 0;
    if (!formats::tryParseNumber(m_fields.text(EntryFields::TotalDistance), m_rs, total))
        return false;
    m_fields.setText(EntryFields::SplitDistance,
                     formats::fixed2(std::fabs(m_state.TotalDistance - total), m_rs));
    return true;
}

void SplitRecorder::totalDistanceChanged()
{
    if (!tryTotalDistanceChanged())
        formats::parseNumber(m_fields.text(EntryFields::TotalDistance), m_rs);
}

int SplitRecorder::totalWrites(EntryFields::Field total) const
{
    return m_totalWrites[total == EntryFields::TotalTime ? 0 : 1];
}

void SplitRecorder::writeTotal(EntryFields::Field total, const QString &text)
{
    if (!m_fields.setText(total, text))
        return;
    const bool time = total == EntryFields::TotalTime;
    ++m_totalWrites[time ? 0 : 1];
    // Read back from the field, as a typed total is: the split is what the field shows less
    // the totals of the last Insert or Update.
    m_runDerivation([this, time] {
        if (time)
            totalTimeChanged();
        else
            totalDistanceChanged();
    });
}

void SplitRecorder::insert(units::SpeedUnit unit)
{
    // Each total is written into its field first, and the split beside it derived from that
    // total, so the row shows what the fields show.
    const double splitTime = formats::parseTime(m_fields.text(EntryFields::SplitTime), m_rs);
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

bool SplitRecorder::rewriteRow(const splittable::ParsedRow *parsed, const LineStore::LineText &text,
                               units::SpeedUnit unit, double perKm, char16_t *line,
                               qsizetype &length, splittable::ParsedRow *written)
{
    const auto row = parsed ? parsed->asRead(splittable::kRecomputeCells)
                            : splittable::readRow(text(), splittable::kRecomputeCells, m_rs);
    if (!row)
        return false;
    // A distance that takes the sum past the largest number could be written nowhere: the
    // row is passed over like one that cannot be read, and the totals stay finite.
    const double totalDistance = m_state.TotalDistance + row->splitDistance;
    if (!std::isfinite(totalDistance))
        return false;
    // The total time is the row's own; the total distance is added up. Both count even when
    // the row's arithmetic below is abandoned.
    m_state.TotalTime = row->totalTime;
    m_state.TotalDistance = totalDistance;

    double totalPace = 0;
    if (!pace(m_state.TotalTime, m_state.TotalDistance, perKm, totalPace))
        return false;
    m_state.TotalPace = totalPace;
    double splitPace = 0;
    if (!pace(row->splitTime, row->splitDistance, perKm, splitPace))
        return false;
    double totalSpeed = 0;
    if (!speed(m_state.TotalTime, m_state.TotalDistance, perKm, totalSpeed))
        return false;
    double splitSpeed = 0;
    if (row->splitTime != 0 && !speed(row->splitTime, row->splitDistance, perKm, splitSpeed))
        return false;

    units::convertToSpeedUnit(unit, splitPace, m_state.TotalPace, splitSpeed, totalSpeed);
    ++m_state.SplitCount;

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

void SplitRecorder::update(units::SpeedUnit unit, const std::function<void()> &rebuildChart)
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
    m_table->forEachLine(
            [&](int i, const splittable::ParsedRow *parsed, const LineStore::LineText &old) {
                if (i > 0)
                    after.append(QLatin1Char('\n'));
                handRows = handRows && parsed;
                if (handRows)
                    rows.emplace_back();
                splittable::ParsedRow *written = handRows ? &rows.back() : nullptr;
                if (i > 0 && rewriteRow(parsed, old, unit, perKm, line.data(), length, written)) {
                    const QStringView rewritten(reinterpret_cast<const QChar *>(line.data()),
                                                length);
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

    if (rebuildChart)
        rebuildChart();

    writeTotal(EntryFields::TotalDistance, formats::fixed2(m_state.TotalDistance, m_rs));
    // The long time format's hours (one digit or two) in their 24-hour form: the field takes no
    // AM/PM text, and the derivation must read back the same total.
    writeTotal(EntryFields::TotalTime, formats::timeLong(m_state.TotalTime, m_rs));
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
