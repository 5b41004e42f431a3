// Not a test: the race-day walk-through in the real main window over the scripted platform,
// offscreen, with a picture of each step written into the folder given (the README's come from
// here): the plan dialog, the plan on the chart with the panel after some splits, the pace band
// saved as a PDF, and laps timed with the clock.
#include "../windowcontrols.h"
#include "fakeplatform.h"
#include "shell/fonts.h"
#include "shell/lapclocklabel.h"
#include "shell/plandialog.h"
#include "shell/tform1.h"
#include "widgets/maskedit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts::registerSubstitutes();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: racedayshots FOLDER\n");
        return 2;
    }
    const QDir out(args.at(1));
    FakePlatform platform;
    TForm1 form(platform, RegionalSettings::withPoint());
    const WindowControls ui(form);
    form.show();
    QApplication::setActiveWindow(&form);
    settle();

    // 1. Plan a 10 km in 50:00, a kilometre a split, the second half 4 % faster.
    platform.onModal = [&](QDialog &dialog) {
        auto *d = qobject_cast<PlanDialog *>(&dialog);
        d->PlanDistance->setText(QStringLiteral("10000"));
        d->PlanSplit->setText(QStringLiteral("1000"));
        d->PlanTime->setText(QStringLiteral("00:50:00"));
        d->PlanStrategy->setCurrentIndex(1);
        d->PlanNegative->setText(QStringLiteral("4"));
        d->show();
        settle();
        d->grab().save(out.filePath(QStringLiteral("plan-dialog.png")));
        d->PlanButtons->button(QDialogButtonBox::Ok)->click();
    };
    ui.PlanRace1->trigger();

    // 2. Four splits typed: the plan on the chart, the panel in the status bar.
    const char *times[] = {"00:05:02", "00:05:05", "00:05:00", "00:04:58"};
    for (const char *time : times) {
        ui.MaskEdit1->setText(QString::fromLatin1(time));
        ui.MaskEdit3->setText(QStringLiteral("1000"));
        ui.BitBtn1Click();
    }
    settle();
    form.grab().save(out.filePath(QStringLiteral("plan-chart.png")));

    // 3. The pace band, saved as a PDF from its preview.
    platform.onModal = [&](QDialog &dialog) {
        dialog.resize(700, 900);
        dialog.show();
        settle();
        dialog.grab().save(out.filePath(QStringLiteral("pace-band-preview.png")));
        dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"))->trigger();
    };
    platform.fileNames.enqueue(out.filePath(QStringLiteral("pace-band.pdf")));
    ui.PrintPaceBand1->trigger();

    // 4. The clock: started, three laps of about 5:00 taken with F6, the fourth running.
    platform.onModal = nullptr;
    ui.StartClock1->trigger();
    for (qint64 at : {301400, 603700, 904100}) {
        platform.clockMilliseconds = at;
        ui.Lap1->trigger();
    }
    platform.clockMilliseconds = 1012300;
    ui.ClockPanel->refresh();
    settle();
    form.grab().save(out.filePath(QStringLiteral("lap-clock.png")));

    // 5. The Race menu.
    ui.Race1->popup(form.mapToGlobal(QPoint(0, 0)));
    settle();
    ui.Race1->grab().save(out.filePath(QStringLiteral("race-menu.png")));
    ui.Race1->hide();

    for (const QString &error : platform.errors())
        std::fprintf(stderr, "error box: %s\n", qPrintable(error));
    return platform.errors().isEmpty() ? 0 : 1;
}
