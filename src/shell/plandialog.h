#pragma once

#include "i18n/lookup.h"
#include "library/bests.h"
#include "plan/planrequest.h"
#include "plan/raceplan.h"
#include "shell/platform.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class MaskEdit;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

// "Plan a race…": the race distance and split length in the distance unit in force, the goal
// time, the strategy (with its percentage, or the saved run it copies), and OK / Cancel. OK
// makes the plan; input it refuses is said in the error box, the dialog stays open and nothing
// changes. Everything it needs comes in through the constructor; the window runs it through
// the platform's runModal and takes plan() afterwards.
class PlanDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanDialog)

public:
    // The plan's rows are written in unitsPerKm and `unit`, its texts in the lookup's language.
    PlanDialog(Platform &platform, const RegionalSettings &rs, i18n::StringLookup lookup,
               double unitsPerKm, units::SpeedUnit unit, QWidget *parent = nullptr);
    ~PlanDialog() override;

    // Shows a request (the plan in force) to start from; its distances in this dialog's unit.
    void setRequest(const PlanRequest &request);
    // The open dialog "Like a saved run" asks with (the window's split file dialog).
    void setSplitFileRequest(const Platform::FileRequest &request) { m_fileRequest = request; }

    // Where "Goal from my best" takes its time: the prediction for a race of so many metres
    // from the runner's bests (the runs library's). Without one the button is greyed.
    using PredictionSource = std::function<std::optional<bests::Prediction>(double metres)>;
    void setPredictionSource(PredictionSource source);

    // The plan made by the OK that closed the dialog; nullopt until then.
    const std::optional<RacePlan> &plan() const { return m_plan; }

    // OK: the plan of the fields, or the error box and the dialog left open.
    void accept() override;
    // "Choose run…": asks for a split file and takes its profile; false when cancelled or when
    // the file cannot be read or holds no split to plan by (said in the error box).
    bool chooseRun();
    // "Goal from my best": the goal time predicted for the race distance, and which best it came
    // from beside the button; false (said in the error box) without a distance or a best of the
    // last twelve months.
    bool goalFromBest();

    MaskEdit *PlanDistance = nullptr;
    MaskEdit *PlanSplit = nullptr;
    MaskEdit *PlanTime = nullptr;
    QComboBox *PlanStrategy = nullptr;
    MaskEdit *PlanNegative = nullptr;
    QPushButton *PlanRun = nullptr;
    QLabel *PlanRunName = nullptr;
    QPushButton *PlanFromBest = nullptr;
    QLabel *PlanBestSource = nullptr;
    QDialogButtonBox *PlanButtons = nullptr;

private:
    QString text(const char *id) const;
    // The fields as a request; throws UserError for a field that is empty or does not convert.
    PlanRequest readRequest() const;
    void strategyChanged(int index);

    Platform &m_platform;
    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    double m_unitsPerKm;
    units::SpeedUnit m_unit;
    Platform::FileRequest m_fileRequest;
    std::vector<ProfilePoint> m_profile;
    int m_strategy = 0;
    std::optional<RacePlan> m_plan;
    PredictionSource m_predict;
};
