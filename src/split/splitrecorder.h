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
#include <optional>
#include <vector>

// Entering splits, deriving a split from typed totals, recomputing the table after hand edits
// and clearing it. Works on the table, the entry fields and the running state it is given, with
// the lookup of the run's language for the header. Where the recorder itself changes a total
// field (Insert, Update), it also sets the split beside it, as a typed total would: the fields
// are only texts to it. What is drawn of the table afterwards is its owner's business.
class SplitRecorder
{
public:
    // Runs a step of the recorder's work and decides what its error does (see the constructor).
    using StepRunner = std::function<void(const std::function<void()> &step)>;
    // A split as it is typed into the split fields.
    struct TypedSplit
    {
        QString time;
        QString distance;
    };

    // runDerivation runs the derivation that follows each total the recorder changes. By
    // default its UserError ends the command that wrote the total; the session reports it and
    // lets the command go on, so a total it cannot read back is reported where it was written.
    SplitRecorder(LineStore &table, EntryFields &fields, RunningState &state,
                  const RegionalSettings &rs, i18n::StringLookup lookup,
                  StepRunner runDerivation = {});

    const RunningState &state() const { return m_state; }
    const RegionalSettings &regionalSettings() const { return m_rs; }

    // Header of a new table and the start-up running state (UnitsPerKm back to 1000).
    void startNewTable();

    // The key filter of both distance fields: digits, backspace and the decimal separator pass.
    static bool acceptsKey(QChar key, const RegionalSettings &rs);

    // A total typed or put into its field: set the split field from the total field's text.
    // Throw UserError when the total does not convert, or when it is below the total so far (a
    // run does not go back); the split field then keeps its text.
    void totalTimeChanged();
    void totalDistanceChanged();
    // The same while the user is still typing: a total that does not convert (yet), or that is
    // below the total so far, leaves the split field as it is and reports nothing; false then.
    bool tryTotalTimeChanged();
    bool tryTotalDistanceChanged();
    // Whether the total field `total` holds a total that converts and is below the total so far,
    // as the fields show them: Insert records nothing while it does.
    bool totalBelow(EntryFields::Field total) const;
    // The error of such a total: "The total 00:40:05 is less than the total so far, 00:49:52."
    QString totalBelowMessage(EntryFields::Field total) const;
    // How often the recorder has changed the text of the total field `total`: a text the user
    // typed there is gone once this count moves.
    int totalWrites(EntryFields::Field total) const;

    // Insert, without the focus move: appends one row and updates the running state.
    // Each total is written into its field and, where its text changed, the split beside it is
    // derived from it, so the row shows what the fields show.
    // Throws UserError when the split time or distance does not convert, or when the total
    // distance would pass the largest number; what was already set in the fields stays, no row
    // is added and the running state is unchanged. A split longer than runbounds allows (a week,
    // 1,000 km) is refused the same way before anything is set. A pace that cannot be worked out
    // (no distance) is 0, in the row (00:00:00) and in SplitPace / TotalPace.
    void insert(units::SpeedUnit unit);

    // Update: renumbers and recomputes every readable row, recounts the running state and
    // writes the totals into the total fields, the total time as Insert writes it
    // ("hh:mm:ss"). Reads the table once through forEachLine and,
    // when any row changed, writes it back with one setParsedText(). A row whose split distance
    // would take the total past the largest number counts for nothing. The derivations that
    // follow the total fields run as after Insert.
    void update(units::SpeedUnit unit);
    // The running state counted from the table exactly as Update counts it, without rewriting a
    // row: after the table was replaced (Open) or cut short, the next Insert writes the row after
    // the table's last and adds up from its totals. Then as Update: the totals into the total
    // fields.
    void recount(units::SpeedUnit unit);
    // The number of rows Update would read (and so recount and recompute).
    int readableRows() const;

    // Removes the table's last row, with any blank lines after it, and recounts (see recount).
    // False, and nothing changes, when the table holds no line past its header but blank ones.
    bool deleteLastSplit(units::SpeedUnit unit);

    // Another distance unit for the run: the distances of every row Update reads, and of the two
    // distance fields, converted from the unit of fromUnitsPerKm to that of toUnitsPerKm, the
    // other cells left as they are (Update then works out the rest). Each row's total is the sum
    // of the split distances before it, as Update adds them up, converted and rounded to the two
    // decimals the table keeps; its split is the difference of two such totals, so the totals
    // come out right and no rounding adds up. A field that does not convert keeps its text.
    void convertDistances(double fromUnitsPerKm, double toUnitsPerKm);

    // Erase all, once the user confirmed: a fresh header, totals and count back to 0.
    void eraseAll();

    // Erase all, then each split typed into the split fields and inserted, as a user typing a
    // run off a watch would. The rows are gathered apart and the table written once at the end
    // (a text box appended to row by row is slow), and the fields likewise: typed as plain texts
    // and set once at the end (laying out a field's text is most of a typed split's cost), with
    // the rows and texts typing each split into the fields gives. When an Insert throws, the
    // table is left as it was; the fields and the running state stay as the splits before it
    // left them.
    void enterSplits(const std::vector<TypedSplit> &splits, units::SpeedUnit unit);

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
    // What Update works out for a row besides the running state.
    struct RowFigures
    {
        double splitPace = 0;
        double splitSpeed = 0;
        double totalSpeed = 0;
    };
    // Update's count of one row read: its total time and split distance go into the running
    // state, then its paces and speeds are worked out in `unit`. False when the row is passed
    // over (its distance would take the total past the largest number) or abandoned (a division
    // by zero); else it is counted in SplitCount and TotalPace is its total pace.
    bool countRow(const splittable::Row &row, units::SpeedUnit unit, double perKm,
                  RowFigures &figures);
    // Update's row of line i, from its parsed row when the store holds one, else from its text.
    std::optional<splittable::Row> recomputeRow(const splittable::ParsedRow *parsed,
                                                const LineStore::LineText &text) const;
    // Update's last step: the totals written into the total fields.
    void showTotals();

    // Writes a total field and, when its text changed, derives the split beside it.
    void writeTotal(EntryFields::Field total, const QString &text);
    // What a total field's text comes to.
    enum class TotalReading { Taken, Unreadable, Below };
    // Sets the split beside the total field `total` from its text, measured from the totals so
    // far, unless the text does not convert or, when refuseBelow, is below the total so far.
    TotalReading deriveSplit(EntryFields::Field total, bool refuseBelow);
    // deriveSplit, throwing UserError for a text it does not take.
    void derive(EntryFields::Field total, bool refuseBelow);

    // The fields the recorder types into: the given ones, or while enterSplits runs their texts
    // held apart, which reach the given fields once when it ends.
    class HeldFields final : public EntryFields
    {
    public:
        explicit HeldFields(EntryFields &given) : m_given(given) { }
        QString text(Field field) const override;
        bool setText(Field field, const QString &text) override;
        // From here on texts are held, starting from what the given fields show.
        void hold();
        // The held texts into the given fields; from here on every text goes straight there.
        void release();

    private:
        EntryFields &m_given;
        bool m_holding = false;
        QString m_texts[4];
    };

    // The table the recorder works on: the one it was given, or enterSplits' gathering one.
    LineStore *m_table;
    HeldFields m_held;
    EntryFields &m_fields;
    RunningState &m_state;
    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    StepRunner m_runDerivation;
    // How often each total's text was changed by the recorder, by totalWriteSlot().
    int m_totalWrites[2] = {};
    static int totalWriteSlot(EntryFields::Field total)
    {
        return total == EntryFields::TotalTime ? 0 : 1;
    }
};
