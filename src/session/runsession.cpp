#include "session/runsession.h"

#include "i18n/propertyaccess.h"
#include "import/csvexport.h"
#include "import/lapimport.h"
#include "import/watchfile.h"
#include "session/entryfocus.h"
#include "split/linestore.h"
#include "split/usererror.h"

#include <QFileInfo>
#include <cmath>

// Counts the commands under way; settled() follows the outermost one when anything changed.
class RunSession::Scope
{
public:
    explicit Scope(RunSession &session) : m_session(session) { ++m_session.m_depth; }
    ~Scope()
    {
        if (--m_session.m_depth == 0 && m_session.m_dirty) {
            m_session.m_dirty = false;
            emit m_session.settled();
        }
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    RunSession &m_session;
};

RunSession::RunSession(Ports ports, const RegionalSettings &rs, QObject *parent)
    : QObject(parent), m_table(ports.table), m_fields(ports.fields), m_focus(ports.focus),
      m_properties(ports.properties), m_rs(rs), m_raceDay(ports.clock)
{
    // A total the recorder writes that does not read back is reported, and the command that
    // wrote it goes on.
    m_recorder =
            std::make_unique<SplitRecorder>(m_table, m_fields, m_state, m_rs, m_translator.lookup(),
                                            [this](const std::function<void()> &derivation) {
                                                try {
                                                    derivation();
                                                } catch (const UserError &error) {
                                                    m_reports << error.text();
                                                }
                                            });
    m_pendingTotals = std::make_unique<PendingTotals>(*m_recorder);

    connect(&m_settings, &RunSettings::distanceUnitChanged, this, [this] {
        m_state.UnitsPerKm = m_settings.unitsPerKm();
        touched();
    });
    connect(&m_settings, &RunSettings::languageChanged, this, [this](int n) {
        applyLanguage(n);
        touched();
    });
    connect(&m_settings, &RunSettings::speedUnitChanged, this, [this] { touched(); });
    connect(&m_settings, &RunSettings::displayModeChanged, this, [this] { touched(); });
    connect(&m_settings, &RunSettings::view3DChanged, this, [this] { touched(); });
}

RunSession::~RunSession() = default;

bool RunSession::hasUnsavedChanges() const
{
    // A table down to its header holds nothing that a save would keep.
    return m_table.isModified() && m_table.count() > 1;
}

int RunSession::readableRows() const
{
    return m_recorder->readableRows();
}

const RunSession::Comparison &RunSession::comparison(ComparisonSlot slot) const
{
    return m_comparisons[slot == ComparisonSlot::Two ? 1 : 0];
}

Outcome RunSession::command(const std::function<Outcome()> &body)
{
    Scope scope(*this);
    Outcome outcome;
    const Outcome ran = attempt([&] { outcome = body(); });
    if (!ran.isDone())
        outcome = ran;
    if (m_depth == 1) {
        outcome.prependErrors(m_reports);
        m_reports.clear();
    }
    return outcome;
}

void RunSession::touched()
{
    if (m_depth > 0) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    emit settled();
}

void RunSession::tableWritten(int firstRow)
{
    // The totals were written anew: what the user typed before is no longer there to go back to.
    endTyping();
    emit rowsChanged(firstRow);
    emit totalsChanged();
    touched();
}

void RunSession::markSaved()
{
    m_table.setModified(false);
}

void RunSession::startNewTable()
{
    command([this] {
        m_recorder->startNewTable();
        // The table starts afresh; the unit chosen stays.
        m_state.UnitsPerKm = m_settings.unitsPerKm();
        markSaved();
        emit totalsChanged();
        touched();
        return Outcome::done();
    });
}

Outcome RunSession::insert()
{
    return command([this] {
        if (m_focus && m_focus->leaveRefusalPending())
            return Outcome::unchanged();
        m_pendingTotals->reportBeforeInsert();
        if (m_focus)
            m_focus->enterSplitTime();
        const int newRow = m_table.count();
        m_recorder->insert(m_settings.speedUnit());
        tableWritten(newRow);
        return Outcome::done();
    });
}

Outcome RunSession::update()
{
    return command([this] {
        m_recorder->update(m_settings.speedUnit());
        tableWritten(1);
        return Outcome::done();
    });
}

Outcome RunSession::eraseAll()
{
    return command([this] {
        m_recorder->eraseAll();
        endTyping();
        m_fileName.clear();
        m_activityStart.reset();
        emit totalsChanged();
        touched();
        return Outcome::done();
    });
}

Outcome RunSession::deleteLastSplit()
{
    return command([this] {
        if (!m_recorder->deleteLastSplit(m_settings.speedUnit()))
            return Outcome::unchanged();
        tableWritten(m_table.count());
        return Outcome::done();
    });
}

EntryFields::Field RunSession::splitOf(EntryFields::Field total)
{
    return total == EntryFields::TotalTime ? EntryFields::SplitTime : EntryFields::SplitDistance;
}

RunSession::TypingStart &RunSession::typingStart(EntryFields::Field total)
{
    return m_typingStarts[total == EntryFields::TotalTime ? 0 : 1];
}

void RunSession::endTyping()
{
    for (TypingStart &start : m_typingStarts)
        start = {};
}

void RunSession::totalTyped(EntryFields::Field total, bool complete)
{
    TypingStart &start = typingStart(total);
    if (!start.typing)
        start = {true, m_fields.text(splitOf(total))};
    m_pendingTotals->typed(total, complete);
}

Outcome RunSession::totalAbandoned(EntryFields::Field total)
{
    return command([this, total] {
        const TypingStart start = typingStart(total);
        typingStart(total) = {};
        m_pendingTotals->replaced(total);
        // The total stands as before the typing; the split the typing worked out goes too.
        if (start.typing)
            m_fields.setText(splitOf(total), start.split);
        return Outcome::done();
    });
}

Outcome RunSession::totalReplaced(EntryFields::Field total)
{
    return command([this, total] {
        m_pendingTotals->replaced(total);
        return Outcome::done();
    });
}

Outcome RunSession::totalFieldLeft()
{
    return command([this] {
        endTyping();
        m_pendingTotals->report();
        return Outcome::done();
    });
}

Outcome RunSession::open(const QString &path)
{
    return command([this, &path] {
        // The lines go before the table takes their text: a long table is not held three times.
        QString text = splitfile::load(path, lookup()).join(QLatin1Char('\n'));
        m_table.setText(text);
        text = QString();
        markSaved();
        m_fileName = path;
        m_activityStart.reset();
        // The run goes on from the file's last row, not from the work before it.
        m_recorder->recount(m_settings.speedUnit());
        tableWritten(1);
        emit fileOpened(path);
        return Outcome::done();
    });
}

Outcome RunSession::importLaps(const QString &path)
{
    return command([this, &path] {
        watchfile::Notes notes;
        const lapends::LapEnds laps =
                watchfile::read(path, lapimport::splitMetres(m_state.UnitsPerKm), lookup(), &notes);
        const int joined = lapimport::enter(laps, QFileInfo(path).fileName(), *m_recorder,
                                            m_settings.speedUnit(), lookup());
        // A run taken from a watch is a new run, saved under a name of its own; it keeps the
        // day it was run.
        m_fileName.clear();
        m_activityStart.reset();
        if (notes.startSeconds)
            m_activityStart = QDateTime::fromMSecsSinceEpoch(
                    qint64(std::llround(*notes.startSeconds * 1000)), Qt::UTC);
        tableWritten(1);
        return Outcome::done(lapimport::noticeText(joined, notes, lookup()));
    });
}

Outcome RunSession::save(const QString &path, const splitfile::FontInfo &font)
{
    return command([this, &path, &font] {
        splitfile::save(path, m_table.lines(), font, lookup());
        markSaved();
        m_fileName = path;
        emit fileSaved(path);
        touched();
        return Outcome::done();
    });
}

Outcome RunSession::exportCsv(const QString &path)
{
    return command([this, &path] {
        csvexport::save(path, m_table.lines(), m_rs, lookup());
        return Outcome::done();
    });
}

Outcome RunSession::compare(ComparisonSlot slot, const QString &path)
{
    return command([this, slot, &path] {
        QStringList lines = splitfile::load(path, lookup());
        m_comparisons[slot == ComparisonSlot::Two ? 1 : 0] = {path, std::move(lines)};
        emit comparisonChanged(slot);
        touched();
        return Outcome::done();
    });
}

void RunSession::clearComparison(ComparisonSlot slot)
{
    command([this, slot] {
        m_comparisons[slot == ComparisonSlot::Two ? 1 : 0] = {};
        emit comparisonChanged(slot);
        touched();
        return Outcome::done();
    });
}

Outcome RunSession::setDistanceUnit(units::DistanceUnit unit, bool convert)
{
    return command([this, unit, convert] {
        const double from = m_state.UnitsPerKm;
        m_settings.setDistanceUnit(unit);
        if (!convert)
            return Outcome::done();
        Outcome outcome;
        // A field that does not convert is reported; the rows are updated all the same.
        outcome.add(command([this, from] {
            m_recorder->convertDistances(from, m_state.UnitsPerKm);
            return Outcome::done();
        }));
        outcome.add(update());
        return outcome;
    });
}

Outcome RunSession::setSpeedUnit(units::SpeedUnit unit, bool recompute)
{
    return command([this, unit, recompute] {
        m_settings.setSpeedUnit(unit);
        return recompute ? update() : Outcome::done();
    });
}

Outcome RunSession::setLanguage(int n, bool withUpdate)
{
    return command([this, n, withUpdate] {
        if (n < 1 || n > languageCount())
            return Outcome::refused(i18n::Translator::invalidLanguageText(n));
        m_settings.setLanguage(n);
        // The summary and the status texts are composed anew in the language.
        return withUpdate ? update() : Outcome::done();
    });
}

void RunSession::applyLanguage(int n)
{
    // The tables hold texts for the total fields too. A total put in that way is not typed: its
    // split follows at once, and a total that does not convert is reported at once.
    const QString totalTime = m_fields.text(EntryFields::TotalTime);
    const QString totalDistance = m_fields.text(EntryFields::TotalDistance);
    i18n::NoProperties none;
    try {
        m_translator.setActiveLanguage(n, m_properties ? *m_properties : none);
    } catch (const i18n::LanguageError &error) {
        m_reports << error.text();
        return;
    }
    for (const auto &[field, before] : {std::pair {EntryFields::TotalTime, totalTime},
                                        std::pair {EntryFields::TotalDistance, totalDistance}}) {
        if (m_fields.text(field) == before)
            continue;
        try {
            m_pendingTotals->replaced(field);
        } catch (const UserError &error) {
            m_reports << error.text();
        }
    }
}

void RunSession::setDisplayMode(DisplayMode mode)
{
    command([this, mode] {
        m_settings.setDisplayMode(mode);
        return Outcome::done();
    });
}

void RunSession::setView3D(bool on)
{
    command([this, on] {
        m_settings.setView3D(on);
        return Outcome::done();
    });
}

void RunSession::setPlan(RacePlan plan)
{
    command([this, &plan] {
        m_raceDay.setPlan(std::move(plan));
        emit planChanged();
        touched();
        return Outcome::done();
    });
}

void RunSession::clearPlan()
{
    command([this] {
        m_raceDay.clearPlan();
        emit planChanged();
        touched();
        return Outcome::done();
    });
}

Outcome RunSession::savePlan(const QString &path, const splitfile::FontInfo &font)
{
    return command([this, &path, &font] {
        const RacePlan *plan = m_raceDay.plan();
        if (!plan)
            return Outcome::unchanged();
        // In the units in force, as the run beside it is written: it opens as either's table or
        // as a comparison run. Written afresh, so the header is in the language now in force.
        splitfile::save(path,
                        plan->linesIn(m_state.UnitsPerKm, m_settings.speedUnit(), m_rs, lookup()),
                        font, lookup());
        return Outcome::done();
    });
}

void RunSession::startClock()
{
    command([this] {
        m_raceDay.clock().start();
        emit clockChanged();
        touched();
        return Outcome::done();
    });
}

Outcome RunSession::lap()
{
    return command([this] { return recordLap(); });
}

Outcome RunSession::recordLap()
{
    // As Insert: a field that refused to be left waits for the user, and so does the lap.
    if (m_focus && m_focus->leaveRefusalPending())
        return Outcome::unchanged();
    const std::optional<RaceDay::LapEntry> lap =
            m_raceDay.pendingLap(m_fields.text(EntryFields::SplitDistance), m_state.TotalDistance,
                                 m_state.UnitsPerKm, m_rs);
    if (!lap)
        return Outcome::unchanged();
    m_fields.setText(EntryFields::SplitTime, lap->splitTime);
    m_fields.setText(EntryFields::SplitDistance, lap->splitDistance);
    Outcome outcome = insert();
    if (outcome.isDone()) {
        m_raceDay.commitLap(lap->lap);
        emit clockChanged();
        touched();
    }
    return outcome;
}

Outcome RunSession::stopClock()
{
    return command([this] {
        if (!m_raceDay.clock().isRunning())
            return Outcome::unchanged();
        const std::optional<LapClock::Lap> running = m_raceDay.clock().pendingLap();
        Outcome outcome;
        if (running && running->splitSeconds > 0) {
            outcome = recordLap();
            if (!outcome.isDone())
                return outcome;
        }
        m_raceDay.clock().stop();
        emit clockChanged();
        touched();
        return outcome;
    });
}
