// Arbitrary text through the row reader, the converters and Update. The converters must never
// crash, and what they accept must survive being written and read back.
#include "i18n/lookup.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Aborting instead of throwing keeps a failed check from being swallowed by the UserError handlers
// around many of the calls.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Just past the longest time a text gives, in days.
constexpr double kLongestTime = (formats::kMaxHours + 1) / 24.0;

// The throwing converters are the non-throwing ones and a message: each is tried on the first
// few texts an input gives them, not on every cell. A throw costs tens of microseconds under
// the sanitizers, and an input of a few hundred cells threw thousands of times, which made
// this target twenty times slower per input than the others.
constexpr int kThrowsPerInput = 4;
int g_throwsLeft = 0;

bool mayThrow()
{
    if (g_throwsLeft <= 0)
        return false;
    --g_throwsLeft;
    return true;
}

void checkTime(QStringView text, const RegionalSettings &rs)
{
    double days = -1;
    if (!formats::tryParseTime(text, rs, days)) {
        if (mayThrow()) {
            try {
                formats::parseTime(text, rs);
                check(false);
            } catch (const UserError &) { }
        }
        return;
    }
    check(days >= 0 && days < kLongestTime);
    check(formats::parseTime(formats::timeHms(days, rs), rs) == days);
    check(formats::parseTime(formats::timeHmsShort(days, rs), rs) == days);
}

void checkNumber(QStringView text, const RegionalSettings &rs)
{
    double value = 0;
    if (!formats::tryParseNumber(text, rs, value)) {
        if (mayThrow()) {
            try {
                formats::parseNumber(text, rs);
                check(false);
            } catch (const UserError &) { }
        }
        return;
    }
    check(std::isfinite(value));
    // Fifteen digits of the very largest doubles round above the largest double, which then
    // does not read back; nothing below that range may lose its value.
    if (std::fabs(value) >= 1e308)
        return;
    for (const QString &written :
         {formats::fixed2(value, rs), formats::upTo2(value, rs), formats::fixed1(value, rs)}) {
        double back = 0;
        check(formats::tryParseNumber(written, rs, back));
        check(std::fabs(back - value) <= 0.05 + std::fabs(value) * 1e-14);
    }
    formats::grouped(value, 2, rs);
}

void checkRows(const QStringList &lines, const RegionalSettings &rs)
{
    using namespace splittable;
    const CellSet sets[] = {kRecomputeCells, kChartCells, CellSet(0x3FE), CellSet(0),
                            cellBit(Number)};
    for (const QString &line : lines) {
        for (CellSet cells : sets) {
            const auto row = readRow(line, cells, rs);
            if (!row)
                continue;
            for (double v : {row->splitTime, row->splitPace, row->totalTime, row->totalPace})
                check(v >= 0 && v < kLongestTime);
            for (double v :
                 {row->splitDistance, row->splitSpeed, row->totalDistance, row->totalSpeed})
                check(std::isfinite(v));
        }
        const CellTexts texts = cutCells(line);
        for (int c = 1; c <= kCellCount; ++c) {
            checkTime(texts.cell[c], rs);
            checkNumber(texts.cell[c], rs);
        }
    }
}

// A table opened: recounted without a line changed, to the running state Update counts (the
// counts do not depend on the speed unit, so one Update serves both checks); a split inserted
// after the Update; the opened table converted to another unit line for line, its last row
// deleted.
void checkRecount(const QStringList &lines, const RegionalSettings &rs)
{
    MemoryLineStore opened(lines);
    MemoryLineStore updated(lines);
    MemoryEntryFields fields;
    MemoryEntryFields updatedFields;
    RunningState state;
    RunningState updatedState;
    SplitRecorder recorder(opened, fields, state, rs, i18n::lookupIn(i18n::English));
    SplitRecorder update(updated, updatedFields, updatedState, rs, i18n::lookupIn(i18n::English));
    updatedFields.texts[EntryFields::SplitTime] = lines.value(0);
    updatedFields.texts[EntryFields::SplitDistance] = lines.value(1);
    try {
        recorder.recount(units::SpeedUnit::Kmt);
    } catch (const UserError &) { }
    try {
        update.update(units::SpeedUnit::Mph);
    } catch (const UserError &) { }
    check(opened.lines() == lines);
    check(updated.count() == lines.size());
    check(state.SplitCount == updatedState.SplitCount);
    check(state.TotalTime == updatedState.TotalTime);
    check(state.TotalDistance == updatedState.TotalDistance);
    check(recorder.readableRows() >= state.SplitCount);
    try {
        update.insert(units::SpeedUnit::MphMin100m);
        check(updated.count() == lines.size() + 1);
    } catch (const UserError &) { }

    recorder.convertDistances(1000, 1 / 1.609);
    check(opened.count() == lines.size());
    const int before = opened.count();
    try {
        if (recorder.deleteLastSplit(units::SpeedUnit::Kmt))
            check(opened.count() < before && opened.count() >= 1);
        else
            check(opened.count() == before);
    } catch (const UserError &) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    g_throwsLeft = kThrowsPerInput;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const RegionalSettings settings[] = {RegionalSettings::withPoint(),
                                                RegionalSettings::withComma()};
    for (const RegionalSettings &rs : settings) {
        checkRows(lines, rs);
        for (const QString &line : lines) {
            checkTime(line, rs);
            checkNumber(line, rs);
        }
        checkRecount(lines, rs);
    }
    return 0;
}
