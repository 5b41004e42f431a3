/*
 * Drives SplitRecorder without a window. Each Panel joins one recorder to an in-memory table that
 * counts calls, in-memory entry fields and a RunningState. A test puts texts into the fields,
 * calls insert, update, recount or another recorder method, and then compares the tab-separated
 * rows, the fields and the running totals. Insert goes from the fields to the table; update and
 * recount go the other way, from the rows to the state and the fields. Texts shared by both
 * decimal separators are written with "." and converted before use.
 */
#include "decimalrows.h"
#include "i18n/lookup.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/splitrecorder.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QTest>

// These declarations let QVariant hold the types, which addColumn and QFETCH need. They must stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(units::SpeedUnit)
Q_DECLARE_METATYPE(EntryFields::Field)
Q_DECLARE_METATYPE(units::DistanceUnit)

namespace {

// Counts how the table is used, since the window's table box is slow line by line.
class CountingStore final : public LineStore
{
public:
    // The real lines. Tests that prepare or inspect the table go through this member directly, so
    // that their own access does not raise the counters.
    MemoryLineStore store;
    // Mutable, since line() and lines() are const in the interface and still have to count.
    mutable int linesCalls = 0;
    mutable int lineCalls = 0;
    int appendCalls = 0;
    int replaceCalls = 0;
    int setLinesCalls = 0;

    // Asking for the count is passed on without being counted, as is clear(); the counters cover
    // reading and writing lines.
    int count() const override { return store.count(); }
    QString line(int i) const override
    {
        ++lineCalls;
        return store.line(i);
    }
    void append(const QString &line) override
    {
        ++appendCalls;
        store.append(line);
    }
    void replace(int i, const QString &line) override
    {
        ++replaceCalls;
        store.replace(i, line);
    }
    void clear() override { store.clear(); }
    QStringList lines() const override
    {
        ++linesCalls;
        return store.lines();
    }
    void setLines(const QStringList &lines) override
    {
        // A rewrite of the whole table counts as one call however many lines it holds, which is
        // what the tests for a single rewrite rely on.
        ++setLinesCalls;
        store.setLines(lines);
    }
};

// Replaces each point in the text, so "1000.5" becomes "1000,5" under the comma settings and stays
// as it is under the point settings. The text comes by value because QString::replace changes it
// in place.
QString dec(QString text, const RegionalSettings &rs)
{
    return text.replace(QLatin1Char('.'), rs.decimalSeparator);
}

// One recorder over a fresh table, as the window holds it after start-up.
struct Panel
{
    // The panel's own copy of the settings, used by the recorder and by the helpers below, so both
    // write the same separators.
    RegionalSettings rs;
    CountingStore table;
    MemoryEntryFields fields;
    RunningState state;
    // The language the header is written in, as the window's translator would have it.
    int language = i18n::English;
    // Must stay the last member: members are built in declaration order, and the recorder's
    // constructor is handed the table, the fields, the state and the settings above.
    SplitRecorder recorder;

    // The header lookup captures this and reads language at each call, so a test can change the
    // language after the panel is built. A copied Panel would still look into the first one.
    // Without a runDerivation the recorder gets an empty function and uses its default.
    explicit Panel(const RegionalSettings &settings, SplitRecorder::StepRunner runDerivation = {})
        : rs(settings), recorder(
                                table, fields, state, rs,
                                [this](const QString &id) { return i18n::lookupIn(language)(id); },
                                std::move(runDerivation))
    {
        recorder.startNewTable();
    }

    // Types a split ("." in the distance stands for the decimal separator) and presses Insert.
    void insert(const QString &time, const QString &distance,
                units::SpeedUnit unit = units::SpeedUnit::Kmt)
    {
        // Written straight into the texts, not through setText, as typing a split derives nothing.
        // The time is taken as it stands: only the distance has its separator converted.
        fields.texts[EntryFields::SplitTime] = time;
        fields.texts[EntryFields::SplitDistance] = dec(distance, rs);
        recorder.insert(unit);
    }
    // Sets a total field as the window does for a text the user did not type: the split
    // beside it follows when the text changed.
    void setTotal(EntryFields::Field total, const QString &text)
    {
        // A total set to the text it already has is no change, so the split beside it keeps its
        // text. Several tests below depend on this difference between an equal and a new text.
        if (!fields.setText(total, text))
            return;
        if (total == EntryFields::TotalTime)
            recorder.totalTimeChanged();
        else
            recorder.totalDistanceChanged();
    }
    QString row(int i) const { return table.store.line(i); }
    QString d(const QString &text) const { return dec(text, rs); }
    QString field(EntryFields::Field f) const { return fields.texts[f]; }
};

// Times are doubles counted in days, and a day has 1440 minutes: 0.5 is 12:00:00, and five minutes
// are 5 * kMinute.
constexpr double kMinute = 1.0 / 1440;

// Gives the expected header line the English texts, matching the language a Panel starts with.
i18n::StringLookup english()
{
    return i18n::lookupIn(i18n::English);
}

} // namespace

// Qt Test runs the private slots in order and calls a slot ending in _data first to fill the rows
// for the test of the same name. Each test builds its own Panel, so no state passes from one to
// the next.
class TestSplitRecorder : public QObject
{
    Q_OBJECT

private slots:
    void startNewTable();
    void keyFilter_data();
    void keyFilter();

    // The shared rows fill a column named rs with the regional settings, so the test runs once for
    // each of them.
    void insertExample_data() { addDecimalRows(); }
    void insertExample();
    void insertSpeedUnits_data();
    void insertSpeedUnits();
    void insertZeroSplit_data() { addDecimalRows(); }
    void insertZeroSplit();
    void insertRoundsTotalDistance_data() { addDecimalRows(); }
    void insertRoundsTotalDistance();
    void totalBelowTheTotalSoFar_data();
    void totalBelowTheTotalSoFar();
    void totalAtAnAddedUpTotalIsNotBelow();
    void insertCountsOnPastADay();
    void insertRefusesASplitNoRunHolds_data();
    void insertRefusesASplitNoRunHolds();
    void insertFailingDistance_data() { addDecimalRows(); }
    void insertFailingDistance();
    void insertFailingTime();
    void insertPaceWithoutDistance_data();
    void insertPaceWithoutDistance();
    void insertTimeSeparator();

    void deriveSplitTime();
    void deriveSplitDistance_data() { addDecimalRows(); }
    void deriveSplitDistance();
    void deriveFailureKeepsSplit();
    void derivationAfterAWriteThatFails();

    void updateHeaderOnly_data() { addDecimalRows(); }
    void updateHeaderOnly();
    void updateRewritesDistances_data() { addDecimalRows(); }
    void updateRewritesDistances();
    void updateAfterDeletedRow_data() { addDecimalRows(); }
    void updateAfterDeletedRow();
    void updateTwice_data() { addDecimalRows(); }
    void updateTwice();
    void updateZeroDistanceRow();
    void updateFirstRowZeroDistance();
    void updateAbandonedRowStillCounts();
    void updateOverflowingTotalDistance();
    void updateKeepsEveryOtherLine();
    void updateRowsAbove100();
    void updateOtherDecimalSeparator_data() { addDecimalRows(); }
    void updateOtherDecimalSeparator();
    void updateOtherUnits();
    void updateOrderAndOneRewrite();
    void updateTotalTimeField12Hour();
    void updateThenInsertContinues();
    void recountContinuesTheTable_data();
    void recountContinuesTheTable();
    void deleteLastSplit_data();
    void deleteLastSplit();
    void convertDistances_data();
    void convertDistances();
    void convertDistancesLeavesWhatUpdateDoesNotRead();

    void eraseAll();
    void enterSplitsWritesTheTableOnce();
};

void TestSplitRecorder::startNewTable()
{
    Panel p(RegionalSettings::withPoint());
    // These values differ from those of a fresh table, so the comparisons show a real reset: the
    // unit goes back to 1000 for a kilometre, the split pace to 0, and the junk line is gone.
    p.state.UnitsPerKm = 1;
    p.state.SplitPace = 3;
    p.table.store.append(QStringLiteral("junk"));
    p.recorder.startNewTable();
    QCOMPARE(p.table.store.lines(), QStringList {splittable::headerLine(english())});
    QCOMPARE(p.state.UnitsPerKm, 1000.0);
    QCOMPARE(p.state.SplitPace, 0.0);
}

// Each row gives a key and whether it is accepted under the point settings and under the comma
// settings.
void TestSplitRecorder::keyFilter_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("comma");
    QTest::newRow("0") << QChar('0') << true << true;
    QTest::newRow("9") << QChar('9') << true << true;
    // Backspace arrives as character 8 and has to pass, while the delete character 127 further
    // down is refused.
    QTest::newRow("backspace") << QChar(8) << true << true;
    // Only the decimal separator of the settings in force is accepted, so point and comma swap
    // their answers between the two columns.
    QTest::newRow(".") << QChar('.') << true << false;
    QTest::newRow(",") << QChar(',') << false << true;
    QTest::newRow("minus") << QChar('-') << false << false;
    QTest::newRow("blank") << QChar(' ') << false << false;
    QTest::newRow("letter") << QChar('e') << false << false;
    QTest::newRow("delete") << QChar(127) << false << false;
    // U+0661 is a digit to QChar::isDigit, so this row fails if the filter ever asks for a digit
    // in general instead of 0 to 9.
    QTest::newRow("arabic digit") << QChar(0x0661) << false << false;
}

void TestSplitRecorder::keyFilter()
{
    QFETCH(QChar, key);
    QFETCH(bool, point);
    QFETCH(bool, comma);
    QCOMPARE(SplitRecorder::acceptsKey(key, RegionalSettings::withPoint()), point);
    QCOMPARE(SplitRecorder::acceptsKey(key, RegionalSettings::withComma()), comma);
}

void TestSplitRecorder::insertExample()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QCOMPARE(p.table.store.count(), 2);
    // The nine cells are number, split time, split distance, split pace, split speed, then total
    // time, total distance, total pace and total speed. Five minutes for 1000 m give a pace of
    // 00:05:00 and 12.00 km/h, and in the first row the totals equal the split.
    QCOMPARE(p.row(1),
             p.d("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00"
                 "\t12.00"));
    // Typed as "1000", shown as "1000.00": the new total distance changed its field, and the split
    // was derived from it again with two decimals.
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("1000.00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:05:00"));
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("00:05:00"));
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d("1000.00"));
    QCOMPARE(p.state.SplitCount, 1);
    QCOMPARE(p.state.TotalTime, 5 * kMinute);
    QCOMPARE(p.state.TotalDistance, 1000.0);

    // The split fields keep their values: the same split again.
    p.recorder.insert(units::SpeedUnit::Kmt);
    // The second row adds to the running totals: 5 + 5 minutes and 1000 + 1000 m. Pace and speed
    // of the total stay the same because both splits are equal.
    QCOMPARE(p.row(2),
             p.d("2\t00:05:00\t1000.00\t00:05:00\t12.00\t00:10:00\t2000.00\t00:05:00"
                 "\t12.00"));
    QCOMPARE(p.state.SplitCount, 2);
}

void TestSplitRecorder::insertSpeedUnits_data()
{
    QTest::addColumn<units::SpeedUnit>("unit");
    QTest::addColumn<QString>("row");
    // 00:05:00 for 1000 m: 5 min/km, 12 km/h.
    QTest::newRow("Kmt1") << units::SpeedUnit::Kmt
                          << "1\t00:05:00\t1000.00\t00:05:00\t12.00"
                             "\t00:05:00\t1000.00\t00:05:00\t12.00";
    // In miles the pace is 300 s * 1.609 = 482.7 s, shown as 00:08:02 with the part of a second
    // cut off, and the speed is 12 / 1.609 = 7.46.
    QTest::newRow("Mph1") << units::SpeedUnit::Mph
                          << "1\t00:05:00\t1000.00\t00:08:02\t7.46"
                             "\t00:05:00\t1000.00\t00:08:02\t7.46";
    // Here the pace is the time for 100 m, 300 s / 10 = 30 s, while the speed stays in km/h.
    QTest::newRow("Kmtmin100m1")
            << units::SpeedUnit::KmtMin100m
            << "1\t00:05:00\t1000.00\t00:00:30\t12.00\t00:05:00\t1000.00\t00:00:30\t12.00";
    // The same 30 s for 100 m, but with the speed in miles an hour: pace and speed units do not
    // have to match.
    QTest::newRow("Mphmin100m1")
            << units::SpeedUnit::MphMin100m
            << "1\t00:05:00\t1000.00\t00:00:30\t7.46\t00:05:00\t1000.00\t00:00:30\t7.46";
}

void TestSplitRecorder::insertSpeedUnits()
{
    QFETCH(units::SpeedUnit, unit);
    QFETCH(QString, row);
    Panel p(RegionalSettings::withPoint());
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"), unit);
    QCOMPARE(p.row(1), row);
}

// A split of no time and no distance is still recorded and counted. The two inserts differ in
// whether the total distance field gets a new text.
void TestSplitRecorder::insertZeroSplit()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:00:00"), QStringLiteral("0"));
    // The total time text stays, so its split is untouched; "0" became "0.00", so the split
    // distance was derived again.
    QCOMPARE(p.fields.changes[EntryFields::TotalTime], 0);
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("0.00"));
    // With no distance there is nothing to divide by, so paces and speeds are written as zeros.
    QCOMPARE(p.row(1), p.d("1\t00:00:00\t0.00\t00:00:00\t0.00\t00:00:00\t0.00\t00:00:00\t0.00"));
    QCOMPARE(p.state.SplitCount, 1);

    // A second zero split leaves both totals as they are: the row holds the distance as typed.
    p.insert(QStringLiteral("00:00:00"), QStringLiteral("0"));
    QCOMPARE(p.row(2), p.d("2\t00:00:00\t0\t00:00:00\t0.00\t00:00:00\t0.00\t00:00:00\t0.00"));
    QCOMPARE(p.state.SplitCount, 2);
}

// Totals are kept to the two decimals the field shows. The three inserts follow the split cell
// when the rounded total changes and when it does not.
void TestSplitRecorder::insertRoundsTotalDistance()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:00:10"), QStringLiteral("0.125"));
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d("0.13"));
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("0.13"));
    // The running total is the field's text read back: 0.125 became "0.13", and 0.13 is what the
    // next split is added to.
    QCOMPARE(p.state.TotalDistance, 0.13);
    QCOMPARE(p.row(1).split('\t').at(2), p.d("0.13"));

    // 0.13 + 0.004 still reads 0.13: the split shown is the difference of the rounded totals.
    p.insert(QStringLiteral("00:00:10"), QStringLiteral("0.004"));
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d("0.13"));
    // 0.13 + 0.004 = 0.134 gives the same field text, so no split is derived and the typed 0.004
    // goes into the row.
    QCOMPARE(p.row(2).split('\t').at(2), p.d("0.004"));

    // 0.13 + 0.006 = 0.136 reads 0.14. That is a new text, so the split is derived as 0.14 - 0.13
    // = 0.01 and takes the place of the typed 0.006.
    p.insert(QStringLiteral("00:00:10"), QStringLiteral("0.006"));
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d("0.14"));
    QCOMPARE(p.row(3).split('\t').at(2), p.d("0.01"));
    QCOMPARE(p.row(3).split('\t').at(6), p.d("0.14"));
}

// Each row types a total after one split of 00:49:52 and 10000, and gives either the message that
// refuses it or the split it leads to.
void TestSplitRecorder::totalBelowTheTotalSoFar_data()
{
    QTest::addColumn<RegionalSettings>("rs");
    QTest::addColumn<int>("language");
    QTest::addColumn<EntryFields::Field>("total");
    QTest::addColumn<QString>("typed");
    // Empty when the total is taken; then the split it gives.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("split");
    const RegionalSettings point = RegionalSettings::withPoint();
    const RegionalSettings comma = RegionalSettings::withComma();
    const EntryFields::Field time = EntryFields::TotalTime;
    const EntryFields::Field distance = EntryFields::TotalDistance;
    QTest::newRow("time") << point << int(i18n::English) << time << "00:40:05"
                          << "The total 00:40:05 is less than the total so far, 00:49:52."
                          << "";
    QTest::newRow("time, Danish") << comma << int(i18n::Danish) << time << "00:40:05"
                                  << "Totalen 00:40:05 er mindre end totalen indtil nu, 00:49:52."
                                  << "";
    QTest::newRow("time, a second below") << point << int(i18n::English) << time << "0:49:51"
                                          << "The total 0:49:51 is less than the total so far, "
                                             "00:49:52."
                                          << "";
    // A total equal to the total so far is not below it: the split is simply zero.
    QTest::newRow("time, at the total") << point << int(i18n::English) << time << "00:49:52"
                                        << ""
                                        << "00:00:00";
    QTest::newRow("distance") << point << int(i18n::English) << distance << "5000"
                              << "The total 5000 is less than the total so far, 10000.00."
                              << "";
    // One hundredth below is enough to be refused. The message repeats the typed text as it stands
    // and writes the total so far in the settings' separator.
    QTest::newRow("distance, Danish")
            << comma << int(i18n::Danish) << distance << "9999,99"
            << "Totalen 9999,99 er mindre end totalen indtil nu, 10000,00."
            << "";
    // As the fields show it, the total so far: 10000.00.
    QTest::newRow("distance, at the total as shown")
            << point << int(i18n::English) << distance << "9999.999"
            << ""
            << "0.00";
}

// Tries one typed total first through the method that answers with a bool, then, if refused,
// through the one that throws. Both have to agree and leave everything but the typed text alone.
void TestSplitRecorder::totalBelowTheTotalSoFar()
{
    QFETCH(RegionalSettings, rs);
    QFETCH(int, language);
    QFETCH(EntryFields::Field, total);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, split);
    Panel p(rs);
    p.language = language;
    p.insert(QStringLiteral("00:49:52"), QStringLiteral("10000"));
    const EntryFields::Field splitField =
            total == EntryFields::TotalTime ? EntryFields::SplitTime : EntryFields::SplitDistance;
    const QString splitBefore = p.field(splitField);
    // A copy taken after the first split, to show later that a refused total moves neither running
    // total.
    const RunningState before = p.state;
    const QStringList lines = p.table.store.lines();

    // Set directly and not with setTotal, which would call the throwing method before the bool one
    // has been tried.
    p.fields.texts[total] = typed;
    const bool taken = total == EntryFields::TotalTime ? p.recorder.tryTotalTimeChanged()
                                                       : p.recorder.tryTotalDistanceChanged();
    // An empty message column means the total is taken, so one column decides both the answer here
    // and the branch below.
    QCOMPARE(taken, message.isEmpty());
    QCOMPARE(p.recorder.totalBelow(total), !message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(p.field(splitField), split);
        return;
    }
    // No split of the size of the step back: the split field is left as it is.
    QCOMPARE(p.field(splitField), splitBefore);
    // The message can be asked for without an exception, and further down the exception has to
    // carry the same text.
    QCOMPARE(p.recorder.totalBelowMessage(total), message);
    try {
        if (total == EntryFields::TotalTime)
            p.recorder.totalTimeChanged();
        else
            p.recorder.totalDistanceChanged();
        QFAIL("a total below the total so far was taken");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), message);
    }
    QCOMPARE(p.field(splitField), splitBefore);
    QCOMPARE(p.state.TotalTime, before.TotalTime);
    QCOMPARE(p.state.TotalDistance, before.TotalDistance);
    QCOMPARE(p.table.store.lines(), lines);
}

void TestSplitRecorder::totalAtAnAddedUpTotalIsNotBelow()
{
    // Update adds the split distances up: 0.1 + 0.2 comes to a hair above 0.3, which the
    // fields show as 0.30, and a total of 0.3 typed then is no step back.
    Panel p(RegionalSettings::withPoint());
    p.insert(QStringLiteral("00:00:30"), QStringLiteral("0.1"));
    p.insert(QStringLiteral("00:01:00"), QStringLiteral("0.2"));
    // After the two inserts the running total is 0.3, read back from "0.30". Update adds the cells
    // 0.10 and 0.20 instead, which in doubles gives 0.30000000000000004.
    p.recorder.update(units::SpeedUnit::Kmt);
    QVERIFY(p.state.TotalDistance > 0.3);
    // The field holds "0.30", so "0.3" is a new text and the derivation does run.
    p.setTotal(EntryFields::TotalDistance, QStringLiteral("0.3"));
    QCOMPARE(p.field(EntryFields::SplitDistance), QStringLiteral("0.00"));
    QVERIFY(!p.recorder.totalBelow(EntryFields::TotalDistance));
}

void TestSplitRecorder::insertCountsOnPastADay()
{
    // A 24-hour race: the total goes on past a day, and the split stays the one typed.
    Panel p(RegionalSettings::withPoint());
    p.insert(QStringLiteral("23:00:00"), QStringLiteral("200000"));
    p.insert(QStringLiteral("02:00:00"), QStringLiteral("16000"));
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("25:00:00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("02:00:00"));
    // 25 hours are 25 / 24 of a day, so the running total is above 1 and must not be wrapped to a
    // time of day.
    QCOMPARE(p.state.TotalTime, 25 * 60 * kMinute);
    // The split is 120 minutes for 16 km, 00:07:30 a kilometre. The total is 90000 s for 216 km,
    // 416.7 s or 00:06:56, and 216 / 25 = 8.64 km/h.
    QCOMPARE(p.row(2),
             QStringLiteral("2\t02:00:00\t16000.00\t00:07:30\t8.00\t25:00:00\t216000.00\t"
                            "00:06:56\t8.64"));
    // Update reads the rows back as they were written.
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.state.SplitCount, 2);
    QCOMPARE(p.state.TotalTime, 25 * 60 * kMinute);
    QCOMPARE(p.row(2).section(QLatin1Char('\t'), 5, 5), QStringLiteral("25:00:00"));
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("25:00:00"));
}

void TestSplitRecorder::insertRefusesASplitNoRunHolds_data()
{
    // A split typed after a first one of 00:05:00 and 1 (in the row's unit), and the message
    // that refuses it ("" when it is recorded).
    QTest::addColumn<units::DistanceUnit>("unit");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("refusal");
    using units::DistanceUnit;
    const int en = i18n::English;
    // The value comes with its unit, as in "1000.01 km", because the message repeats the distance
    // as typed in the unit in force, while the limit itself is given in kilometres.
    const auto tooFar = [](const char *value) {
        return QStringLiteral("The split distance %1 is more than 1000 km: no run is that long")
                .arg(QLatin1String(value));
    };
    // Seven days are 168 hours, so this time is one second over the limit. The row of exactly
    // 168:00:00 is recorded.
    const QString tooLong =
            QStringLiteral("The split time 168:00:01 is more than 7 days: no run lasts that long");
    QTest::newRow("99,999,999,999,999 m in five minutes")
            << DistanceUnit::Meter << en << "00:05:00"
            << "99999999999999" << tooFar("99999999999999 m");
    QTest::newRow("1e308 m") << DistanceUnit::Meter << en << "00:05:00"
                             << "1e308" << tooFar("1e308 m");
    // Exactly 1000 km is still allowed; the next row adds a centimetre and is refused. The time of
    // 99 hours is well within its own limit.
    QTest::newRow("1000 km in metres") << DistanceUnit::Meter << en << "99:00:00"
                                       << "1000000"
                                       << "";
    QTest::newRow("a centimetre more") << DistanceUnit::Meter << en << "99:00:00"
                                       << "1000000.01" << tooFar("1000000.01 m");
    QTest::newRow("1000 km") << DistanceUnit::Kilometer << en << "99:00:00"
                             << "1000"
                             << "";
    QTest::newRow("1000.01 km") << DistanceUnit::Kilometer << en << "99:00:00"
                                << "1000.01" << tooFar("1000.01 km");
    // The bound is in kilometres under every unit: 621.5 mi are 999.99 km, 621.51 mi 1000.01.
    QTest::newRow("621.5 mi") << DistanceUnit::Miles << en << "99:00:00"
                              << "621.5"
                              << "";
    QTest::newRow("621.51 mi") << DistanceUnit::Miles << en << "99:00:00"
                               << "621.51" << tooFar("621.51 mi");
    // At 0.9144 m a yard this is 999999.99 m, just inside the limit, and the 1093613.31 yards of
    // the next row are 1000000.01 m, just outside.
    QTest::newRow("1093613.29 yd") << DistanceUnit::Yards << en << "99:00:00"
                                   << "1093613.29"
                                   << "";
    QTest::newRow("1093613.31 yd") << DistanceUnit::Yards << en << "99:00:00"
                                   << "1093613.31" << tooFar("1093613.31 yd");
    // The limit is an upper one: a split without distance is recorded as before.
    QTest::newRow("no distance") << DistanceUnit::Meter << en << "00:05:00"
                                 << "0"
                                 << "";
    // Typed, a split time stops at 99:59:59; set by the program (a lap, a plan) it can be longer.
    QTest::newRow("seven days") << DistanceUnit::Kilometer << en << "168:00:00"
                                << "500"
                                << "";
    QTest::newRow("a second more") << DistanceUnit::Kilometer << en << "168:00:01"
                                   << "500" << tooLong;
    QTest::newRow("Danish") << DistanceUnit::Kilometer << int(i18n::Danish) << "00:05:00"
                            << "1500"
                            << "Splitdistancen 1500 km er over 1000 km: så langt er intet løb";
    QTest::newRow("Danish, time")
            << DistanceUnit::Kilometer << int(i18n::Danish) << "168:00:01"
            << "5"
            << "Splittiden 168:00:01 er over 7 døgn: så længe varer intet løb";
}

// Inserts one accepted split, then the split of the row, and checks either that it was recorded or
// that nothing moved.
void TestSplitRecorder::insertRefusesASplitNoRunHolds()
{
    QFETCH(units::DistanceUnit, unit);
    QFETCH(int, language);
    QFETCH(QString, time);
    QFETCH(QString, distance);
    QFETCH(QString, refusal);
    Panel p(RegionalSettings::withPoint());
    p.language = language;
    // Set after the Panel is built, since starting a new table puts the unit back to metres. The
    // number typed next is then read in this unit.
    p.state.UnitsPerKm = units::unitsPerKm(unit);
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1"));
    const RunningState before = p.state;
    const QStringList tableBefore = p.table.store.lines();

    p.fields.texts[EntryFields::SplitTime] = time;
    p.fields.texts[EntryFields::SplitDistance] = distance;
    // Stays empty when nothing is thrown, so the one comparison below covers recorded and refused
    // splits alike.
    QString said;
    try {
        p.recorder.insert(units::SpeedUnit::Kmt);
    } catch (const UserError &e) {
        said = e.text();
    }
    QCOMPARE(said, refusal);
    if (refusal.isEmpty()) {
        QCOMPARE(p.state.SplitCount, 2);
        // Cell 1 is the split time. It has to be the typed text even when it is longer than the
        // 99:59:59 that can be typed.
        QCOMPARE(p.row(2).section(QLatin1Char('\t'), 1, 1), time);
        return;
    }
    // Refused before anything is set: the fields, the table and the running state as they were.
    QCOMPARE(p.table.store.lines(), tableBefore);
    QCOMPARE(p.state.SplitCount, before.SplitCount);
    QCOMPARE(p.state.TotalTime, before.TotalTime);
    QCOMPARE(p.state.TotalDistance, before.TotalDistance);
    // The totals still show the first split, while the split fields checked below keep the refused
    // texts, ready to be corrected.
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("00:05:00"));
    QCOMPARE(p.field(EntryFields::TotalDistance), QStringLiteral("1.00"));
    QCOMPARE(p.field(EntryFields::SplitTime), time);
    QCOMPARE(p.field(EntryFields::SplitDistance), distance);
}

// Insert handles the time before the distance, so a distance that does not convert stops it
// halfway. The test fixes what has happened by then and that a second try does not count the time
// twice.
void TestSplitRecorder::insertFailingDistance()
{
    QFETCH(RegionalSettings, rs);
    // An empty text, two separators and an exponent without digits. Each gets a new panel, because
    // a failed Insert leaves the total time field changed.
    for (const QString &distance : {QString(), QStringLiteral("1.2.3"), QStringLiteral("1e")}) {
        Panel q(rs);
        q.fields.texts[EntryFields::SplitTime] = QStringLiteral("00:05:00");
        q.fields.texts[EntryFields::SplitDistance] = distance;
        try {
            q.recorder.insert(units::SpeedUnit::Kmt);
            QFAIL("Insert took a bad distance");
        } catch (const UserError &e) {
            QCOMPARE(e.text(),
                     QStringLiteral("'%1' is not a valid floating point value").arg(distance));
        }
        // Just the header: the row is appended after both texts have been read.
        QCOMPARE(q.table.store.count(), 1);
        QCOMPARE(q.state.SplitCount, 0);
        // QCOMPARE on doubles allows a relative difference, so against 0.0 nothing but zero
        // passes.
        QCOMPARE(q.state.TotalTime, 0.0);
        // The total time field already shows the new total.
        QCOMPARE(q.field(EntryFields::TotalTime), QStringLiteral("00:05:00"));
        // Still the text the field started with. If the total distance had been written, it would
        // read "0.00".
        QCOMPARE(q.field(EntryFields::TotalDistance), QStringLiteral("0"));

        // Corrected, Insert gives the same total time, not twice the split.
        q.fields.texts[EntryFields::SplitDistance] = q.d("400");
        // The new total is the running total, still 0, plus the split, and not the text in the
        // field plus the split. So it is 00:05:00 again.
        q.recorder.insert(units::SpeedUnit::Kmt);
        QCOMPARE(q.field(EntryFields::TotalTime), QStringLiteral("00:05:00"));
        // 300 s for 0.4 km give 750 s a kilometre, 00:12:30, and 0.4 km in a twelfth of an hour
        // are 4.80 km/h.
        QCOMPARE(q.row(1),
                 q.d("1\t00:05:00\t400.00\t00:12:30\t4.80\t00:05:00\t400.00\t00:12:30"
                     "\t4.80"));
    }
}

// The time is read first, so a bad one stops Insert before any field is written. One panel can
// therefore serve all three texts.
void TestSplitRecorder::insertFailingTime()
{
    Panel p(RegionalSettings::withPoint());
    // Hours may pass 24, as other tests show, but 60 minutes are refused, and so are separators
    // without digits.
    for (const QString &time :
         {QStringLiteral("25:60:00"), QStringLiteral("::"), QStringLiteral("00:60:00")}) {
        p.fields.texts[EntryFields::SplitTime] = time;
        p.fields.texts[EntryFields::SplitDistance] = QStringLiteral("1000");
        try {
            p.recorder.insert(units::SpeedUnit::Kmt);
            QFAIL("Insert took a bad time");
        } catch (const UserError &e) {
            QCOMPARE(e.text(), QStringLiteral("'%1' is not a valid time").arg(time));
        }
        QCOMPARE(p.table.store.count(), 1);
        QCOMPARE(p.state.SplitCount, 0);
        // In contrast to a bad distance, the total time field has not been written either.
        QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("00:00:00"));
        QCOMPARE(p.field(EntryFields::TotalDistance), QStringLiteral("0"));
    }
}

// The units cover a pace for a kilometre, a mile and 100 m, since the conversion must leave a pace
// of zero alone in each.
void TestSplitRecorder::insertPaceWithoutDistance_data()
{
    QTest::addColumn<units::SpeedUnit>("unit");
    QTest::newRow("Kmt1") << units::SpeedUnit::Kmt;
    QTest::newRow("Mph1") << units::SpeedUnit::Mph;
    QTest::newRow("Mphmin100m1") << units::SpeedUnit::MphMin100m;
}

void TestSplitRecorder::insertPaceWithoutDistance()
{
    // A pace that cannot be worked out shows 00:00:00, not the previous split's pace.
    QFETCH(units::SpeedUnit, unit);
    Panel p(RegionalSettings::withPoint());
    // The first split has time but no distance, so neither the split nor the total has a pace yet.
    p.insert(QStringLiteral("00:00:30"), QStringLiteral("0"), unit);
    QStringList cells = p.row(1).split('\t');
    QCOMPARE(cells.at(3), QStringLiteral("00:00:00")); // no split distance
    QCOMPARE(cells.at(4), QStringLiteral("0.00"));
    QCOMPARE(cells.at(7), QStringLiteral("00:00:00")); // no total distance yet
    QCOMPARE(cells.at(8), QStringLiteral("0.00"));
    QCOMPARE(p.state.SplitPace, 0.0);
    QCOMPARE(p.state.TotalPace, 0.0);

    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"), unit);
    // Makes sure there is a pace left over from this split, or the next check would prove nothing.
    QVERIFY(p.state.SplitPace > 0);
    // Again no distance. The split pace has to go back to zero, while the total is now 0.5 + 5 + 1
    // = 6.5 minutes for one kilometre.
    p.insert(QStringLiteral("00:01:00"), QStringLiteral("0"), unit);
    cells = p.row(3).split('\t');
    QCOMPARE(cells.at(3), QStringLiteral("00:00:00"));
    QCOMPARE(cells.at(4), QStringLiteral("0.00"));
    QCOMPARE(p.state.SplitPace, 0.0);
    // The total still has a distance: its pace is worked out as usual.
    double totalPace = 6.5 * kMinute;
    // Placeholders for the values this check does not need. The call converts totalPace in place,
    // from 6.5 minutes a kilometre to the unit of the row, and that result is compared with the
    // cell.
    double none = 0;
    double speed = 0;
    units::convertToSpeedUnit(unit, none, totalPace, speed, speed);
    QCOMPARE(cells.at(7), formats::timeHms(totalPace, p.rs));
}

// With "." between the time parts and "," in the distance, a mix-up of the two separators shows at
// once.
void TestSplitRecorder::insertTimeSeparator()
{
    RegionalSettings rs = RegionalSettings::withComma();
    rs.timeSeparator = QLatin1Char('.');
    Panel p(rs);
    // The field starts as "00:00:00", so it is given a text in the separator of these settings
    // first.
    p.fields.texts[EntryFields::TotalTime] = QStringLiteral("00.00.00");
    p.insert(QStringLiteral("00.04.00"), QStringLiteral("1000.5"));
    // 240 s for 1.0005 km are 239.88 s a kilometre, cut to 00.03.59, and the speed is 15.0075,
    // rounded to 15,01. Times lose their fraction while distances and speeds are rounded.
    QCOMPARE(p.row(1),
             QStringLiteral("1\t00.04.00\t1000,50\t00.03.59\t15,01"
                            "\t00.04.00\t1000,50\t00.03.59\t15,01"));
}

// Changing the total time gives the split time as the difference from the total recorded by the
// last Insert.
void TestSplitRecorder::deriveSplitTime()
{
    Panel p(RegionalSettings::withPoint());
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    // 00:12:30 less the recorded 00:05:00 leaves 00:07:30.
    p.setTotal(EntryFields::TotalTime, QStringLiteral("00:12:30"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:07:30"));
    // Measured from the last Insert's total, not from the previous text of the field.
    p.setTotal(EntryFields::TotalTime, QStringLiteral("00:20:00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:15:00"));
    // A blank in place of the first hour digit still reads as a time: 15 minutes less 5 give
    // 00:10:00.
    p.setTotal(EntryFields::TotalTime, QStringLiteral(" 0:15:00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:10:00"));
    // Deriving fills the split field and nothing else. The running total moves when the split is
    // inserted.
    QCOMPARE(p.state.TotalTime, 5 * kMinute);
}

// The same rule for distances, in both decimal separators: the split is the typed total less the
// recorded one, written with two decimals.
void TestSplitRecorder::deriveSplitDistance()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    p.setTotal(EntryFields::TotalDistance, p.d("1400.5"));
    // 1400.5 - 1000 = 400.50.
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("400.50"));
    // Measured from the last Insert's total, not from the previous text of the field.
    p.setTotal(EntryFields::TotalDistance, p.d("1000"));
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("0.00"));
    QCOMPARE(p.state.TotalDistance, 1000.0);
}

// A total that does not convert raises an error and leaves the split field with what the user
// typed there.
void TestSplitRecorder::deriveFailureKeepsSplit()
{
    Panel p(RegionalSettings::withPoint());
    // Texts that no derivation in this test would give, so any overwriting would show.
    p.fields.texts[EntryFields::SplitTime] = QStringLiteral("00:01:00");
    p.fields.texts[EntryFields::SplitDistance] = QStringLiteral("250");
    QVERIFY_THROWS_EXCEPTION(UserError,
                             p.setTotal(EntryFields::TotalTime, QStringLiteral("24:60:00")));
    // An empty total is an error too and is not read as zero.
    QVERIFY_THROWS_EXCEPTION(UserError, p.setTotal(EntryFields::TotalDistance, QString()));
    // A second decimal separator typed into the total brings the message at once.
    QVERIFY_THROWS_EXCEPTION(UserError,
                             p.setTotal(EntryFields::TotalDistance, QStringLiteral("1.5.")));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:01:00"));
    QCOMPARE(p.field(EntryFields::SplitDistance), QStringLiteral("250"));
}

// Runs the same failing derivation with and without a step runner. The runner decides whether an
// error in a derivation ends the whole action or is reported while the action goes on.
void TestSplitRecorder::derivationAfterAWriteThatFails()
{
    // Under a blank time separator no "hh mm ss" text converts, though a split typed as its
    // hours alone does: the total time Insert writes cannot be read back.
    RegionalSettings rs = RegionalSettings::withPoint();
    rs.timeSeparator = QLatin1Char(' ');
    const QString message = QStringLiteral("'05 00 00' is not a valid time");

    // By default the derivation's error ends Insert where the total was written.
    Panel p(rs);
    // "5" reads as five hours. The total is then written as "05 00 00", and reading that text back
    // is what fails.
    p.fields.texts[EntryFields::SplitTime] = QStringLiteral("5");
    p.fields.texts[EntryFields::SplitDistance] = QStringLiteral("1000");
    try {
        p.recorder.insert(units::SpeedUnit::Kmt);
        QFAIL("Insert read back a total that does not convert");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), message);
    }
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("05 00 00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("5"));
    // Insert ended at the total time, before it came to the distance.
    QCOMPARE(p.field(EntryFields::TotalDistance), QStringLiteral("0"));
    QCOMPARE(p.state.SplitCount, 0);

    // Run the way the window runs it, the error is said and Insert goes on, until its own
    // read-back of the total time fails with the same message.
    QStringList said;
    // The recorder hands each derivation over as a function. This one runs it and collects the
    // text of a UserError; any other exception would still pass through. It holds a reference to
    // said, which therefore has to outlive the panel q.
    const auto sayAndGoOn = [&said](const std::function<void()> &step) {
        try {
            step();
        } catch (const UserError &e) {
            said.append(e.text());
        }
    };
    Panel q(rs, sayAndGoOn);
    q.fields.texts[EntryFields::SplitTime] = QStringLiteral("5");
    q.fields.texts[EntryFields::SplitDistance] = QStringLiteral("1000");
    QVERIFY_THROWS_EXCEPTION(UserError, q.recorder.insert(units::SpeedUnit::Kmt));
    // One entry, although the same message also ends Insert: the second failure is thrown by
    // Insert itself and does not go through the runner.
    QCOMPARE(said, QStringList {message});
    QCOMPARE(q.field(EntryFields::SplitTime), QStringLiteral("5"));
    // The distance was handled after the reported error, so the total and the split derived from
    // it are both written with two decimals.
    QCOMPARE(q.field(EntryFields::TotalDistance), QStringLiteral("1000.00"));
    QCOMPARE(q.field(EntryFields::SplitDistance), QStringLiteral("1000.00"));
    // Insert still failed as a whole: no row was appended and no split counted.
    QCOMPARE(q.table.store.count(), 1);
    QCOMPARE(q.state.SplitCount, 0);

    // Update's total time the same way: said, and Update ends as usual.
    said.clear();
    // The table holds just the header, so the totals go to zero. Both total fields change, both
    // derivations run, and the one for the time fails again.
    q.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(said, QStringList {QStringLiteral("'00 00 00' is not a valid time")});
    QCOMPARE(q.field(EntryFields::TotalTime), QStringLiteral("00 00 00"));
    QCOMPARE(q.field(EntryFields::SplitDistance), QStringLiteral("0.00"));
}

// With no rows to read, Update has to bring everything back to zero, whatever the state and the
// fields held before.
void TestSplitRecorder::updateHeaderOnly()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    // State and fields claim four splits that the table does not have; the table decides.
    p.state.SplitCount = 4;
    p.state.TotalTime = 0.5;
    p.state.TotalDistance = 300;
    p.fields.texts[EntryFields::TotalTime] = QStringLiteral("12:00:00");
    p.fields.texts[EntryFields::TotalDistance] = p.d("300.00");
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.state.SplitCount, 0);
    QCOMPARE(p.state.TotalTime, 0.0);
    QCOMPARE(p.state.TotalDistance, 0.0);
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d("0.00"));
    // Two hour digits whatever the long time format ("h:mm:ss" here, "HH:mm:ss" under the
    // comma): the field's mask shows one as "_0:00:00".
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("00:00:00"));
    // Both totals changed, so both splits show a zero split.
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("0.00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:00:00"));
    QCOMPARE(p.table.store.lines(), QStringList {splittable::headerLine(english())});
}

void TestSplitRecorder::updateRewritesDistances()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    p.insert(QStringLiteral("00:02:00"), QStringLiteral("400"));
    // A text that matches no recorded split. If Update derived the split time, it would be
    // replaced, so it shows whether that happened.
    p.fields.texts[EntryFields::SplitTime] = QStringLiteral("00:09:09");
    p.recorder.update(units::SpeedUnit::Kmt);
    // Update writes distances in their shortest form, "1000" for "1000.00", while the total field
    // keeps two decimals.
    QCOMPARE(p.row(1), p.d("1\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00"));
    // The total is 420 s for 1.4 km, again 300 s a kilometre.
    QCOMPARE(p.row(2), p.d("2\t00:02:00\t400\t00:05:00\t12.00\t00:07:00\t1400\t00:05:00\t12.00"));
    QCOMPARE(p.state.SplitCount, 2);
    QCOMPARE(p.state.TotalTime, 7 * kMinute);
    QCOMPARE(p.state.TotalDistance, 1400.0);
    QCOMPARE(p.state.TotalPace, 5 * kMinute);
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d("1400.00"));
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("00:07:00"));
    // Neither total's text changed (Insert wrote "00:07:00" and "1400.00" too), so both splits
    // kept their texts, under either long time format.
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d("400.00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:09:09"));
}

// A row taken out by hand: Update renumbers what is left and adds the distances up again.
void TestSplitRecorder::updateAfterDeletedRow()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    p.insert(QStringLiteral("00:02:00"), QStringLiteral("500"));
    p.insert(QStringLiteral("00:04:00"), QStringLiteral("1000"));
    QStringList lines = p.table.store.lines();
    // Index 0 is the header, so index 2 is the second split, the one of 500 m.
    lines.removeAt(2);
    p.table.store.setLines(lines);
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.table.store.count(), 3);
    QCOMPARE(p.row(1), p.d("1\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00"));
    // The total time stays the row's own; the total distance drops by the deleted split.
    QCOMPARE(p.row(2), p.d("2\t00:04:00\t1000\t00:04:00\t15.00\t00:11:00\t2000\t00:05:30\t10.91"));
    QCOMPARE(p.state.SplitCount, 2);
    QCOMPARE(p.state.TotalDistance, 2000.0);
    QCOMPARE(p.state.TotalTime, 11 * kMinute);
}

// Update must settle after one run: what it writes has to read back as the same values. The table
// mixes ordinary rows, a zero split and a line that is no row.
void TestSplitRecorder::updateTwice()
{
    QFETCH(RegionalSettings, rs);
    Panel p(rs);
    p.insert(QStringLiteral("00:05:07"), QStringLiteral("1000.25"));
    p.insert(QStringLiteral("00:00:00"), QStringLiteral("0"));
    p.insert(QStringLiteral("00:03:33"), QStringLiteral("777.77"));
    p.table.store.append(QStringLiteral("not a row"));
    // The rows were inserted in kilometres, so the first run has paces and speeds to rewrite.
    p.recorder.update(units::SpeedUnit::Mph);
    const QStringList once = p.table.store.lines();
    const RunningState afterOnce = p.state;
    p.recorder.update(units::SpeedUnit::Mph);
    QCOMPARE(p.table.store.lines(), once);
    QCOMPARE(p.state.SplitCount, afterOnce.SplitCount);
    QCOMPARE(p.state.TotalDistance, afterOnce.TotalDistance);
    QCOMPARE(p.state.TotalTime, afterOnce.TotalTime);
    QCOMPARE(p.table.setLinesCalls, 1); // nothing left to rewrite the second time
}

// A row without distance in the middle of the table is left as it is, and the numbering goes on as
// if it were not there.
void TestSplitRecorder::updateZeroDistanceRow()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    Panel p(rs);
    // The second row carries the pace 00:05:00 next to a distance of zero, a value Update would
    // not work out itself, so a rewritten row would differ.
    const QStringList rows = {
            "1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00",
            "2\t00:01:00\t0.00\t00:05:00\t0.00\t00:06:00\t1000.00\t00:06:00\t10.00",
            "3\t00:02:30\t500.00\t00:05:00\t12.00\t00:08:30\t1500.00\t00:05:40\t10.59",
    };
    p.table.store.setLines(QStringList {splittable::headerLine(english())} + rows);
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.row(2), rows.at(1)); // abandoned: old text, old number
    // This row takes number 2, since the one before was not counted. Its total is 510 s for 1.5
    // km, so 340 s or 00:05:40 a kilometre and 10.59 km/h.
    QCOMPARE(p.row(3),
             QStringLiteral("2\t00:02:30\t500\t00:05:00\t12.00"
                            "\t00:08:30\t1500\t00:05:40\t10.59"));
    QCOMPARE(p.state.SplitCount, 2);
    QCOMPARE(p.state.TotalDistance, 1500.0);
}

void TestSplitRecorder::updateFirstRowZeroDistance()
{
    Panel p(RegionalSettings::withComma());
    const QStringList rows = {
            "1\t00:01:00\t0,00\t00:00:00\t0,00\t00:01:00\t0,00\t00:00:00\t0,00",
            "2\t00:05:00\t1000,00\t00:05:00\t12,00\t00:06:00\t1000,00\t00:06:00\t10,00",
    };
    // The first line is not read as a split, so a bare "#" serves as the header here.
    p.table.store.setLines(QStringList {QStringLiteral("#")} + rows);
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.row(1), rows.at(0));
    // The first counted row gets number 1, and its total time of 00:06:00 still holds the minute
    // of the row passed over: 6 minutes for 1 km.
    QCOMPARE(p.row(2),
             QStringLiteral("1\t00:05:00\t1000\t00:05:00\t12,00"
                            "\t00:06:00\t1000\t00:06:00\t10,00"));
    QCOMPARE(p.state.SplitCount, 1);
    QCOMPARE(p.state.TotalTime, 6 * kMinute);
}

// A row can be given up at two points, and what it has added by then stays in the totals. Each
// panel takes one of them.
void TestSplitRecorder::updateAbandonedRowStillCounts()
{
    // A row with no total time is abandoned at the total speed, after its split distance was
    // added: the next row's total distance includes it, and the total pace of that step stays.
    Panel p(RegionalSettings::withPoint());
    p.table.store.setLines({QStringLiteral("#"),
                            "7\t00:00:00\t500\t00:00:00\t0.00\t00:00:00\t500\t00:00:00\t0.00",
                            "8\t00:05:00\t500\t00:10:00\t6.00\t00:05:00\t1000\t00:05:00\t12.00"});
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.row(1),
             QStringLiteral("7\t00:00:00\t500\t00:00:00\t0.00\t00:00:00\t500\t00:00:00\t0.00"));
    // Total distance 500 + 500 = 1000, although the first row keeps its old text and number. The
    // split's own pace is 5 minutes for half a kilometre, 00:10:00.
    QCOMPARE(p.row(2),
             QStringLiteral("1\t00:05:00\t500\t00:10:00\t6.00"
                            "\t00:05:00\t1000\t00:05:00\t12.00"));
    QCOMPARE(p.state.TotalDistance, 1000.0);

    // Abandoned at the split pace: the total time still counts, and so does the total pace.
    Panel q(RegionalSettings::withPoint());
    // Here the second row has a total time but no split distance, so it fails at the split pace.
    q.table.store.setLines({QStringLiteral("#"),
                            "1\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00",
                            "2\t00:05:00\t0\t00:00:00\t0.00\t00:10:00\t1000\t00:10:00\t6.00"});
    q.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(q.state.SplitCount, 1);
    QCOMPARE(q.state.TotalTime, 10 * kMinute);
    // The total pace comes from the row that was not counted: 10 minutes for the 1 km so far.
    QCOMPARE(q.state.TotalPace, 10 * kMinute);
    QCOMPARE(q.field(EntryFields::TotalTime), QStringLiteral("00:10:00"));
}

void TestSplitRecorder::updateOverflowingTotalDistance()
{
    // The second row's distance takes the sum past the largest number. Counting it would leave
    // a total of INF that no field or row can hold: it is passed over like an unreadable row.
    Panel p(RegionalSettings::withPoint());
    // Each distance fits a double, whose largest value is about 1.8e308, but the sum of the first
    // two does not.
    const QStringList rows = {
            "1\t00:05:00\t1e308\t00:00:00\t0.00\t00:05:00\t1e308\t00:00:00\t0.00",
            "2\t00:05:00\t1e308\t00:00:00\t0.00\t00:10:00\t1e308\t00:00:00\t0.00",
            "3\t00:05:00\t1000\t00:05:00\t12.00\t00:15:00\t1000\t00:05:00\t12.00",
    };
    p.table.store.setLines(QStringList {splittable::headerLine(english())} + rows);
    try {
        p.recorder.update(units::SpeedUnit::Kmt);
    } catch (const UserError &e) {
        // Update is not meant to throw here. Catching the error puts its text into the test
        // report.
        QFAIL(qPrintable(e.text()));
    }
    // Distances are written without an exponent, so 1e308 becomes a 1 and 308 zeros.
    const QString huge = QLatin1Char('1') + QString(308, QLatin1Char('0'));
    QVERIFY(p.row(1).startsWith("1\t00:05:00\t" + huge + "\t"));
    QCOMPARE(p.row(2), rows.at(1));
    // The third row is number 2, as the overflowing one was not counted. Adding 1000 to 1e308 is
    // below the precision of a double, so the total still starts with the same digits.
    QVERIFY(p.row(3).startsWith("2\t00:05:00\t1000\t00:05:00\t12.00\t00:15:00\t" + huge));
    QCOMPARE(p.state.SplitCount, 2);
    QCOMPARE(p.state.TotalTime, 15 * kMinute);
    QCOMPARE(p.state.TotalDistance, 1e308 + 1000);
    QCOMPARE(p.field(EntryFields::TotalDistance), huge + QStringLiteral(".00"));

    // Insert goes on from there, and a split that would overflow again changes nothing.
    QVERIFY_THROWS_EXCEPTION(UserError,
                             p.insert(QStringLiteral("00:05:00"), QStringLiteral("1e308")));
    // The header and the three rows: the refused split was not appended.
    QCOMPARE(p.table.store.count(), 4);
    QCOMPARE(p.state.SplitCount, 2);
}

void TestSplitRecorder::updateKeepsEveryOtherLine()
{
    // Found by the row reader's fuzz target: only rows are rewritten, and an empty last line
    // stays a line like any other that is not a row.
    Panel p(RegionalSettings::withPoint());
    // A row numbered 7, two empty lines and a note. The row is renumbered to 1, so the table
    // really is rewritten around the other lines.
    const QStringList lines = {
            splittable::headerLine(english()),
            "7\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00",
            QString(),
            QStringLiteral("a note"),
            QString(),
    };
    p.table.store.setLines(lines);
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.table.store.count(), lines.size());
    QVERIFY(p.row(1).startsWith(QStringLiteral("1\t")));
    QCOMPARE(p.table.store.lines().mid(2), lines.mid(2));
}

// Numbers of three digits and a long table: the renumbering must not stop at any row.
void TestSplitRecorder::updateRowsAbove100()
{
    Panel p(RegionalSettings::withPoint());
    for (int i = 0; i < 120; ++i)
        p.insert(QStringLiteral("00:01:00"), QStringLiteral("250"));
    // Checks that all the inserts counted on before a row is removed.
    QCOMPARE(p.row(120).section('\t', 0, 0), QStringLiteral("120"));
    // Delete row 50 by hand: every row after it moves up a number.
    QStringList lines = p.table.store.lines();
    lines.removeAt(50);
    p.table.store.setLines(lines);
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.state.SplitCount, 119);
    // This was row 106, so its total time is still 106 minutes, 01:46:00, but the distance is now
    // 105 * 250 = 26250. 6360 s for 26.25 km are 242.3 s, 00:04:02, and the speed is 14.86.
    QCOMPARE(p.row(105),
             QStringLiteral("105\t00:01:00\t250\t00:04:00\t15.00"
                            "\t01:46:00\t26250\t00:04:02\t14.86"));
    QCOMPARE(p.row(119).section('\t', 0, 0), QStringLiteral("119"));
}

// Rows written with one decimal separator are not rows under the other: Update leaves them alone
// and counts nothing.
void TestSplitRecorder::updateOtherDecimalSeparator()
{
    QFETCH(RegionalSettings, rs);
    const RegionalSettings other = rs.decimalSeparator == QLatin1Char('.')
            ? RegionalSettings::withComma()
            : RegionalSettings::withPoint();
    Panel writer(other);
    writer.insert(QStringLiteral("00:05:00"), QStringLiteral("1000.5"));
    writer.insert(QStringLiteral("00:05:00"), QStringLiteral("999.5"));
    const QStringList written = writer.table.store.lines();

    Panel p(rs);
    p.table.store.setLines(written);
    // An old total, to show that it is cleared even though no row could be read.
    p.state.TotalDistance = 5;
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.table.store.lines(), written);
    QCOMPARE(p.state.SplitCount, 0);
    QCOMPARE(p.state.TotalDistance, 0.0);
    QCOMPARE(p.state.TotalTime, 0.0);
    // With no row to change, the table is not written at all.
    QCOMPARE(p.table.setLinesCalls, 0);
}

void TestSplitRecorder::updateOtherUnits()
{
    // Rows entered in metres and km/h are worked out again in miles and min/mile.
    Panel p(RegionalSettings::withPoint());
    p.insert(QStringLiteral("00:08:02"), QStringLiteral("1"));
    // Only the unit changes here, not the numbers: the "1" entered as a metre now counts as a
    // mile. Converting the numbers as well is the work of convertDistances.
    p.state.UnitsPerKm = units::unitsPerKm(units::DistanceUnit::Miles);
    p.recorder.update(units::SpeedUnit::Mph);
    // One mile of 1.609 km in 8:02: pace 8:02 per mile, speed 7.47 mph.
    QCOMPARE(p.row(1),
             QStringLiteral("1\t00:08:02\t1\t00:08:02\t7.47\t00:08:02\t1\t00:08:02\t7.47"));
    // Update reads the unit from the state and does not change it.
    QCOMPARE(p.state.UnitsPerKm, units::unitsPerKm(units::DistanceUnit::Miles));
}

void TestSplitRecorder::updateOrderAndOneRewrite()
{
    Panel p(RegionalSettings::withPoint());
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    // Cleared after the inserts, so the counts below belong to Update alone.
    p.table.linesCalls = p.table.lineCalls = 0;
    // Old texts in both total fields, which Update has to replace with the sums of the rows.
    p.fields.texts[EntryFields::TotalTime] = QStringLiteral("00:01:00");
    p.fields.texts[EntryFields::TotalDistance] = QStringLiteral("1");

    const double splitPace = p.state.SplitPace;
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.row(2).section('\t', 2, 2), QStringLiteral("1000"));
    QCOMPARE(p.state.SplitCount, 2);
    // The table is read in one go, changed in memory and written back in one go. Reading or
    // replacing single lines would make the cost grow with calls to the slow table box.
    QCOMPARE(p.table.linesCalls, 1);
    QCOMPARE(p.table.lineCalls, 0);
    QCOMPARE(p.table.setLinesCalls, 1);
    QCOMPARE(p.table.replaceCalls, 0);
    QCOMPARE(p.state.SplitPace, splitPace);
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("00:10:00"));
    QCOMPARE(p.field(EntryFields::TotalDistance), QStringLiteral("2000.00"));
}

void TestSplitRecorder::updateTotalTimeField12Hour()
{
    // Under a 12-hour long time format the total still goes in as 24-hour "hh:mm:ss" text, which
    // the field's derivation reads back as the same total.
    RegionalSettings rs = RegionalSettings::withPoint();
    // Just the long pattern is changed. A total formatted with it could not show 13:05 as the
    // field needs it.
    rs.longTimePattern = QStringLiteral("h:mm:ss AP");
    Panel p(rs);
    p.insert(QStringLiteral("09:05:00"), QStringLiteral("30000"));
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("09:05:00"));
    // The text Insert wrote: nothing to derive, the split stays.
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("09:05:00"));

    p.insert(QStringLiteral("04:00:00"), QStringLiteral("10000"));
    // Makes the field differ from the coming total, so the derivation runs this time. 9:05 + 4:00
    // is written as "13:05:00", and less the same running total it leaves a split of zero.
    p.fields.texts[EntryFields::TotalTime] = QStringLiteral("00:00:00");
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.field(EntryFields::TotalTime), QStringLiteral("13:05:00"));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:00:00"));
    // Reading the text back gives the running total, so the afternoon hour was not lost.
    QCOMPARE(formats::parseTime(p.field(EntryFields::TotalTime), rs), p.state.TotalTime);
}

// Update leaves the state ready for the next Insert: number 2 and totals counted on from row 1.
// The new row has two decimals because Insert writes it.
void TestSplitRecorder::updateThenInsertContinues()
{
    Panel p(RegionalSettings::withPoint());
    p.table.store.setLines({QStringLiteral("#"),
                            "1\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00"});
    p.recorder.update(units::SpeedUnit::Kmt);
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QCOMPARE(p.row(2),
             QStringLiteral("2\t00:05:00\t1000.00\t00:05:00\t12.00\t00:10:00\t2000.00"
                            "\t00:05:00\t12.00"));
}

// Each row is a table as opened from a file, with the number of rows that read, the number of
// splits counted and the two total texts.
void TestSplitRecorder::recountContinuesTheTable_data()
{
    QTest::addColumn<QStringList>("rows");
    // The rows Update reads, what it counts of them, and what the total fields then show.
    QTest::addColumn<int>("readable");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("totalTime");
    QTest::addColumn<QString>("totalDistance");
    const QString r1 = QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00"
                                      "\t00:05:00\t12.00");
    // 292 s for a kilometre are 12.33 km/h, and the total of 592 s for 2 km is 296 s or 00:04:56 a
    // kilometre.
    const QString r2 = QStringLiteral("2\t00:04:52\t1000.00\t00:04:52\t12.33\t00:09:52\t2000.00"
                                      "\t00:04:56\t12.16");
    const QString r3 = QStringLiteral("3\t00:05:10\t1000.00\t00:05:10\t11.61\t00:15:02\t3000.00"
                                      "\t00:05:01\t11.97");
    QTest::newRow("rows as Insert wrote them") << QStringList {r1, r2, r3} << 3 << 3 << "00:15:02"
                                               << "3000.00";
    // The total time is the last row's own cell, 00:15:02, while the distance is added up from the
    // rows that read: 1000 + 1000.
    QTest::newRow("a row that does not read")
            << QStringList {r1, QStringLiteral("a note"), r3} << 2 << 2 << "00:15:02"
            << "2000.00";
    // Abandoned as Update abandons it: its time and distance count, the row does not.
    QTest::newRow("no distance in the first row")
            << QStringList {QStringLiteral("1\t00:01:00\t0\t00:00:00\t0.00\t00:01:00\t0"
                                           "\t00:00:00\t0.00"),
                            r2}
            << 2 << 1 << "00:09:52"
            << "1000.00";
    QTest::newRow("only the header") << QStringList {} << 0 << 0 << "00:00:00"
                                     << "0.00";
    // 99 rows of a kilometre: the count and the totals are the table's, however long.
    QStringList many;
    // Row i ends at i * 5 minutes and i * 1000 m, so the last one is at 495 minutes, 08:15:00, and
    // 99000 m.
    for (int i = 1; i <= 99; ++i)
        many << QStringLiteral("%1\t00:05:00\t1000\t00:05:00\t12.00\t%2\t%3\t00:05:00"
                               "\t12.00")
                        .arg(i)
                        .arg(formats::timeHms(i * 5 * kMinute, RegionalSettings::withPoint()))
                        .arg(i * 1000);
    QTest::newRow("99 rows") << many << 99 << 99 << "08:15:00"
                             << "99000.00";
}

// Recount takes the running state from the table without writing to it. Update on the same table
// serves as the measure for the result.
void TestSplitRecorder::recountContinuesTheTable()
{
    QFETCH(QStringList, rows);
    QFETCH(int, readable);
    QFETCH(int, count);
    QFETCH(QString, totalTime);
    QFETCH(QString, totalDistance);
    // The work before the file was opened: it does not carry over.
    const auto workBefore = [](Panel &panel) {
        // Two splits give the state and the fields values that would spoil the count if they were
        // kept.
        panel.insert(QStringLiteral("00:10:00"), QStringLiteral("2500"));
        panel.insert(QStringLiteral("00:10:00"), QStringLiteral("2500"));
    };
    Panel p(RegionalSettings::withPoint());
    workBefore(p);
    const QStringList opened = QStringList {splittable::headerLine(english())} + rows;
    p.table.store.setLines(opened);
    // The inserts above appended rows, so the counters start again here.
    p.table.setLinesCalls = p.table.replaceCalls = p.table.appendCalls = 0;

    p.recorder.recount(units::SpeedUnit::Kmt);
    QCOMPARE(p.state.SplitCount, count);
    // Not a row rewritten.
    QCOMPARE(p.table.store.lines(), opened);
    // Even a rewrite with the same text would count: recount may not call a writing method at all.
    QCOMPARE(p.table.setLinesCalls + p.table.replaceCalls + p.table.appendCalls, 0);
    QCOMPARE(p.state.SplitCount, count);
    QCOMPARE(p.field(EntryFields::TotalTime), totalTime);
    QCOMPARE(p.field(EntryFields::TotalDistance), totalDistance);
    // A row that reads but has no distance is included here and left out of SplitCount, which is
    // why the two columns can differ.
    QCOMPARE(p.recorder.readableRows(), readable);

    // The same running state as Update gives the same table.
    Panel u(RegionalSettings::withPoint());
    // The same earlier work in the second panel, so both start from equal states.
    workBefore(u);
    u.table.store.setLines(opened);
    u.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.state.SplitCount, u.state.SplitCount);
    QCOMPARE(p.state.TotalTime, u.state.TotalTime);
    QCOMPARE(p.state.TotalDistance, u.state.TotalDistance);
    QCOMPARE(p.state.TotalPace, u.state.TotalPace);

    // The next split is the row after the table's last, added to its totals.
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    const QStringList cells = p.row(p.table.store.count() - 1).split(QLatin1Char('\t'));
    // The number follows the count and not the number of lines, so notes and rows passed over do
    // not raise it.
    QCOMPARE(cells.at(0), QString::number(count + 1));
    QCOMPARE(cells.at(5), formats::timeHms(u.state.TotalTime + 5 * kMinute, p.rs));
    QCOMPARE(cells.at(6), formats::fixed2(u.state.TotalDistance + 1000, p.rs));
}

// Each row gives the table, whether something is deleted, what is left below the header and the
// count afterwards.
void TestSplitRecorder::deleteLastSplit_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("count");
    const QString r1 = QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00"
                                      "\t00:05:00\t12.00");
    const QString r2 = QStringLiteral("2\t00:04:52\t1000.00\t00:04:52\t12.33\t00:09:52\t2000.00"
                                      "\t00:04:56\t12.16");
    QTest::newRow("last of two") << QStringList {r1, r2} << true << QStringList {r1} << 1;
    QTest::newRow("the only one") << QStringList {r1} << true << QStringList {} << 0;
    // Blank lines after the last split go together with it, including one made of spaces.
    QTest::newRow("blank lines after it") << QStringList {r1, r2, QString(), QStringLiteral("  ")}
                                          << true << QStringList {r1} << 1;
    // The last line that is not blank is the one removed, even if it is no split. The count stays
    // 1, because the note was never counted.
    QTest::newRow("a line typed by hand")
            << QStringList {r1, QStringLiteral("a note")} << true << QStringList {r1} << 1;
    QTest::newRow("no row") << QStringList {} << false << QStringList {} << 0;
    // A tab alone is blank too. With nothing to delete, the blank lines also stay.
    QTest::newRow("only blank lines") << QStringList {QString(), QStringLiteral("\t")} << false
                                      << QStringList {QString(), QStringLiteral("\t")} << 0;
}

void TestSplitRecorder::deleteLastSplit()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, deleted);
    QFETCH(QStringList, left);
    QFETCH(int, count);
    Panel p(RegionalSettings::withPoint());
    const QString header = splittable::headerLine(english());
    p.table.store.setLines(QStringList {header} + rows);
    // Brings the state and the fields in line with the table first, as after opening a file.
    p.recorder.recount(units::SpeedUnit::Kmt);
    const MemoryEntryFields fieldsBefore = p.fields;

    QCOMPARE(p.recorder.deleteLastSplit(units::SpeedUnit::Kmt), deleted);
    QCOMPARE(p.table.store.lines(), QStringList {header} + left);
    QCOMPARE(p.state.SplitCount, count);
    if (!deleted) {
        // The four texts are the split and total fields for time and distance. When nothing was
        // deleted, none may change.
        for (int f = 0; f < 4; ++f)
            QCOMPARE(p.fields.texts[f], fieldsBefore.texts[f]);
        return;
    }
    // The totals are those of the row before, and the next split follows it.
    const QString lastTotal =
            left.isEmpty() ? QStringLiteral("00:00:00") : left.last().section('\t', 5, 5);
    // Cell 5 of the last remaining row is its total time; without a row the total is zero.
    QCOMPARE(formats::timeHms(p.state.TotalTime, p.rs), lastTotal);
    // Each split in the data is 1000 m, so the total follows from the count.
    QCOMPARE(p.field(EntryFields::TotalDistance), formats::fixed2(count * 1000.0, p.rs));
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QVERIFY(p.row(p.table.store.count() - 1)
                    .startsWith(QString::number(count + 1) + QLatin1Char('\t')));
}

// Rows differ in units, in separator and in whether rounding matters. Cells are in their shortest
// form, as Update leaves them, and fields have two decimals.
void TestSplitRecorder::convertDistances_data()
{
    QTest::addColumn<RegionalSettings>("rs");
    QTest::addColumn<units::DistanceUnit>("from");
    QTest::addColumn<units::DistanceUnit>("to");
    QTest::addColumn<QStringList>("splits"); // as typed, "." for the decimal separator
    // After the conversion and Update: each row's split and total distance cells, and the
    // split and total distance fields.
    QTest::addColumn<QStringList>("splitCells");
    QTest::addColumn<QStringList>("totalCells");
    QTest::addColumn<QString>("splitField");
    QTest::addColumn<QString>("totalField");
    using U = units::DistanceUnit;
    const RegionalSettings point = RegionalSettings::withPoint();
    // A mile is 1.609 km, so 1000, 2000 and 3000 m are 0.6215, 1.243 and 1.8645 miles, rounded to
    // 0.62, 1.24 and 1.86. The splits are the steps between these totals.
    QTest::newRow("Meter to Miles")
            << point << U::Meter << U::Miles << QStringList {"1000", "1000", "1000"}
            << QStringList {"0.62", "0.62", "0.62"} << QStringList {"0.62", "1.24", "1.86"}
            << "0.62"
            << "1.86";
    // Rounded one by one, the splits would add up to 0.99: the totals are rounded instead.
    QTest::newRow("Meter to Kilometer, rounding")
            << point << U::Meter << U::Kilometer << QStringList {"333", "333", "333"}
            << QStringList {"0.33", "0.34", "0.33"} << QStringList {"0.33", "0.67", "1"} << "0.33"
            << "1.00";
    // Into the smaller unit the numbers come out whole: 1.61 and 0.4 km are 1610 and 400 m.
    QTest::newRow("Kilometer to Meter, comma")
            << RegionalSettings::withComma() << U::Kilometer << U::Meter
            << QStringList {"1.61", "0.4"} << QStringList {"1610", "400"}
            << QStringList {"1610", "2010"} << "400,00"
            << "2010,00";
    // 0.5 and 0.75 miles are 804.5 and 1206.75 m, or 879.81 and 1319.72 yards; the second split is
    // the difference, 439.91.
    QTest::newRow("Miles to Yards")
            << point << U::Miles << U::Yards << QStringList {"0.5", "0.25"}
            << QStringList {"879.81", "439.91"} << QStringList {"879.81", "1319.72"} << "439.91"
            << "1319.72";
}

// Inserts in the old unit, converts, updates in the new one, and compares the distance cells and
// both distance fields.
void TestSplitRecorder::convertDistances()
{
    QFETCH(RegionalSettings, rs);
    QFETCH(units::DistanceUnit, from);
    QFETCH(units::DistanceUnit, to);
    QFETCH(QStringList, splits);
    QFETCH(QStringList, splitCells);
    QFETCH(QStringList, totalCells);
    QFETCH(QString, splitField);
    QFETCH(QString, totalField);
    Panel p(rs);
    // Put in force before the inserts, so that the typed distances are in the unit they are
    // converted from.
    p.state.UnitsPerKm = units::unitsPerKm(from);
    for (const QString &split : splits)
        p.insert(QStringLiteral("00:05:00"), split);

    // As the window does it: converted, the new unit in force, then Update.
    p.recorder.convertDistances(units::unitsPerKm(from), units::unitsPerKm(to));
    // Has to come between the two calls: convertDistances gets both units as arguments, while
    // Update works out paces with the unit in the state. For 0.62 miles, 0.9976 km, five minutes
    // give 300.7 s, still shown as 00:05:00.
    p.state.UnitsPerKm = units::unitsPerKm(to);
    p.recorder.update(units::SpeedUnit::Kmt);
    for (int i = 0; i < splits.size(); ++i) {
        const QStringList cells = p.row(i + 1).split(QLatin1Char('\t'));
        // The split cell is the difference of two rounded totals. For 333 m three times the totals
        // are 0.33, 0.67 and 1 km, which makes the middle split 0.34.
        QCOMPARE(cells.at(2), p.d(splitCells.at(i)));
        QCOMPARE(cells.at(6), p.d(totalCells.at(i)));
    }
    QCOMPARE(p.field(EntryFields::SplitDistance), p.d(splitField));
    QCOMPARE(p.field(EntryFields::TotalDistance), p.d(totalField));
    QCOMPARE(p.state.SplitCount, int(splits.size()));
    // The paces and speeds are the run's still: 5 minutes a kilometre in the first row (within
    // the rounding of its distance).
    if (from == units::DistanceUnit::Meter && splits.constFirst() == QLatin1String("1000"))
        QCOMPARE(p.row(1).section(QLatin1Char('\t'), 3, 3), QStringLiteral("00:05:00"));
    // And Update once more changes nothing: the cells read back as they were written.
    const QStringList converted = p.table.store.lines();
    // Works because the rounded splits add up to the rounded totals; otherwise this second run
    // would move the total cells.
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.table.store.lines(), converted);
}

// Lines that do not read as rows, and fields that do not convert, are skipped without an error.
void TestSplitRecorder::convertDistancesLeavesWhatUpdateDoesNotRead()
{
    Panel p(RegionalSettings::withPoint());
    const QString header = splittable::headerLine(english());
    // The tab and the number make it look a little like a row, but its cells are too few.
    const QString note = QStringLiteral("a note\t1000");
    // A row of another decimal separator, which no reader here takes.
    const QString comma = QStringLiteral("2\t00:05:00\t1000,00\t00:05:00\t12,00\t00:10:00"
                                         "\t2000,00\t00:05:00\t12,00");
    p.table.store.setLines({header,
                            QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00"
                                           "\t1000.00\t00:05:00\t12.00"),
                            note, comma, QString()});
    // Two separators, so this text is no number and cannot be converted.
    p.fields.texts[EntryFields::SplitDistance] = QStringLiteral("1.2.");
    p.fields.texts[EntryFields::TotalDistance] = QStringLiteral("2000");
    // From metres to kilometres: 1000.00 becomes 1 in the row, and the total field goes from 2000
    // to 2.00. The pace and speed cells are not touched.
    p.recorder.convertDistances(1000, 1);
    QCOMPARE(p.table.store.lines(),
             (QStringList {header,
                           QStringLiteral("1\t00:05:00\t1\t00:05:00\t12.00\t00:05:00\t1"
                                          "\t00:05:00\t12.00"),
                           note, comma, QString()}));
    // A field that does not convert keeps its text.
    QCOMPARE(p.field(EntryFields::SplitDistance), QStringLiteral("1.2."));
    QCOMPARE(p.field(EntryFields::TotalDistance), QStringLiteral("2.00"));

    // A distance that would pass the largest number in the new unit stays as it is, as the
    // fields do; the conversion reports nothing.
    const QString huge = QStringLiteral("1\t00:05:00\t1e306\t00:05:00\t12.00\t00:05:00\t1e306"
                                        "\t00:05:00\t12.00");
    p.table.store.setLines({header, huge});
    p.fields.texts[EntryFields::TotalDistance] = QStringLiteral("1e306");
    // From kilometres to metres the value would be 1e306 * 1000 = 1e309, beyond the largest double
    // of about 1.8e308.
    p.recorder.convertDistances(1, 1000);
    QCOMPARE(p.table.store.lines(), (QStringList {header, huge}));
    QCOMPARE(p.field(EntryFields::TotalDistance), QStringLiteral("1e306"));
}

void TestSplitRecorder::eraseAll()
{
    Panel p(RegionalSettings::withComma());
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"), units::SpeedUnit::Mph);
    const RunningState before = p.state;
    const MemoryEntryFields fieldsBefore = p.fields;

    // Changed after the panel was built: the new header has to be in the language in force when
    // the table is erased.
    p.language = i18n::Danish;
    p.recorder.eraseAll();
    QCOMPARE(p.table.store.lines(),
             QStringList {QStringLiteral(
                     "#\tS-tid\tS-dist.\tS-pace\tS-hast.\tT-tid\tT-dist.\tT-pace\tT-hast.")});
    QCOMPARE(p.state.SplitCount, 0);
    QCOMPARE(p.state.TotalTime, 0.0);
    QCOMPARE(p.state.TotalDistance, 0.0);
    // Erasing clears the count and the totals but keeps the paces and the unit. Starting a new
    // table differs: it sets the unit back to metres and the split pace to 0.
    QCOMPARE(p.state.SplitPace, before.SplitPace);
    QCOMPARE(p.state.TotalPace, before.TotalPace);
    QCOMPARE(p.state.UnitsPerKm, before.UnitsPerKm);
    // The fields keep their texts, so the total fields still show the erased table until something
    // new is set.
    for (int f = 0; f < 4; ++f)
        QCOMPARE(p.fields.texts[f], fieldsBefore.texts[f]);

    // The next Insert writes row 1 from totals of 0; a typed total is then a split of its own.
    p.setTotal(EntryFields::TotalDistance, QStringLiteral("300"));
    // The recorded total is 0, so the split equals the whole typed total.
    QCOMPARE(p.field(EntryFields::SplitDistance), QStringLiteral("300,00"));
    p.insert(QStringLiteral("00:05:00"), QStringLiteral("1000"));
    QCOMPARE(p.row(1),
             QStringLiteral("1\t00:05:00\t1000,00\t00:05:00\t12,00\t00:05:00\t1000,00"
                            "\t00:05:00\t12,00"));
}

// enterSplits replaces the table with a list of splits and has to give the same table, state and
// fields as inserting them one at a time, but with one write to the table.
void TestSplitRecorder::enterSplitsWritesTheTableOnce()
{
    // Typed one by one, the two splits give this table.
    Panel typed(RegionalSettings::withComma());
    typed.insert(QStringLiteral("00:05:00"), QStringLiteral("1000.5"));
    typed.insert(QStringLiteral("00:04:00"), QStringLiteral("1000"));

    Panel p(RegionalSettings::withComma());
    // An old header and row, neither of which may be left over, since the list starts a table of
    // its own.
    p.table.store.setLines({QStringLiteral("old header"), QStringLiteral("old row")});
    p.table.appendCalls = p.table.setLinesCalls = 0;
    // A running state that would give wrong numbers and totals if it were carried into the new
    // table.
    p.state.SplitCount = 7;
    p.state.TotalTime = 0.5;
    const auto changes = [&p](int f) {
        return p.fields.changes[f];
    };
    // Building the panel may already have set fields, so the counts start from zero here.
    std::fill(std::begin(p.fields.changes), std::end(p.fields.changes), 0);
    // The texts go in as they are, without the helper that converts the separator, so the distance
    // is already written with a comma.
    p.recorder.enterSplits({{QStringLiteral("00:05:00"), QStringLiteral("1000,5")},
                            {QStringLiteral("00:04:00"), QStringLiteral("1000")}},
                           units::SpeedUnit::Kmt);
    QCOMPARE(p.table.store.lines(), typed.table.store.lines());
    QCOMPARE(p.table.setLinesCalls, 1);
    // The rows do not pass through the table one by one; the whole list arrives in the single
    // setLines call.
    QCOMPARE(p.table.appendCalls, 0);
    QCOMPARE(p.state.SplitCount, 2);
    QCOMPARE(p.state.TotalTime, typed.state.TotalTime);
    for (int f = 0; f < 4; ++f) {
        QCOMPARE(p.fields.texts[f], typed.fields.texts[f]);
        // The fields are set once, when the splits are in.
        QCOMPARE(changes(f), 1);
    }

    // A split that fails leaves the table as it was; the splits before it were counted.
    const QStringList before = p.table.store.lines();
    // Cleared so that the check below shows that the failing run did not write to the table at
    // all.
    p.table.setLinesCalls = 0;
    QVERIFY_THROWS_EXCEPTION(UserError,
                             p.recorder.enterSplits({{QStringLiteral("00:05:00"), "1000"},
                                                     {QStringLiteral("00:05:00"), "1.2.3"}},
                                                    units::SpeedUnit::Kmt));
    QCOMPARE(p.table.store.lines(), before);
    QCOMPARE(p.table.setLinesCalls, 0);
    // The first split was counted before the second failed, and the state is not put back.
    QCOMPARE(p.state.SplitCount, 1);
    // The next Insert is the recorder's own again, on its table.
    p.insert(QStringLiteral("00:01:00"), QStringLiteral("100"));
    QCOMPARE(p.table.store.count(), before.size() + 1);
    // The row is appended after the three lines there, but its number comes from the state: one
    // split counted, so this is number 2.
    QVERIFY(p.row(before.size()).startsWith(QStringLiteral("2\t00:01:00\t100,00\t")));
}

// Needs just a core application and no display, since table and fields are in memory. The moc file
// included after it is required because the test class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSplitRecorder)
#include "tst_splitrecorder.moc"
