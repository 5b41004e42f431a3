#pragma once

#include "i18n/lookup.h"
#include "split/entryfields.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/regionalsettings.h"
#include "split/runningstate.h"
#include "split/units.h"

#include <QChar>
#include <functional>

// Entering splits, deriving a split from typed totals, recomputing the table after hand edits
// and clearing it. Works on the table, the entry fields and the running state it is given; the
// window supplies them, the lookup of its language for the header, and runs the chart rebuild
// where one is due.
class SplitRecorder
{
public:
    SplitRecorder(LineStore &table, EntryFields &fields, RunningState &state,
                  const RegionalSettings &rs, i18n::StringLookup lookup);

    // Header of a new table and the start-up running state (UnitsPerKm back to 1000).
    void startNewTable();

    // The key filter of both distance fields: digits, backspace and the decimal separator pass.
    static bool acceptsKey(QChar key, const RegionalSettings &rs);

    // MaskEdit2Change / MaskEdit4Change: set the split field from the typed total.
    // Throw UserError when the total does not convert; the split field then keeps its text.
    void totalTimeChanged();
    void totalDistanceChanged();
    // The same while the user is still typing: a total that does not convert (yet) leaves the
    // split field as it is and reports nothing; false then.
    bool tryTotalTimeChanged();
    bool tryTotalDistanceChanged();

    // BitBtn1Click without the focus move: appends one row and updates the running state.
    // Throws UserError when the split time or distance does not convert, or when the total
    // distance would pass the largest number; what was already set in the fields stays, no row
    // is added and the running state is unchanged. A pace that cannot be worked out (no distance)
    // is 0, in the row (00:00:00) and in SplitPace / TotalPace.
    void insert(units::SpeedUnit unit);

    // BitBtn2Click: renumbers and recomputes every readable row, recounts the running state,
    // runs rebuildChart (when given) and writes the totals into the total fields, the total
    // time in the long time format's 24-hour form. Reads the table once through forEachLine and,
    // when any row changed, writes it back with one setParsedText(). A row whose split distance
    // would take the total past the largest number counts for nothing. The derivations of the
    // total fields run through EntryFields::setText and may throw UserError, as when typing.
    void update(units::SpeedUnit unit, const std::function<void()> &rebuildChart = {});

    // BitBtn3Click after the user confirmed: a fresh header, totals and count back to 0.
    void eraseAll();

private:
    // Room for the text of a rewritten row: its number and eight cells after tabs.
    static constexpr std::size_t kRowRoom = 12 + 8 * (1 + formats::kCellRoom);
    // Update's work on one line, read from its parsed row when the store holds one, else from
    // its text: false when the row is skipped or abandoned, else `line` (kRowRoom long) holds
    // its new text, `length` characters. `written`, when given, receives what
    // splittable::parseRow makes of the new text.
    bool rewriteRow(const splittable::ParsedRow *parsed, const LineStore::LineText &text,
                    units::SpeedUnit unit, double perKm, char16_t *line, qsizetype &length,
                    splittable::ParsedRow *written);

    LineStore &m_table;
    EntryFields &m_fields;
    RunningState &m_state;
    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
};
