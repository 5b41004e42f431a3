// The lap clock's status bar text over a clock source the test moves: shown from the first
// start, read again ten times a second while the clock runs, still after it stopped.
#include "i18n/lookup.h"
#include "plan/raceday.h"
#include "shell/lapclocklabel.h"

#include <QTest>

namespace {

class FakeClock final : public ClockSource
{
public:
    qint64 now = 0;
    qint64 milliseconds() const override { return now; }
};

} // namespace

class TestLapClockLabel : public QObject
{
    Q_OBJECT

private slots:
    void ticksWhileRunning();
    void followsTheLanguage();
};

void TestLapClockLabel::ticksWhileRunning()
{
    FakeClock source;
    RaceDay day(source);
    const RegionalSettings rs = RegionalSettings::withPoint();
    QWidget bar;
    LapClockLabel label(day, rs, i18n::lookupIn(i18n::English), &bar);
    bar.show();
    QCOMPARE(label.objectName(), QStringLiteral("ClockPanel"));
    QVERIFY(label.isHidden());

    day.clock().start();
    label.follow();
    QVERIFY(!label.isHidden());
    QVERIFY(label.isTicking());
    QCOMPARE(label.text(), QStringLiteral("Clock 0:00:00.0"));
    // Nobody tells the label that time passes: its timer finds out.
    source.now = 2250;
    QTRY_COMPARE_WITH_TIMEOUT(label.text(), QStringLiteral("Clock 0:00:02.2"), 1000);
    day.clock().lap();
    source.now = 3700;
    QTRY_COMPARE_WITH_TIMEOUT(label.text(), QStringLiteral("Clock 0:00:03.7, lap 1"), 1000);

    day.clock().stop();
    label.follow();
    QVERIFY(!label.isTicking());
    QVERIFY(!label.isHidden());
    source.now = 9000;
    QTest::qWait(3 * LapClockLabel::kIntervalMilliseconds);
    QCOMPARE(label.text(), QStringLiteral("Clock 0:00:03.7, lap 1"));
}

void TestLapClockLabel::followsTheLanguage()
{
    FakeClock source;
    RaceDay day(source);
    const RegionalSettings rs = RegionalSettings::withComma();
    int language = i18n::English;
    LapClockLabel label(day, rs,
                        [&language](const QString &id) { return i18n::lookupIn(language)(id); });
    day.clock().start();
    source.now = 61500;
    label.follow();
    QCOMPARE(label.text(), QStringLiteral("Clock 0:01:01,5"));
    language = i18n::Danish;
    label.refresh();
    QCOMPARE(label.text(), QStringLiteral("Ur 0:01:01,5"));
}

QTEST_MAIN(TestLapClockLabel)
#include "tst_lapclocklabel.moc"
