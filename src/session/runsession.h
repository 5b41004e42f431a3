#pragma once

#include "chart/seriesid.h"
#include "i18n/translator.h"
#include "plan/raceday.h"
#include "session/outcome.h"
#include "session/runsettings.h"
#include "split/entryfields.h"
#include "split/pendingtotals.h"
#include "split/regionalsettings.h"
#include "split/runningstate.h"
#include "split/splitfile.h"
#include "split/splitrecorder.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ClockSource;
class EntryFocus;
class LineStore;
namespace i18n {
class PropertyAccess;
}

// The run being recorded and every command on it. The session owns the split table's running
// state, the recorder that does its arithmetic, the totals the user is still typing, race day
// (the plan and the lap clock), the two comparison runs, the run's file name and whether it
// has changed since, and the run's settings with the language's texts.
//
// It knows no widget. The window hands it ports: the table (a line store), the four entry
// fields, the focus of the entry panel and the properties a language switch rewrites; tests
// hand it memory stand-ins. Every command returns what happened (Outcome): nothing is shown
// from here. What changed is said by signals as it happens, and settled() follows once the
// outermost command has ended, so whoever draws the run draws it once per command.
class RunSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunSession)

public:
    struct Ports
    {
        LineStore &table;
        EntryFields &fields;
        const ClockSource &clock;
        // Null: no focus to move (no window).
        EntryFocus *focus = nullptr;
        // Null: a language switch has no texts to rewrite, only the lookups follow it.
        i18n::PropertyAccess *properties = nullptr;
    };

    RunSession(Ports ports, const RegionalSettings &rs, QObject *parent = nullptr);
    ~RunSession() override;

    const RegionalSettings &regionalSettings() const { return m_rs; }
    // Changed only through the session's commands, so what follows a change has run before
    // settled() says it is over.
    const RunSettings &settings() const { return m_settings; }
    // SplitCount, TotalTime, TotalDistance, UnitsPerKm, SplitPace, TotalPace.
    const RunningState &state() const { return m_state; }
    LineStore &table() { return m_table; }
    const LineStore &table() const { return m_table; }
    const RaceDay &raceDay() const { return m_raceDay; }

    // The translation tables and the active language, which follows settings().language().
    i18n::Translator &translator() { return m_translator; }
    const i18n::Translator &translator() const { return m_translator; }
    // LookupString of the active language; valid while the session lives.
    i18n::StringLookup lookup() const { return m_translator.lookup(); }
    QString LookupString(const QString &id) const { return m_translator.LookupString(id); }
    // The number of languages the tables have (1 Danish, 2 English, ...).
    int languageCount() const { return m_translator.NumOfLanguages(); }

    // The split file the run was last opened from or saved to; empty for a new run or one taken
    // from a watch file.
    const QString &fileName() const { return m_fileName; }
    // When the watch activity the run was imported from started; nullopt for a run typed or
    // opened from a split file.
    const std::optional<QDateTime> &activityStart() const { return m_activityStart; }
    // True when the table was changed since start-up, the last save or open, and holds more
    // than its header; an edit undone counts as no change.
    bool hasUnsavedChanges() const;
    // The number of rows Update would read: what a unit change would convert.
    int readableRows() const;

    // A comparison run: the split file laid over the current run, as read.
    struct Comparison
    {
        QString fileName;
        QStringList lines;
    };
    const Comparison &comparison(ComparisonSlot slot) const;

    // A new table with its header and the running state as at start-up (the distance unit's
    // UnitsPerKm kept), counted as saved. Run once, when the window is made.
    void startNewTable();

    // --- The split table
    // Records the split in the split fields (totals the user still types are reported first;
    // the focus goes to the split time field). Refused, with nothing recorded, when a value
    // does not convert, lies outside what a run can hold, or a typed total is below the total
    // so far; Unchanged while a field that refused to be left waits for the user.
    Outcome insert();
    // Renumbers and recomputes every row in the units now chosen.
    Outcome update();
    // A fresh header, totals and count back to 0 (the caller has asked the user).
    Outcome eraseAll();
    // The last row off, the running state recounted; Unchanged when there is no row.
    Outcome deleteLastSplit();

    // What the user does to a total field: typed (`complete` false while a required place of
    // its mask is blank), or put a text there that was not typed (Escape back to the text
    // before the typing). Typing waits quietly; a text not typed is taken or refused at once.
    void totalTyped(EntryFields::Field total, bool complete);
    Outcome totalReplaced(EntryFields::Field total);
    // Escape took the total field back to what it showed before the typing: the split beside it
    // goes back to what it showed then too, rather than being worked out afresh.
    Outcome totalAbandoned(EntryFields::Field total);
    // The user left a total field: a total still waiting is reported now.
    Outcome totalFieldLeft();

    // --- Files
    // The table replaced by a split file's lines, the run going on from its last row.
    Outcome open(const QString &path);
    // The table replaced by a watch file's laps, entered as typed splits. Its notice says how
    // many laps were joined, when any were.
    Outcome importLaps(const QString &path);
    // The table written as a split file, in the table box's font.
    Outcome save(const QString &path, const splitfile::FontInfo &font);
    Outcome exportCsv(const QString &path);
    // A split file read into a comparison slot; the slot keeps its run when the read fails.
    Outcome compare(ComparisonSlot slot, const QString &path);
    void clearComparison(ComparisonSlot slot);

    // --- Settings
    // Another distance unit; with convert, the rows' distances are converted to it and the
    // table updated, else the numbers stay and are read in the new unit.
    Outcome setDistanceUnit(units::DistanceUnit unit, bool convert);
    // Another speed unit; with recompute, every pace and speed is worked out again (Update).
    Outcome setSpeedUnit(units::SpeedUnit unit, bool recompute);
    // The window's texts in language n, then (with update) Update, so the summary speaks it too.
    // Refused for a number the tables have no language for.
    Outcome setLanguage(int n, bool update = true);
    void setDisplayMode(DisplayMode mode);
    void setView3D(bool on);

    // --- Race day
    void setPlan(RacePlan plan);
    void clearPlan();
    // The plan written as a split file in the units in force, its header in the language now
    // in force; Unchanged without a plan.
    Outcome savePlan(const QString &path, const splitfile::FontInfo &font);
    void startClock();
    // Records the lap: the time since the last recorded lap, over the plan's next split or the
    // split distance field's distance, through Insert. The lap counts only once its row is
    // written: after a refusal the lap runs on. Unchanged when the clock is not running.
    Outcome lap();
    // Records the running lap as the last split when it has any time, then stops the clock. A
    // refused lap leaves the clock running, so nothing is lost.
    Outcome stopClock();

signals:
    // Rows from firstRow on were written, rewritten or removed (Insert, Update, Open, import,
    // Delete last split, a conversion): the chart and the summary follow.
    void rowsChanged(int firstRow);
    // The running state moved (a split recorded, the table recounted or erased).
    void totalsChanged();
    void planChanged();
    // Started, lapped or stopped.
    void clockChanged();
    void comparisonChanged(ComparisonSlot slot);
    // A split file opened, or the run saved to one: the recent files and the library note it.
    void fileOpened(const QString &path);
    void fileSaved(const QString &path);
    // The outermost command that changed anything has ended.
    void settled();

private:
    // Runs a command: a UserError or other failure it throws refuses it, texts reported while it
    // went on come first, and settled() follows the outermost one.
    Outcome command(const std::function<Outcome()> &body);
    class Scope;
    void touched();
    // The running state and the table after a command of the recorder's.
    void tableWritten(int firstRow);
    void markSaved();
    void applyLanguage(int n);
    // Lap's step: the running lap into the split fields and through Insert, committed once its
    // row is written.
    Outcome recordLap();
    // The split field beside a total field, and what it showed when typing in the total began.
    static EntryFields::Field splitOf(EntryFields::Field total);
    struct TypingStart
    {
        bool typing = false;
        QString split;
    };
    TypingStart &typingStart(EntryFields::Field total);
    void endTyping();

    LineStore &m_table;
    EntryFields &m_fields;
    EntryFocus *m_focus;
    i18n::PropertyAccess *m_properties;
    RegionalSettings m_rs;
    RunSettings m_settings;
    i18n::Translator m_translator;
    RunningState m_state;
    std::unique_ptr<SplitRecorder> m_recorder;
    std::unique_ptr<PendingTotals> m_pendingTotals;
    RaceDay m_raceDay;
    Comparison m_comparisons[2];
    QString m_fileName;
    std::optional<QDateTime> m_activityStart;
    TypingStart m_typingStarts[2];
    // Texts reported while the current command goes on (a total written that does not read
    // back), taken by the outermost command's outcome.
    QStringList m_reports;
    int m_depth = 0;
    bool m_dirty = false;
};
