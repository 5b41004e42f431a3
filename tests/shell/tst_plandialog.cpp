// "Plan a race…" offscreen over the scripted platform: the fields, their key filter and mask,
// the plans OK makes, the refusals that leave the dialog open and nothing made, the saved run
// chosen for "Like a saved run", and both languages.
#include "fakeplatform.h"
#include "i18n/lookup.h"
#include "shell/plandialog.h"
#include "split/formats.h"
#include "split/splitfile.h"
#include "split/splittable.h"
#include "widgets/maskedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds a dialog together with the fake platform that records its questions and messages, so a
// test can act on the fields and then read both. A test builds its own, so no queued file name or
// recorded call leaks from one test into another.
struct Fixture
{
    // With 1000 units to the kilometre the fields count in metres; 1 makes them kilometres. The
    // settings are copied into the fixture first, and the dialog is built from that copy.
    explicit Fixture(const RegionalSettings &settings = RegionalSettings::withPoint(),
                     int language = i18n::English, double unitsPerKm = 1000)
        : rs(settings),
          dialog(platform, rs, i18n::lookupIn(language), unitsPerKm, units::SpeedUnit::Kmt)
    { }

    // Sends real key events, so the key filter and the mask act on the text. Selecting the old
    // text first makes the first accepted key replace it; otherwise the new text would be mixed
    // with the starting value.
    void type(MaskEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Sets the texts directly, with no key events. That lets the refusal rows put in a text such
    // as 1.2.3 whatever the key filter would make of it.
    void fill(const QString &distance, const QString &split, const QString &time)
    {
        dialog.PlanDistance->setText(distance);
        dialog.PlanSplit->setText(split);
        dialog.PlanTime->setText(time);
    }
    // Clicking the button runs the same path as a user's click, and works on a dialog that was
    // never shown.
    void ok() { dialog.PlanButtons->button(QDialogButtonBox::Ok)->click(); }
    QString row(int i) const
    {
        const splittable::CellTexts c = splittable::cutCells(dialog.plan()->lines()[i]);
        using namespace splittable;
        return QStringList {c.cell[SplitTime].toString(), c.cell[SplitDistance].toString(),
                            c.cell[TotalTime].toString(), c.cell[TotalDistance].toString()}
                .join(QLatin1Char(' '));
    }

    // Members are built in the order they are declared, whatever the initialiser list says. The
    // dialog is given the platform and the settings, so it must stay last; that also makes it the
    // first to be destroyed.
    FakePlatform platform;
    RegionalSettings rs;
    PlanDialog dialog;
};

// A split file of a run of 4:00 then 8:00 a kilometre.
QString savedRun(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("tempo run.txt"));
    // The figures agree with one another: 1000 m in 4:00 is 15 km an hour and in 8:00 is 7.5, and
    // the totals on the second line, 12:00 over 2000 m, average 6:00 a kilometre and 10 km an
    // hour. The totals after the two splits are thus 1 to 3 in time and 1 to 2 in distance, which
    // likeASavedRun counts on.
    splitfile::save(
            path,
            {splittable::headerLine(i18n::lookupIn(i18n::English)),
             QStringLiteral(
                     "1\t00:04:00\t1000.00\t00:04:00\t15.00\t00:04:00\t1000.00\t00:04:00\t15.00"),
             QStringLiteral(
                     "2\t00:08:00\t1000.00\t00:08:00\t7.50\t00:12:00\t2000.00\t00:06:00\t10.00")});
    return path;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table of rows for the slot of the same name, which then runs once for each
// row.
class TestPlanDialog : public QObject
{
    Q_OBJECT

private slots:
    void fieldsByName();
    void tabFollowsTheForm();
    void startsFromTenKilometres_data();
    void startsFromTenKilometres();
    void evenPlan();
    void enterInAFieldIsOk();
    void keyFilterAndMask();
    void refusals_data();
    void refusals();
    void negativeSplit();
    void likeASavedRun();
    void savedRunCancelledOrEmpty();
    void cancel();
    void shownRequest();
    void danish();
    void goalFromMyBest_data();
    void goalFromMyBest();
    void goalFromMyBestRefused();
};

// Looks the fields up by object name and compares them with the dialog's own pointers, so a
// renamed or doubled field shows up here. tabFollowsTheForm reads the same object names.
void TestPlanDialog::fieldsByName()
{
    Fixture f;
    PlanDialog &d = f.dialog;
    QCOMPARE(d.objectName(), QStringLiteral("PlanDialog"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Plan a race"));
    QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("PlanDistance")), d.PlanDistance);
    QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("PlanSplit")), d.PlanSplit);
    QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("PlanTime")), d.PlanTime);
    QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("PlanNegative")), d.PlanNegative);
    QCOMPARE(d.findChild<QComboBox *>(QStringLiteral("PlanStrategy")), d.PlanStrategy);
    QCOMPARE(d.findChild<QDialogButtonBox *>(QStringLiteral("PlanButtons")), d.PlanButtons);
    // The order of the entries is a rule, not just a look: other tests, and the dialog's request,
    // match the index of the list with the value of RaceStrategy. An entry put in between must be
    // put in the same place in both.
    QCOMPARE(d.PlanStrategy->count(), 3);
    QCOMPARE(d.PlanStrategy->itemText(0), QStringLiteral("Even pace"));
    QCOMPARE(d.PlanStrategy->itemText(1), QStringLiteral("Negative split"));
    QCOMPARE(d.PlanStrategy->itemText(2), QStringLiteral("Like a saved run"));
    QCOMPARE(d.PlanStrategy->currentIndex(), 0);
    // The percentage counts only for a negative split.
    QVERIFY(!d.PlanNegative->isEnabled());
    QCOMPARE(d.PlanButtons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Gathers the text of all labels in the dialog, since they are not looked up by name. The
    // checks below ask only whether a text is among them, so further labels do no harm. The
    // ampersands are part of the text, so a changed shortcut key fails too.
    const QStringList labels = [&] {
        QStringList texts;
        for (const QLabel *label : d.findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }();
    QVERIFY(labels.contains(QStringLiteral("&Race distance (m):")));
    QVERIFY(labels.contains(QStringLiteral("S&plit length (m):")));
    QVERIFY(labels.contains(QStringLiteral("&Goal time (hh:mm:ss):")));
    QVERIFY(labels.contains(QStringLiteral("Second &half faster by (%):")));
}

void TestPlanDialog::startsFromTenKilometres_data()
{
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("split");
    QTest::newRow("metres") << 1000.0 << "10000"
                            << "1000";
    QTest::newRow("kilometres") << 1.0 << "10"
                                << "1";
    QTest::newRow("miles") << 1 / 1.609 << "6.22"
                           << "1";
    QTest::newRow("yards") << 1000 / 0.9144 << "10936.13"
                           << "1759.62";
}

void TestPlanDialog::startsFromTenKilometres()
{
    QFETCH(double, unitsPerKm);
    QFETCH(QString, distance);
    QFETCH(QString, split);
    Fixture f(RegionalSettings::withPoint(), i18n::English, unitsPerKm);
    QCOMPARE(f.dialog.PlanDistance->text(), distance);
    QCOMPARE(f.dialog.PlanSplit->text(), split);
    // The goal time starts the same whatever the unit of distance.
    QCOMPARE(f.dialog.PlanTime->text(), QStringLiteral("00:50:00"));
}

void TestPlanDialog::evenPlan()
{
    Fixture f;
    f.fill(QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    // No plan exists before OK, so the plan found further down is the one this click made.
    QVERIFY(!f.dialog.plan());
    f.ok();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.platform.errors().isEmpty());
    QVERIFY(f.dialog.plan());
    // Ten splits and the header line.
    QCOMPARE(f.dialog.plan()->lines().size(), 11);
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(f.row(i).left(16), QStringLiteral("00:05:00 1000.00"));
    // The last row is checked whole, because its totals must land exactly on the race: 10 × 5:00 =
    // 50:00 and 10 × 1000 m = 10000 m. The loop above compares just the first 16 characters, the
    // split's own time and distance.
    QCOMPARE(f.row(10), QStringLiteral("00:05:00 1000.00 00:50:00 10000.00"));
    QCOMPARE(f.dialog.plan()->request().strategy, RaceStrategy::EvenPace);
}

void TestPlanDialog::enterInAFieldIsOk()
{
    Fixture f;
    // QDialog answers Return by clicking its default button only while that button is visible, so
    // the dialog has to be shown first.
    f.dialog.show();
    f.fill(QStringLiteral("21097.5"), QStringLiteral("1000"), QStringLiteral("01:45:00"));
    f.dialog.PlanSplit->setFocus();
    QTest::keyClick(f.dialog.PlanSplit, Qt::Key_Return);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    // 21097.5 m in splits of 1000 m is 21 whole splits and a short one of 97.5 m, and the header
    // makes 23 lines.
    QCOMPARE(f.dialog.plan()->lines().size(), 23);
    // The short split gets its share of the time at even pace: 6300 s × 97.5 / 21097.5 = 29.1 s,
    // shown as 29 s. The totals still end on the goal time and the full distance.
    QCOMPARE(f.row(22), QStringLiteral("00:00:29 97.50 01:45:00 21097.50"));
}

void TestPlanDialog::keyFilterAndMask()
{
    Fixture point;
    // With a point as the decimal separator the letter, the minus, the comma and the space are
    // dropped as they are typed, and what is left is 123.45.
    point.type(point.dialog.PlanDistance, QStringLiteral("12a-3,.4 5"));
    QCOMPARE(point.dialog.PlanDistance->text(), QStringLiteral("123.45"));
    // The percentage field is disabled under the other strategies, and a disabled field takes no
    // keys, so the strategy must be chosen before typing.
    point.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::NegativeSplit));
    point.type(point.dialog.PlanNegative, QStringLiteral("-7.5%"));
    QCOMPARE(point.dialog.PlanNegative->text(), QStringLiteral("7.5"));
    Fixture comma(RegionalSettings::withComma());
    // With a comma as the decimal separator it is the point that is dropped: 1.5,25 becomes 15,25.
    comma.type(comma.dialog.PlanSplit, QStringLiteral("1.5,25"));
    QCOMPARE(comma.dialog.PlanSplit->text(), QStringLiteral("15,25"));

    // The time field has the time fields' mask: digits only, the separators in place.
    QCOMPARE(point.dialog.PlanTime->editMask(), QStringLiteral("!90:00:00;1;_"));
    // The x is dropped without using up a place, so the six digits fall as 01, 30 and 00.
    point.type(point.dialog.PlanTime, QStringLiteral("01x3000"));
    QCOMPARE(point.dialog.PlanTime->text(), QStringLiteral("01:30:00"));
    // Typed over, a goal fills from the right as the window's time fields do.
    point.type(point.dialog.PlanTime, QStringLiteral("14500"));
    QCOMPARE(point.dialog.PlanTime->text(), QStringLiteral("01:45:00"));
    // Typed separators are accepted along with the digits, and a single digit for the hours is
    // padded to 03.
    point.type(point.dialog.PlanTime, QStringLiteral("3:59:59"));
    QCOMPARE(point.dialog.PlanTime->text(), QStringLiteral("03:59:59"));
    // The separator shown comes from the settings, not from the mask text. A typed colon still
    // does where the settings have a point, as the mixed 1.45:00 shows.
    RegionalSettings dotted = RegionalSettings::withComma();
    dotted.timeSeparator = QLatin1Char('.');
    Fixture dots(dotted);
    QCOMPARE(dots.dialog.PlanTime->text(), QStringLiteral("00.50.00"));
    dots.type(dots.dialog.PlanTime, QStringLiteral("1.45:00"));
    QCOMPARE(dots.dialog.PlanTime->text(), QStringLiteral("01.45.00"));
}

// The rows differ from a plan that works, 10000 m in splits of 1000 m in 50:00, mostly in the one
// field under test, so the message can be put down to that field.
void TestPlanDialog::refusals_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("split");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("strategy");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("message");
    const int even = int(RaceStrategy::EvenPace);
    const int negative = int(RaceStrategy::NegativeSplit);
    QTest::newRow("no distance") << ""
                                 << "1000"
                                 << "00:50:00" << even << "5"
                                 << "Type the distance of the race.";
    QTest::newRow("distance 0") << "0"
                                << "1000"
                                << "00:50:00" << even << "5"
                                << "Type the distance of the race.";
    QTest::newRow("distance that does not convert")
            << "1.2.3"
            << "1000"
            << "00:50:00" << even << "5"
            << "'1.2.3' is not a valid floating point value.";
    QTest::newRow("no split") << "10000"
                              << ""
                              << "00:50:00" << even << "5"
                              << "Type the length of a split.";
    // One metre over is enough to be refused. A split exactly as long as the race is allowed;
    // goalFromMyBest plans with one.
    QTest::newRow("split longer than the race") << "10000"
                                                << "10001"
                                                << "00:50:00" << even << "5"
                                                << "A split cannot be longer than the race.";
    QTest::newRow("zero time") << "10000"
                               << "1000"
                               << "00:00:00" << even << "5"
                               << "The goal time must be above zero.";
    // A blank time gives the same message as a time of zero, not the one for a text that does not
    // convert.
    QTest::newRow("blank time") << "10000"
                                << "1000"
                                << "" << even << "5"
                                << "The goal time must be above zero.";
    // The mask takes any digits, so 75 minutes can stand in the field; it is the conversion on OK
    // that refuses it.
    QTest::newRow("minutes past 59") << "10000"
                                     << "1000"
                                     << "00:75:00" << even << "5"
                                     << "'00:75:00' is not a valid time.";
    // The limit itself is allowed: negativeSplit plans with 50.
    QTest::newRow("percentage above 50") << "10000"
                                         << "1000"
                                         << "00:50:00" << negative << "60"
                                         << "The second half can be 0 to 50 per cent faster.";
    // A blank percentage is refused, not read as 0, although 0 is a valid value.
    QTest::newRow("no percentage") << "10000"
                                   << "1000"
                                   << "00:50:00" << negative << ""
                                   << "The second half can be 0 to 50 per cent faster.";
    // 42195 m in splits of 1 m would make 42195 splits, well over the 10000 allowed.
    QTest::newRow("too many splits") << "42195"
                                     << "1"
                                     << "03:30:00" << even << "5"
                                     << "A plan holds at most 10000 splits.";
}

// Each row first makes OK refuse, checks that nothing moved, then corrects the fields in the same
// dialog and accepts. The second half shows that a refusal leaves no state behind that would block
// a later plan.
void TestPlanDialog::refusals()
{
    QFETCH(QString, distance);
    QFETCH(QString, split);
    QFETCH(QString, time);
    QFETCH(int, strategy);
    QFETCH(QString, percent);
    QFETCH(QString, message);
    Fixture f;
    f.dialog.show();
    f.fill(distance, split, time);
    f.dialog.PlanStrategy->setCurrentIndex(strategy);
    f.dialog.PlanNegative->setText(percent);
    // Read back from the field, not taken from the row, because the mask may show a blank time as
    // something other than an empty text.
    const QString timeShown = f.dialog.PlanTime->text();
    f.ok();
    QCOMPARE(f.platform.errors(), QStringList {message});
    const auto boxes = f.platform.callsOf(FakePlatform::Kind::Error);
    QCOMPARE(boxes[0].texts.value(0), QStringLiteral("Stridemark"));
    // Still open, nothing made, the fields as the user left them.
    QVERIFY(f.dialog.isVisible());
    // Rejected is also the value a dialog's result starts with, so this alone would not tell an
    // open dialog from a cancelled one. The check that it is still visible does that.
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog.plan());
    QCOMPARE(f.dialog.PlanDistance->text(), distance);
    QCOMPARE(f.dialog.PlanSplit->text(), split);
    QCOMPARE(f.dialog.PlanTime->text(), timeShown);
    QCOMPARE(f.dialog.PlanNegative->text(), percent);

    // Put right, the same dialog makes the plan.
    f.fill(QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    // The strategy stays as the row set it, so the negative split rows need a percentage within
    // the limits; 0 is the lowest.
    f.dialog.PlanNegative->setText(QStringLiteral("0"));
    f.ok();
    // Still the one message from the first OK: the second added none.
    QCOMPARE(f.platform.errors().size(), 1);
    QVERIFY(f.dialog.plan());
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
}

// "50 per cent faster" means that a split in the second half takes half the time of one in the
// first, with the goal time kept. Five splits of 400 s and five of 200 s make 3000 s, which is
// 50:00. By row 6 the total is 2000 + 200 = 2200 s, or 36:40.
void TestPlanDialog::negativeSplit()
{
    Fixture f;
    f.fill(QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    f.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::NegativeSplit));
    QVERIFY(f.dialog.PlanNegative->isEnabled());
    f.dialog.PlanNegative->setText(QStringLiteral("50"));
    f.ok();
    QVERIFY(f.dialog.plan());
    QCOMPARE(f.dialog.plan()->request().negativePercent, 50.0);
    QCOMPARE(f.row(1), QStringLiteral("00:06:40 1000.00 00:06:40 1000.00"));
    QCOMPARE(f.row(6), QStringLiteral("00:03:20 1000.00 00:36:40 6000.00"));
    QCOMPARE(f.row(10), QStringLiteral("00:03:20 1000.00 00:50:00 10000.00"));
}

// The saved run serves as a shape, stretched to the planned distance and time. Half of the plan,
// 1500 of 3000 m, matches half of the run, 1000 of 2000 m, which took 240 of 720 s. A third of the
// planned 900 s is 300 s, or 5:00.
void TestPlanDialog::likeASavedRun()
{
    QTemporaryDir dir;
    Fixture f;
    const QString path = savedRun(dir);
    f.dialog.setSplitFileRequest({{QStringLiteral("Textfiles (*.txt)")},
                                  QStringLiteral("txt"),
                                  QStringLiteral("last.txt")});
    // The answer must be queued before the strategy is chosen, since the choice opens the file
    // question straight away. With no name queued the fake answers as if the user had cancelled.
    f.platform.fileNames.enqueue(path);
    f.fill(QStringLiteral("3000"), QStringLiteral("1500"), QStringLiteral("00:15:00"));
    // Choosing the strategy asks for the run at once.
    f.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::LikeSavedRun));
    const auto asked = f.platform.callsOf(FakePlatform::Kind::OpenFileName);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].texts,
             (QStringList {QStringLiteral("Textfiles (*.txt)"), QStringLiteral("suffix=txt"),
                           QStringLiteral("name=last.txt")}));
    QCOMPARE(f.dialog.PlanStrategy->currentIndex(), int(RaceStrategy::LikeSavedRun));
    QCOMPARE(f.dialog.PlanRunName->text(), QStringLiteral("tempo run.txt"));
    f.ok();
    QVERIFY(f.platform.errors().isEmpty());
    // The saved run's first kilometre took a third of its time: so does the plan's first half.
    QCOMPARE(f.row(1), QStringLiteral("00:05:00 1500.00 00:05:00 1500.00"));
    // The second half gets the other two thirds, 600 s, and the totals end on the goal.
    QCOMPARE(f.row(2), QStringLiteral("00:10:00 1500.00 00:15:00 3000.00"));
}

void TestPlanDialog::savedRunCancelledOrEmpty()
{
    QTemporaryDir dir;
    Fixture f;
    // Starting from a strategy other than the first in the list shows that the dialog goes back to
    // the previous choice, not simply to index 0.
    f.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::NegativeSplit));
    // Cancelled: the strategy goes back to what it was.
    f.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::LikeSavedRun));
    // Asked once: setting the strategy back does not open the question again.
    QCOMPARE(f.platform.callsOf(FakePlatform::Kind::OpenFileName).size(), 1);
    QCOMPARE(f.dialog.PlanStrategy->currentIndex(), int(RaceStrategy::NegativeSplit));
    QVERIFY(f.dialog.PlanNegative->isEnabled());
    QVERIFY(f.platform.errors().isEmpty());

    // A file with no split in it, and one that is not there: said, and back again.
    const QString header = dir.filePath(QStringLiteral("header.txt"));
    // A header alone reads as a split file but has no shape to plan by.
    splitfile::save(header, {splittable::headerLine(i18n::lookupIn(i18n::English))});
    f.platform.fileNames.enqueue(header);
    f.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::LikeSavedRun));
    QCOMPARE(f.platform.errors(),
             QStringList {QStringLiteral("The chosen run holds no splits to plan by.")});
    QCOMPARE(f.dialog.PlanStrategy->currentIndex(), int(RaceStrategy::NegativeSplit));
    f.platform.fileNames.enqueue(dir.filePath(QStringLiteral("missing.txt")));
    // The button asks for a file whatever the strategy is, here while a negative split is chosen.
    f.dialog.PlanRun->click();
    QCOMPARE(f.platform.errors().size(), 2);
    // Only the start is compared, since the rest of the message is not this test's concern.
    QVERIFY(f.platform.errors()[1].startsWith(QStringLiteral("Cannot open file")));
    // A run that failed to load leaves no name behind, so the label does not promise a profile the
    // dialog lacks.
    QCOMPARE(f.dialog.PlanRunName->text(), QStringLiteral("No run chosen"));

    // "Choose run…" with a good file takes it and the strategy with it.
    f.platform.fileNames.enqueue(savedRun(dir));
    f.dialog.PlanRun->click();
    QCOMPARE(f.dialog.PlanStrategy->currentIndex(), int(RaceStrategy::LikeSavedRun));
    QCOMPARE(f.dialog.PlanRunName->text(), QStringLiteral("tempo run.txt"));
}

void TestPlanDialog::cancel()
{
    Fixture f;
    f.dialog.show();
    f.dialog.PlanButtons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog.plan());
    // Cancel asks nothing and says nothing: no call of any kind reached the platform.
    QVERIFY(f.platform.calls.isEmpty());
}

// Takes a request into the fields and out again through OK, with a decimal comma both ways, so a
// value that is shown in one format and read in another would be caught.
void TestPlanDialog::shownRequest()
{
    Fixture f(RegionalSettings::withComma());
    PlanRequest r;
    r.raceDistance = 21097.5;
    r.splitLength = 5000;
    // The goal time is a fraction of a day: 6300 s of 86400 is 1:45:00.
    r.goalTime = 6300.0 / 86400;
    r.strategy = RaceStrategy::NegativeSplit;
    r.negativePercent = 2.5;
    f.dialog.setRequest(r);
    QCOMPARE(f.dialog.PlanDistance->text(), QStringLiteral("21097,5"));
    QCOMPARE(f.dialog.PlanSplit->text(), QStringLiteral("5000"));
    QCOMPARE(f.dialog.PlanTime->text(), QStringLiteral("01:45:00"));
    QCOMPARE(f.dialog.PlanStrategy->currentIndex(), int(RaceStrategy::NegativeSplit));
    QCOMPARE(f.dialog.PlanNegative->text(), QStringLiteral("2,5"));
    QVERIFY(f.dialog.PlanNegative->isEnabled());
    f.ok();
    QVERIFY(f.dialog.plan());
    QCOMPARE(f.dialog.plan()->request().negativePercent, 2.5);
    QCOMPARE(f.dialog.plan()->request().raceDistance, 21097.5);
    // A saved run shown again keeps its profile: no file is asked for.
    Fixture g;
    // A second dialog is used so that its list of calls starts empty. Setting the request must not
    // go the way of a user's choice, which asks for a file, as likeASavedRun shows.
    PlanRequest saved = r;
    saved.strategy = RaceStrategy::LikeSavedRun;
    saved.profile = {{1000, 1}, {2000, 3}};
    g.dialog.setRequest(saved);
    QCOMPARE(g.dialog.PlanStrategy->currentIndex(), int(RaceStrategy::LikeSavedRun));
    QVERIFY(g.platform.calls.isEmpty());
}

void TestPlanDialog::danish()
{
    // One unit to the kilometre, so the labels name km and the distances below are in kilometres.
    Fixture f(RegionalSettings::withComma(), i18n::Danish, 1);
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Planlæg et løb"));
    QCOMPARE(f.dialog.PlanStrategy->itemText(0), QStringLiteral("Jævnt tempo"));
    QCOMPARE(f.dialog.PlanStrategy->itemText(1), QStringLiteral("Negativt split"));
    QCOMPARE(f.dialog.PlanStrategy->itemText(2), QStringLiteral("Som et gemt løb"));
    QCOMPARE(f.dialog.PlanRun->text(), QStringLiteral("&Vælg løb…"));
    QStringList labels;
    for (const QLabel *label : f.dialog.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("&Løbets distance (km):")));
    QVERIFY(labels.contains(QStringLiteral("&Måltid (tt:mm:ss):")));
    f.fill(QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("00:50:00"));
    f.ok();
    QCOMPARE(f.platform.errors(),
             QStringList {QStringLiteral("Et split kan ikke være længere end løbet.")});
    // The comma in 2,5 must be read as the decimal separator. 10 km then makes four splits of 3000
    // / 4 = 750 s, or 12:30, and row 4 is the last.
    f.fill(QStringLiteral("10"), QStringLiteral("2,5"), QStringLiteral("00:50:00"));
    f.ok();
    QVERIFY(f.dialog.plan());
    QCOMPARE(f.row(4), QStringLiteral("00:12:30 2,50 00:50:00 10,00"));
    // The header of the plan is in the dialog's language too, not just the labels around it.
    QCOMPARE(f.dialog.plan()->lines()[0], splittable::headerLine(i18n::lookupIn(i18n::Danish)));
}

void TestPlanDialog::tabFollowsTheForm()
{
    Fixture f;
    f.dialog.show();
    // Keyboard focus belongs to the active window. Until this one is active there may be no focus
    // widget, and the loop below would have nothing to send keys to.
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // Tab skips disabled fields, so the percentage is visited only under this strategy. The button
    // for the goal from a best has no prediction source here and stays disabled, which keeps it
    // off the route.
    f.dialog.PlanStrategy->setCurrentIndex(int(RaceStrategy::NegativeSplit));
    // From the first field down the form: the percentage comes after the strategy asking for it.
    f.dialog.PlanDistance->setFocus();
    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        // The key goes to whichever widget has the focus now, because the one that had it a step
        // earlier is no longer the right receiver.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             (QStringList {"PlanSplit", "PlanTime", "PlanStrategy", "PlanNegative", "PlanRun"}));
}

// The metres column is what the prediction source must be asked for, whatever unit the distance is
// typed in. For 10 km the formula gives 1200 × 2^1.06 = 2501.9 s, shown as 41:42.
void TestPlanDialog::goalFromMyBest_data()
{
    QTest::addColumn<RegionalSettings>("rs");
    QTest::addColumn<int>("language");
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<double>("metres");
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("source");
    // A 5 km in 20:00 on 1 May 2024 predicts 1200 × (D / 5000)^1.06.
    QTest::newRow("10 km in metres") << RegionalSettings::withPoint() << i18n::English << 1000.0
                                     << "10000" << 10000.0 << "00:41:42"
                                     << "From your 5 km best: 0:20:00 on 5/1/2024 (tempo.txt)";
    // English text with the other regional settings: the form of the date follows the settings,
    // while the sentence follows the language.
    QTest::newRow("10 km in kilometres, decimal comma")
            << RegionalSettings::withComma() << i18n::English << 1.0 << "10" << 10000.0
            << "00:41:42"
            << "From your 5 km best: 0:20:00 on 01-05-2024 (tempo.txt)";
    // 6.2 miles of 1609 m.
    QTest::newRow("miles") << RegionalSettings::withPoint() << i18n::English << 1 / 1.609 << "6.2"
                           << 9975.8 << "00:41:36"
                           << "From your 5 km best: 0:20:00 on 5/1/2024 (tempo.txt)";
    QTest::newRow("Danish") << RegionalSettings::withComma() << i18n::Danish << 1.0 << "21,0975"
                            << 21097.5 << "01:32:00"
                            << QString::fromUtf8("Ud fra din bedste 5 km: 0:20:00 den 01-05-2024 "
                                                 "(tempo.txt)");
}

// The button works once the dialog has a source of predictions. A click turns the typed distance
// into metres, asks the source, and writes the goal time and the line saying where it came from.
void TestPlanDialog::goalFromMyBest()
{
    QFETCH(RegionalSettings, rs);
    QFETCH(int, language);
    QFETCH(double, unitsPerKm);
    QFETCH(QString, distance);
    QFETCH(double, metres);
    QFETCH(QString, goal);
    QFETCH(QString, source);
    Fixture f(rs, language, unitsPerKm);
    QVERIFY(!f.dialog.PlanFromBest->isEnabled());
    QList<double> asked;
    // The fake source notes the distances asked for and always predicts from the same 20:00 run.
    // It holds a reference to the list, so the list must live as long as the button may be
    // clicked.
    f.dialog.setPredictionSource([&asked](double m) -> std::optional<bests::Prediction> {
        asked << m;
        bests::Best from;
        from.distance = 3;
        from.seconds = 1200;
        from.runName = QStringLiteral("tempo.txt");
        from.date = QDateTime(QDate(2024, 5, 1), QTime(7, 0));
        return bests::Prediction {m, bests::riegel(1200, 5000, m), from};
    });
    QVERIFY(f.dialog.PlanFromBest->isEnabled());
    f.dialog.PlanDistance->setText(distance);
    f.dialog.PlanFromBest->click();
    QVERIFY(f.platform.errors().isEmpty());
    QCOMPARE(asked.size(), 1);
    // The conversion from miles goes through 1 / 1.609 and back, so the metres can be a rounding
    // error off; hence a tolerance instead of an exact comparison.
    QVERIFY2(std::abs(asked[0] - metres) < 1e-6, qPrintable(QString::number(asked[0], 'f', 6)));
    QCOMPARE(f.dialog.PlanTime->text(), goal);
    QCOMPARE(f.dialog.PlanBestSource->text(), source);
    // The goal is the dialog's own field: OK plans by it.
    f.dialog.PlanSplit->setText(distance);
    f.ok();
    QVERIFY(f.dialog.plan());
    // The plan uses the time as shown, in whole seconds: 41:42 is 2502 s, not the 2501.9 s the
    // formula gave.
    QCOMPARE(f.dialog.plan()->request().goalTime, formats::parseTime(goal, rs));
}

// A source is set, so the button is enabled, but it has nothing to offer: the click must end in a
// message, not in a cleared or zero goal.
void TestPlanDialog::goalFromMyBestRefused()
{
    Fixture f;
    f.dialog.setPredictionSource([](double) { return std::optional<bests::Prediction>(); });
    f.dialog.PlanTime->setText(QStringLiteral("00:50:00"));
    f.dialog.PlanFromBest->click();
    QCOMPARE(f.platform.errors(),
             QStringList {QStringLiteral("No best of the last twelve months to plan from.")});
    // The source would still answer with nothing, yet the message is now about the distance, so
    // the distance is checked first.
    f.dialog.PlanDistance->setText(QString());
    f.dialog.PlanFromBest->click();
    QCOMPARE(f.platform.errors().last(), QStringLiteral("Type the distance of the race."));
    // Nothing changed.
    QCOMPARE(f.dialog.PlanTime->text(), QStringLiteral("00:50:00"));
    QVERIFY(f.dialog.PlanBestSource->text().isEmpty());
}

// Widgets need a QApplication, which this main function creates. The moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPlanDialog)
#include "tst_plandialog.moc"
