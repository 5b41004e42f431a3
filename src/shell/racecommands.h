#pragma once

#include "shell/plandialog.h"

#include <QObject>

class FileDialog;
class Platform;
class QAction;
class QWidget;
class RunPresenter;
class RunSession;
class TableBox;

// The Race menu: plan a race, save it, print its pace band, clear it, and the lap clock (start,
// lap, stop), with the chart menu's toggle of the plan's series. Its items follow whether there
// is a plan and whether the clock runs.
class RaceCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RaceCommands)

public:
    struct Widgets
    {
        QWidget *window;
        // Its font is the one a saved plan names.
        TableBox *RichEdit1;
        // The dialog a split file is chosen in, for a plan like a saved run.
        FileDialog *OpenDialog1;
        FileDialog *SavePlanDialog1;
    };

    RaceCommands(Platform &platform, RunSession &session, RunPresenter &presenter,
                 const Widgets &widgets, QObject *parent);

    QAction *PlanRace1 = nullptr;
    QAction *SavePlan1 = nullptr;
    QAction *PrintPaceBand1 = nullptr;
    QAction *ClearPlan1 = nullptr;
    // Each answers one key wherever the focus is, so a lap is taken while the user types or
    // edits the table.
    QAction *StartClock1 = nullptr;
    QAction *Lap1 = nullptr;
    QAction *StopClock1 = nullptr;
    // In the chart menu: the plan's series shown or hidden.
    QAction *PlanSeries1 = nullptr;

    void PlanRace1Click();
    void SavePlan1Click();
    void PrintPaceBand1Click();
    void ClearPlan1Click();
    void StartClock1Click();
    // Records the running lap as a split (the time since the last recorded lap, over the plan's
    // next split or the split distance field's distance), through Insert.
    void Lap1Click();
    void StopClock1Click();
    void PlanSeries1Click();

    // Where Plan a race's "Goal from my best" takes the predictions from.
    void setPredictionSource(PlanDialog::PredictionSource source) { m_predict = std::move(source); }

private:
    // The items for the plan and the clock, enabled as they apply.
    void updateRaceMenu();

    Platform &m_platform;
    RunSession &m_session;
    RunPresenter &m_presenter;
    Widgets m_w;
    PlanDialog::PredictionSource m_predict;
};
