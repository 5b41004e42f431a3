// Race day in the main window, offscreen over the scripted platform: the Race menu in both
// languages, a plan made through its dialog and drawn on the chart, the plan panel after every
// change of the table, the report's plan line, the plan saved and its pace band previewed and
// saved as a PDF, and laps timed with the clock while the user goes on typing.
#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "plan/raceday.h"
#include "report/reportdocument.h"
#include "report/reportlabel.h"
#include "report/treportform.h"
#include "shell/filedialog.h"
#include "shell/lapclocklabel.h"
#include "shell/plandialog.h"
#include "shell/unitmenus.h"
#include "split/linestore.h"
#include "split/splitfile.h"
#include "split/splittable.h"
#include "windowfixture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

constexpr double kSecond = 1.0 / 86400;

QString watchFile(const char *name)
{
    return QStringLiteral(STRIDEMARK_TEST_DATA "/watch/") + QLatin1String(name);
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Plan a race…" with the dialog filled in and OK pressed by the stand-in user.
void planRace(WindowFixture &w, const QString &distance, const QString &split, const QString &time,
              int strategy = 0, const QString &percent = QString())
{
    w.platform.onModal = [=](QDialog &dialog) {
        auto *d = qobject_cast<PlanDialog *>(&dialog);
        QVERIFY(d);
        d->PlanDistance->setText(distance);
        d->PlanSplit->setText(split);
        d->PlanTime->setText(time);
        d->PlanStrategy->setCurrentIndex(strategy);
        if (!percent.isEmpty())
            d->PlanNegative->setText(percent);
        d->PlanButtons->button(QDialogButtonBox::Ok)->click();
    };
    w.ui.PlanRace1->trigger();
    w.platform.onModal = nullptr;
}

void insert(WindowFixture &w, const QString &time, const QString &distance)
{
    w.ui.MaskEdit1->setText(time);
    w.ui.MaskEdit3->setText(distance);
    w.ui.BitBtn1Click();
}

QString cell(WindowControls &f, int line, splittable::Cell c)
{
    return splittable::cutCells(f.splitTable().line(line)).cell[c].toString();
}

} // namespace

class TestRaceDay : public QObject
{
    Q_OBJECT

private slots:
    void raceMenu_data();
    void raceMenu();
    void planOnTheChart();
    void planPanelFollowsTheTable();
    void windowKeepsItsShape();
    void planPanelInDanish();
    void reportCarriesThePlanLine();
    void savedPlanOpensAsAComparisonRun();
    void paceBandPreviewSavesAPdf();
    void lapsTimedWithTheClock();
    void lapsTakeThePlansSplits();
    void cancelledDialogChangesNothing();
};

void TestRaceDay::raceMenu_data()
{
    QTest::addColumn<bool>("danish");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << false << QStringList {"Race",       "Plan a race…",
                                                      "Save plan…", "Print pace band…",
                                                      "Clear plan", "Start clock",
                                                      "Lap",        "Stop clock",
                                                      "Plan"};
    QTest::newRow("Danish") << true << QStringList {"Løb",        "Planlæg et løb…",
                                                    "Gem plan…",  "Udskriv tempobånd…",
                                                    "Fjern plan", "Start ur",
                                                    "Omgang",     "Stop ur",
                                                    "Plan"};
}

void TestRaceDay::raceMenu()
{
    QFETCH(bool, danish);
    QFETCH(QStringList, texts);
    WindowFixture w;
    WindowControls &f = w.ui;
    if (danish)
        f.Dansk1->trigger();
    QAction *const items[] = {f.Race1->menuAction(), f.PlanRace1,   f.SavePlan1, f.PrintPaceBand1,
                              f.ClearPlan1,          f.StartClock1, f.Lap1,      f.StopClock1,
                              f.PlanSeries1};
    QStringList shown;
    for (const QAction *item : items)
        shown << unitmenus::shownCaption(*item);
    QCOMPARE(shown, texts);
    // After the chart menu.
    const QList<QAction *> bar = f.MainMenu1->actions();
    QCOMPARE(bar.indexOf(f.Race1->menuAction()), bar.indexOf(f.Graf1->menuAction()) + 1);
    QCOMPARE(f.StartClock1->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(f.Lap1->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(f.StopClock1->shortcut(), QKeySequence(Qt::Key_F8));
    // Nothing to save, print or clear without a plan; no lap before the clock runs.
    QVERIFY(f.PlanRace1->isEnabled());
    for (QAction *item :
         {f.SavePlan1, f.PrintPaceBand1, f.ClearPlan1, f.PlanSeries1, f.Lap1, f.StopClock1})
        QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    QVERIFY(f.StartClock1->isEnabled());
    QVERIFY(f.PlanPanel->isHidden());
    QVERIFY(f.ClockPanel->isHidden());
}

void TestRaceDay::planOnTheChart()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    QVERIFY(f.raceDay().hasPlan());
    for (QAction *item : {f.SavePlan1, f.PrintPaceBand1, f.ClearPlan1, f.PlanSeries1})
        QVERIFY(item->isEnabled());
    const ChartSeries &plan = f.Chart1->model().series(mainseries::Plan);
    QVERIFY(plan.active);
    QCOMPARE(plan.title, QStringLiteral("Plan"));
    QCOMPARE(plan.verticalAxis, AxisId::Right);
    QCOMPARE(plan.line, ChartSeries::Line::Dashed);
    QCOMPARE(plan.color, chartcolors::Grey);
    // Pace, the mode the window opens in: 5:00 a kilometre at every split end.
    QCOMPARE(plan.count(), 10);
    QVERIFY(plan.yDateTime);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(plan.point(i).x, 1000.0 * (i + 1));
        QVERIFY(qAbs(plan.point(i).y - 300 * kSecond) < 1e-9);
        QCOMPARE(plan.point(i).color, chartcolors::Grey);
    }
    f.RadioGroup1Items->button(0)->click(); // Speed
    QCOMPARE(plan.point(3).y, 12.0);
    QVERIFY(!plan.yDateTime);
    f.RadioGroup1Items->button(2)->click(); // Time
    QVERIFY(qAbs(plan.point(3).y - 300 * kSecond) < 1e-9);
    QVERIFY(plan.yDateTime);

    // Its toggle in the Chart menu.
    f.PlanSeries1->trigger();
    QVERIFY(!f.PlanSeries1->isChecked());
    QVERIFY(!plan.active);
    f.PlanSeries1->trigger();
    QVERIFY(plan.active);

    // On the run's scale: in kilometres the plan's ends are at 1 to 10.
    f.Kilometer1->trigger();
    f.RadioGroup1Items->button(1)->click();
    QCOMPARE(plan.point(9).x, 10.0);

    f.ClearPlan1->trigger();
    QVERIFY(!f.raceDay().hasPlan());
    QVERIFY(!plan.active);
    QVERIFY(plan.isEmpty());
    QVERIFY(!f.SavePlan1->isEnabled());
}

void TestRaceDay::planPanelFollowsTheTable()
{
    QTemporaryDir dir;
    WindowFixture w;
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    // No split yet: nothing to stand on.
    QVERIFY(f.PlanPanel->isHidden());

    // Insert: 296 s for the first kilometre, 4 s ahead of 300; 2704 s left for 9 km.
    insert(w, QStringLiteral("00:04:56"), QStringLiteral("1000"));
    QVERIFY(!f.PlanPanel->isHidden());
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Ahead 0:00:04, needs 0:05:00, finish 0:49:20"));
    // At the design size the panel is shown whole on a line of its own, under the four summary
    // panels, and the window keeps its width; wider, it stands beside them.
    ElidedLabel *panel = f.PlanPanel;
    QCOMPARE(f.size().width(), 632);
    QCOMPARE(panel->shownText(), panel->text());
    QVERIFY(panel->geometry().top() > f.statusPanel(3)->geometry().bottom());
    QVERIFY(panel->geometry().right() < f.StatusBar1->width());
    f.resize(1100, f.size().height());
    QTRY_VERIFY(panel->geometry().left() > f.statusPanel(3)->geometry().right());
    QCOMPARE(panel->geometry().top(), f.statusPanel(3)->geometry().top());
    QCOMPARE(panel->shownText(), panel->text());
    f.resize(632, f.size().height());
    insert(w, QStringLiteral("00:05:08"), QStringLiteral("1000"));
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Behind 0:00:04, needs 0:04:59, finish 0:50:20"));

    // Update, after the last row was deleted by hand.
    QStringList lines = f.splitTable().lines();
    lines.removeLast();
    f.splitTable().setLines(lines);
    f.BitBtn2->click();
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Ahead 0:00:04, needs 0:05:00, finish 0:49:20"));

    // Open: the opened file's last row, though the running state stays as it was.
    const QString path = dir.filePath(QStringLiteral("tempo.txt"));
    splitfile::save(path,
                    {f.splitTable().line(0),
                     QStringLiteral("1\t00:15:00\t3000.00\t00:05:00\t12.00\t00:15:00\t3000.00\t"
                                    "00:05:00\t12.00")});
    w.platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
    w.platform.fileNames.enqueue(path);
    f.Open2->trigger();
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("On plan, needs 0:05:00, finish 0:50:00"));

    // Import: the laps end at 00:22:23 and 4513.08 m, where the plan is at 1353.9 s; 1657 s
    // left for 5.487 km.
    f.openFile(watchFile("laps-only.fit"));
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Ahead 0:00:11, needs 0:05:01, finish 0:49:35"));

    // Erase all leaves no split: the panel goes.
    w.platform.confirmations.enqueue(true);
    f.BitBtn3->click();
    QVERIFY(f.PlanPanel->isHidden());
    // And without a plan there is no panel, whatever the table holds.
    insert(w, QStringLiteral("00:04:56"), QStringLiteral("1000"));
    QVERIFY(!f.PlanPanel->isHidden());
    f.ClearPlan1->trigger();
    QVERIFY(f.PlanPanel->isHidden());
    QVERIFY(w.platform.errors().isEmpty());
}

void TestRaceDay::planPanelInDanish()
{
    WindowFixture w(RegionalSettings::withComma());
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    insert(w, QStringLiteral("00:05:08"), QStringLiteral("1000"));
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Behind 0:00:08, needs 0:04:59, finish 0:51:20"));
    f.Dansk1->trigger();
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Bagud 0:00:08, kræver 0:04:59, mål 0:51:20"));
}

void TestRaceDay::reportCarriesThePlanLine()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    {
        TReportForm report(f.reportSource());
        QVERIFY(report.QRLabel9->caption.isEmpty());
    }
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    insert(w, QStringLiteral("00:04:56"), QStringLiteral("1000"));
    TReportForm report(f.reportSource());
    QCOMPARE(report.QRLabel9->caption, f.PlanPanel->text());
    // Printed below the four summary texts, on the one page.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    report.QuickRep1->savePdf(path);
    const QStringList lines = pdfText(path).split(QLatin1Char('\n'));
    int summary = -1;
    int plan = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("Total: 0:04:56")))
            summary = i;
        if (lines[i].contains(QStringLiteral("Ahead 0:00:04, needs 0:05:00, finish 0:49:20")))
            plan = i;
    }
    QVERIFY(summary >= 0);
    QVERIFY(plan > summary);
}

void TestRaceDay::savedPlanOpensAsAComparisonRun()
{
    QTemporaryDir dir;
    WindowFixture w;
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("21097.5"), QStringLiteral("5000"), QStringLiteral("01:45:00"));
    const QString path = dir.filePath(QStringLiteral("half plan.txt"));
    w.platform.fileNames.enqueue(path);
    f.SavePlan1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    const QStringList saved = splitfile::load(path, i18n::lookupIn(i18n::English));
    QCOMPARE(saved.size(), 6);
    QCOMPARE(saved[0], f.splitTable().line(0));
    QCOMPARE(splittable::cutCells(saved[5]).cell[splittable::SplitDistance].toString(),
             QStringLiteral("1097.50"));
    QCOMPARE(splittable::cutCells(saved[5]).cell[splittable::TotalTime].toString(),
             QStringLiteral("01:45:00"));
    // The run's own save dialog keeps its name.
    QVERIFY(f.SaveDialog1->fileName().isEmpty());

    // Saved again after a switch to Danish, its header is Danish.
    f.Dansk1->trigger();
    w.platform.fileNames.enqueue(path);
    f.SavePlan1->trigger();
    QCOMPARE(splitfile::load(path, i18n::lookupIn(i18n::Danish)).value(0),
             splittable::headerLine(i18n::lookupIn(i18n::Danish)));

    w.platform.fileNames.enqueue(path);
    f.SpeedButton2->click();
    QCOMPARE(f.Chart1->model().series(mainseries::Compare1Split).count(), 5);
    QCOMPARE(f.Chart1->model().series(mainseries::Compare1Total).point(4).x, 21097.5);
}

void TestRaceDay::paceBandPreviewSavesAPdf()
{
    QTemporaryDir dir;
    WindowFixture w;
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    const QString path = dir.filePath(QStringLiteral("band.pdf"));
    w.platform.fileNames.enqueue(path);
    w.platform.onModal = [](QDialog &dialog) {
        auto *save = dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Save as PDF"));
        save->trigger();
    };
    f.PrintPaceBand1->trigger();
    const auto modals = w.platform.callsOf(FakePlatform::Kind::Modal);
    QCOMPARE(modals.size(), 2); // the plan's dialog, then the preview
    QCOMPARE(modals[1].texts, (QStringList {"ReportPreview", "Pace band"}));
    QVERIFY(w.platform.lastFileRequest.fileName.startsWith(QStringLiteral("Stridemark pace band")));
    QVERIFY(w.platform.errors().isEmpty());
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("10 km · goal 0:50:00")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b1 km\\s+5:00\\s+0:05:00\\b"))));

    // In Danish, the band's words too.
    f.Dansk1->trigger();
    w.platform.fileNames.enqueue(path);
    f.PrintPaceBand1->trigger();
    QVERIFY(pdfText(path).contains(QStringLiteral("10 km · mål 0:50:00")));
}

void TestRaceDay::lapsTimedWithTheClock()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.platform.clockMilliseconds = 5000000; // the clock source's zero is no business of ours
    const qint64 start = w.platform.clockMilliseconds;
    f.MaskEdit3->setText(QStringLiteral("400"));
    QTest::keyClick(f.MaskEdit1, Qt::Key_F6);
    QVERIFY(f.raceDay().clock().isRunning());
    QVERIFY(!f.ClockPanel->isHidden());
    QVERIFY(f.ClockPanel->isTicking());
    QCOMPARE(f.ClockPanel->text(), QStringLiteral("Clock 0:00:00.0"));
    QVERIFY(!f.StartClock1->isEnabled());
    QVERIFY(f.Lap1->isEnabled());
    // Shown whole beside the summary panels.
    QVERIFY(f.ClockPanel->geometry().right() < f.StatusBar1->width());

    // The clock goes on while the user types into the table, and shows it.
    w.platform.clockMilliseconds = start + 1500;
    f.RichEdit1->setFocus();
    QTest::keyClicks(f.RichEdit1, QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(f.ClockPanel->text(), QStringLiteral("Clock 0:00:01.5"), 2000);

    // F7 from the table box: a lap of 2.2 s, then one ending at 3.7 s.
    w.platform.clockMilliseconds = start + 2200;
    QTest::keyClick(f.RichEdit1, Qt::Key_F7);
    w.platform.clockMilliseconds = start + 3700;
    QTest::keyClick(f.MaskEdit2, Qt::Key_F7);
    WindowControls &t = f;
    const int last = t.splitTable().count() - 1;
    QCOMPARE(cell(t, last - 1, splittable::SplitTime), QStringLiteral("00:00:02"));
    QCOMPARE(cell(t, last - 1, splittable::SplitDistance), QStringLiteral("400.00"));
    QCOMPARE(cell(t, last, splittable::SplitTime), QStringLiteral("00:00:02"));
    QCOMPARE(cell(t, last, splittable::TotalTime), QStringLiteral("00:00:04"));
    QCOMPARE(cell(t, last, splittable::TotalDistance), QStringLiteral("800.00"));
    QCOMPARE(t.runningState().SplitCount, 2);
    QCOMPARE(f.ClockPanel->text(), QStringLiteral("Clock 0:00:03.7, lap 2"));

    // F8 stops it: the time stands, and F7 takes no lap.
    w.platform.clockMilliseconds = start + 4000;
    QTest::keyClick(f.MaskEdit1, Qt::Key_F8);
    QVERIFY(!f.raceDay().clock().isRunning());
    QVERIFY(!f.ClockPanel->isTicking());
    QVERIFY(!f.Lap1->isEnabled());
    w.platform.clockMilliseconds = start + 9000;
    QTest::keyClick(f.MaskEdit1, Qt::Key_F7);
    QCOMPARE(t.runningState().SplitCount, 2);
    QCOMPARE(f.ClockPanel->text(), QStringLiteral("Clock 0:00:04.0, lap 2"));
    QVERIFY(w.platform.errors().isEmpty());
}

void TestRaceDay::lapsTakeThePlansSplits()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("2500"), QStringLiteral("1000"), QStringLiteral("00:12:30"));
    f.MaskEdit3->setText(QStringLiteral("400"));
    f.StartClock1->trigger();
    for (qint64 at : {290000, 590000, 740000, 800000}) {
        w.platform.clockMilliseconds = at;
        f.Lap1->trigger();
    }
    // The plan's 1000, 1000 and 500, then past its finish the field's own distance, which the
    // last Insert left at 500.00.
    QCOMPARE(cell(f, 1, splittable::SplitDistance), QStringLiteral("1000.00"));
    QCOMPARE(cell(f, 2, splittable::SplitDistance), QStringLiteral("1000.00"));
    QCOMPARE(cell(f, 3, splittable::SplitDistance), QStringLiteral("500.00"));
    QCOMPARE(cell(f, 3, splittable::TotalTime), QStringLiteral("00:12:20"));
    QCOMPARE(cell(f, 4, splittable::SplitDistance), QStringLiteral("500.00"));
    // 800 s at 3000 m, where the plan goes on at 0.3 s a metre to 900 s; 800 s over 3000 m is
    // 666.7 s over the race.
    QCOMPARE(f.PlanPanel->text(), QStringLiteral("Ahead 0:01:40, finish 0:11:06"));
}

void TestRaceDay::cancelledDialogChangesNothing()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    const RacePlan *before = f.raceDay().plan();
    const int revision = f.raceDay().planRevision();
    // The dialog shows the plan in force; refused input and then Cancel keep it.
    w.platform.onModal = [](QDialog &dialog) {
        auto *d = qobject_cast<PlanDialog *>(&dialog);
        QCOMPARE(d->PlanDistance->text(), QStringLiteral("10000"));
        QCOMPARE(d->PlanTime->text(), QStringLiteral("00:50:00"));
        d->PlanSplit->setText(QStringLiteral("20000"));
        d->PlanButtons->button(QDialogButtonBox::Ok)->click();
        d->PlanButtons->button(QDialogButtonBox::Cancel)->click();
    };
    f.PlanRace1->trigger();
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("A split cannot be longer than the race.")});
    QCOMPARE(f.raceDay().planRevision(), revision);
    QCOMPARE(f.raceDay().plan(), before);
    QCOMPARE(f.Chart1->model().series(mainseries::Plan).count(), 10);
}

void TestRaceDay::windowKeepsItsShape()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    const QSize design = f.size();
    const qint64 start = w.platform.clockMilliseconds;
    planRace(w, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("00:50:00"));
    f.StartClock1->trigger();
    for (int i = 1; i <= 3; ++i) {
        w.platform.clockMilliseconds = start + i * 300400;
        f.Lap1->trigger();
    }
    QCOMPARE(f.splitTable().count(), 4);
    QVERIFY(!f.PlanPanel->isHidden());
    QVERIFY(!f.ClockPanel->isHidden());
    // The window is as it was, the status bar as wide as the window, its size grip showing.
    QCOMPARE(f.size(), design);
    QCOMPARE(f.StatusBar1->width(), design.width());
    auto *grip = f.StatusBar1->findChild<QSizeGrip *>();
    QVERIFY(grip && grip->isVisible());
    QVERIFY(grip->geometry().right() < f.StatusBar1->width());
    // Both panels on a line of their own, where both are shown whole.
    QCoreApplication::processEvents();
    for (ElidedLabel *panel :
         {static_cast<ElidedLabel *>(f.PlanPanel), static_cast<ElidedLabel *>(f.ClockPanel)}) {
        QVERIFY(panel->geometry().top() > f.statusPanel(0)->geometry().bottom());
        QVERIFY(panel->geometry().right() <= f.StatusBar1->width());
        QCOMPARE(panel->shownText(), panel->text());
        QVERIFY(panel->toolTip().isEmpty());
    }
    // Narrower than it needs, a panel shows what fits and keeps its whole text in its tooltip.
    ElidedLabel *plan = f.PlanPanel;
    plan->resize(60, plan->height());
    QVERIFY(plan->shownText() != plan->text());
    QCOMPARE(plan->toolTip(), plan->text());
    // Wide enough, they join the summary on one line, and the bar is one line high again.
    const int twoLines = f.StatusBar1->height();
    f.resize(1400, design.height());
    QTRY_COMPARE(f.ClockPanel->geometry().top(), f.statusPanel(0)->geometry().top());
    QVERIFY(f.StatusBar1->height() < twoLines);
    QCOMPARE(f.size().width(), 1400);
}

QTEST_MAIN(TestRaceDay)
#include "tst_raceday.moc"
