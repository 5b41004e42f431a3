// The rules for a total that is still being typed, without a window: what waits, what is said,
// when, and what ends a wait.
#include "i18n/lookup.h"
#include "split/formats.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/pendingtotals.h"
#include "split/splitrecorder.h"
#include "split/usererror.h"

#include <QTest>

Q_DECLARE_METATYPE(EntryFields::Field)

namespace {

using Field = EntryFields::Field;

// The entry panel after one Insert of 00:05:00 and 1000 m.
struct Panel
{
    RegionalSettings rs = RegionalSettings::withPoint();
    MemoryLineStore table;
    MemoryEntryFields fields;
    RunningState state;
    SplitRecorder recorder {table, fields, state, rs, i18n::lookupIn(i18n::English)};
    PendingTotals pending {recorder};

    Panel()
    {
        recorder.startNewTable();
        fields.texts[EntryFields::SplitTime] = QStringLiteral("00:05:00");
        fields.texts[EntryFields::SplitDistance] = QStringLiteral("1000");
        recorder.insert(units::SpeedUnit::Kmt);
    }

    // The user changes the text of a total field.
    void type(Field total, const QString &text, bool complete = true)
    {
        fields.texts[total] = text;
        pending.typed(total, complete);
    }
    QString field(Field f) const { return fields.texts[f]; }
};

Field splitOf(Field total)
{
    return total == EntryFields::TotalTime ? EntryFields::SplitTime : EntryFields::SplitDistance;
}

QString reported(PendingTotals &pending)
{
    try {
        pending.report();
    } catch (const UserError &e) {
        return e.text();
    }
    return QString();
}

// What pressing Insert says before it records anything; empty when it goes on.
QString reportedAtInsert(PendingTotals &pending)
{
    try {
        pending.reportBeforeInsert();
    } catch (const UserError &e) {
        return e.text();
    }
    return QString();
}

} // namespace

class TestPendingTotals : public QObject
{
    Q_OBJECT

private slots:
    void totalThatConvertsIsDerivedAtOnce_data();
    void totalThatConvertsIsDerivedAtOnce();
    void totalThatDoesNotConvertWaitsUntilReported_data();
    void totalThatDoesNotConvertWaitsUntilReported();
    void incompleteTimeWaitsThoughItConverts();
    void timeIsReportedBeforeDistance();
    void totalNotTypedIsDerivedAndReportedAtOnce();
    void recorderWritingTheTotalEndsTheWait();
    void recorderLeavingTheTextAsItWasKeepsTheWait();
    void totalBelowTheTotalSoFarStaysAnError_data();
    void totalBelowTheTotalSoFarStaysAnError();
    void whatEndsATotalBelow_data();
    void whatEndsATotalBelow();
};

void TestPendingTotals::totalThatConvertsIsDerivedAtOnce_data()
{
    QTest::addColumn<Field>("total");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("split");
    QTest::newRow("time") << EntryFields::TotalTime << "00:12:30"
                          << "00:07:30";
    QTest::newRow("time, one hour digit") << EntryFields::TotalTime << "0:12:30"
                                          << "00:07:30";
    QTest::newRow("distance") << EntryFields::TotalDistance << "2500.5"
                              << "1500.50";
    QTest::newRow("distance at the total") << EntryFields::TotalDistance << "1000"
                                           << "0.00";
}

void TestPendingTotals::totalThatConvertsIsDerivedAtOnce()
{
    QFETCH(Field, total);
    QFETCH(QString, typed);
    QFETCH(QString, split);
    Panel p;
    p.type(total, typed);
    QCOMPARE(p.field(splitOf(total)), split);
    QVERIFY(!p.pending.waiting(total));
    QCOMPARE(reported(p.pending), QString());
    // The running state moves only at the next Insert.
    QCOMPARE(p.state.SplitCount, 1);
    QCOMPARE(p.state.TotalDistance, 1000.0);
}

void TestPendingTotals::totalThatDoesNotConvertWaitsUntilReported_data()
{
    QTest::addColumn<Field>("total");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("sixty minutes") << EntryFields::TotalTime << "25:60:00"
                                   << "'25:60:00' is not a valid time";
    QTest::newRow("distance, second separator") << EntryFields::TotalDistance << "1.2."
                                                << "'1.2.' is not a valid floating point value";
    QTest::newRow("distance, emptied") << EntryFields::TotalDistance << ""
                                       << "'' is not a valid floating point value";
}

void TestPendingTotals::totalThatDoesNotConvertWaitsUntilReported()
{
    QFETCH(Field, total);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Panel p;
    const QString split = p.field(splitOf(total));
    p.type(total, typed);
    QVERIFY(p.pending.waiting(total));
    QCOMPARE(p.field(splitOf(total)), split);

    // Said once, when the user leaves the field or inserts; the split keeps its text.
    QCOMPARE(reported(p.pending), message);
    QVERIFY(!p.pending.waiting(total));
    QCOMPARE(p.field(splitOf(total)), split);
    QCOMPARE(reported(p.pending), QString());
}

void TestPendingTotals::incompleteTimeWaitsThoughItConverts()
{
    // A mask with a required blank reads "1:00:00", which converts: it still waits, and the
    // report derives from it without a word.
    Panel p;
    p.type(EntryFields::TotalTime, QStringLiteral("1:00:00"), false);
    QVERIFY(p.pending.waiting(EntryFields::TotalTime));
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:05:00"));
    QCOMPARE(reported(p.pending), QString());
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:55:00"));
    QVERIFY(!p.pending.waiting(EntryFields::TotalTime));
}

void TestPendingTotals::timeIsReportedBeforeDistance()
{
    Panel p;
    p.type(EntryFields::TotalTime, QStringLiteral("24:60:00"));
    p.type(EntryFields::TotalDistance, QStringLiteral("."));
    QCOMPARE(reported(p.pending), QStringLiteral("'24:60:00' is not a valid time"));
    QVERIFY(p.pending.waiting(EntryFields::TotalDistance));
    QCOMPARE(reported(p.pending), QStringLiteral("'.' is not a valid floating point value"));
    QCOMPARE(reported(p.pending), QString());
}

void TestPendingTotals::totalNotTypedIsDerivedAndReportedAtOnce()
{
    Panel p;
    p.type(EntryFields::TotalTime, QStringLiteral("25:60:00"));
    // Escape back to the text before the typing: derived at once, and the wait is over.
    p.fields.texts[EntryFields::TotalTime] = QStringLiteral("00:12:00");
    p.pending.replaced(EntryFields::TotalTime);
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:07:00"));
    QVERIFY(!p.pending.waiting(EntryFields::TotalTime));
    QCOMPARE(reported(p.pending), QString());

    p.fields.texts[EntryFields::TotalDistance] = QStringLiteral("1.5.");
    QVERIFY_THROWS_EXCEPTION(UserError, p.pending.replaced(EntryFields::TotalDistance));
    QCOMPARE(p.field(EntryFields::SplitDistance), QStringLiteral("1000.00"));
    QVERIFY(!p.pending.waiting(EntryFields::TotalDistance));
}

void TestPendingTotals::recorderWritingTheTotalEndsTheWait()
{
    // A command that writes the totals (Update, or Insert of an import) replaces what was
    // typed: nothing is said later, and the split stays as the command's derivation left it.
    Panel p;
    p.type(EntryFields::TotalTime, QStringLiteral("25:60:00"));
    p.type(EntryFields::TotalDistance, QStringLiteral("1.2."));
    p.recorder.update(units::SpeedUnit::Kmt);
    QVERIFY(!p.pending.waiting(EntryFields::TotalTime));
    QVERIFY(!p.pending.waiting(EntryFields::TotalDistance));
    p.fields.texts[EntryFields::SplitTime] = QStringLiteral("00:04:00");
    QCOMPARE(reported(p.pending), QString());
    QCOMPARE(p.field(EntryFields::SplitTime), QStringLiteral("00:04:00"));

    // Typing after that waits again.
    p.type(EntryFields::TotalDistance, QStringLiteral("2..5"));
    QVERIFY(p.pending.waiting(EntryFields::TotalDistance));
}

void TestPendingTotals::recorderLeavingTheTextAsItWasKeepsTheWait()
{
    // Update writes the total time the field already holds: what was typed is still there,
    // and still waits.
    Panel p;
    const QString total = formats::timeHms(p.state.TotalTime, p.rs);
    p.type(EntryFields::TotalTime, total, false);
    p.recorder.update(units::SpeedUnit::Kmt);
    QCOMPARE(p.field(EntryFields::TotalTime), total);
    QVERIFY(p.pending.waiting(EntryFields::TotalTime));
    QVERIFY(!p.pending.waiting(EntryFields::TotalDistance));
}

void TestPendingTotals::totalBelowTheTotalSoFarStaysAnError_data()
{
    QTest::addColumn<Field>("total");
    QTest::addColumn<QString>("typed");
    // Typed by the user, or put in otherwise (Escape back to it, the language tables).
    QTest::addColumn<bool>("byTyping");
    QTest::addColumn<QString>("message");
    const char *time = "The total 00:04:05 is less than the total so far, 00:05:00.";
    const char *distance = "The total 600 is less than the total so far, 1000.00.";
    QTest::newRow("time typed") << EntryFields::TotalTime << "00:04:05" << true << time;
    QTest::newRow("time put in") << EntryFields::TotalTime << "00:04:05" << false << time;
    QTest::newRow("distance typed") << EntryFields::TotalDistance << "600" << true << distance;
    QTest::newRow("distance put in") << EntryFields::TotalDistance << "600" << false << distance;
}

void TestPendingTotals::totalBelowTheTotalSoFarStaysAnError()
{
    QFETCH(Field, total);
    QFETCH(QString, typed);
    QFETCH(bool, byTyping);
    QFETCH(QString, message);
    Panel p;
    const QString split = p.field(splitOf(total));
    if (byTyping) {
        p.type(total, typed);
    } else {
        p.fields.texts[total] = typed;
        p.pending.replaced(total);
    }
    // Nothing said yet, and no split of the size of the step back.
    QVERIFY(p.pending.waiting(total));
    QVERIFY(p.pending.below(total));
    QCOMPARE(p.field(splitOf(total)), split);

    // Said when the user leaves the field, once ...
    QCOMPARE(reported(p.pending), message);
    QCOMPARE(reported(p.pending), QString());
    // ... and at every Insert while the total stands: Insert records nothing then.
    QCOMPARE(reportedAtInsert(p.pending), message);
    QCOMPARE(reportedAtInsert(p.pending), message);
    QCOMPARE(p.field(splitOf(total)), split);
    QCOMPARE(p.state.SplitCount, 1);
}

void TestPendingTotals::whatEndsATotalBelow_data()
{
    QTest::addColumn<QString>("what");
    // The split time afterwards.
    QTest::addColumn<QString>("split");
    QTest::newRow("a total typed above") << "type"
                                         << "00:02:00";
    QTest::newRow("a total Update writes") << "update"
                                           << "00:00:00";
    // From totals of 0 the typed total is no step back: Insert takes it as its split.
    QTest::newRow("Erase all") << "erase"
                               << "00:04:05";
}

void TestPendingTotals::whatEndsATotalBelow()
{
    QFETCH(QString, what);
    QFETCH(QString, split);
    Panel p;
    p.type(EntryFields::TotalTime, QStringLiteral("00:04:05"));
    QVERIFY(p.pending.below(EntryFields::TotalTime));
    if (what == QLatin1String("type"))
        p.type(EntryFields::TotalTime, QStringLiteral("00:07:00"));
    else if (what == QLatin1String("update"))
        p.recorder.update(units::SpeedUnit::Kmt);
    else
        p.recorder.eraseAll();
    QVERIFY(!p.pending.below(EntryFields::TotalTime));
    QCOMPARE(reportedAtInsert(p.pending), QString());
    QCOMPARE(p.field(EntryFields::SplitTime), split);
}

QTEST_GUILESS_MAIN(TestPendingTotals)
#include "tst_pendingtotals.moc"
