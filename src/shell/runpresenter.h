#pragma once

#include "chart/chartbuilder.h"
#include "split/units.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class ChartWidget;
class ElidedLabel;
class LapClockLabel;
class QLabel;
class QPlainTextEdit;
class RunSession;
class TableRows;

// The one way from the session to the screen. It listens to what the session says changed and,
// once the command that changed it has ended, brings the chart, the status bar's summary, the
// plan's series and panel, the lap clock's panel and the comparison runs up to date, each
// once. After an Insert only the rows added are charted (the table's rows are held parsed
// beside the box, which says which changed).
class RunPresenter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunPresenter)

public:
    struct Widgets
    {
        ChartWidget *chart;
        std::array<QLabel *, 4> summary;
        ElidedLabel *planPanel;
        LapClockLabel *clockPanel;
        // The hidden buffer a comparison run is read into, as the chart takes it.
        QPlainTextEdit *comparisonBuffer;
    };

    // speedUnitCaption gives the caption of the chosen speed unit as its menu shows it, for the
    // chart's right axis.
    RunPresenter(RunSession &session, TableRows &rows, const Widgets &widgets,
                 std::function<QString()> speedUnitCaption, QObject *parent = nullptr);

    // The chart and the status bar summary from the table text, with the plan's series and
    // panel, and the right axis titled for the display mode: when the window is activated.
    void rebuildAll();
    // The right axis titled for the display mode and the speed unit now chosen.
    void titleRightAxis();
    // Chart -> Plan: whether the plan's series is shown while there is a plan.
    void setPlanShown(bool shown);
    // The chart drawn again after a change of its view (zoom, toggles, 3-D, average).
    void redrawChart();

private:
    // Whatever the session said changed since the last time, on the screen.
    void present();
    // The current run's points and the summary from the rows changed since the last pass.
    void RebuildChart();
    // The plan's series, drawn again only when the plan, the units or the display mode
    // changed; true when the series changed.
    bool drawPlan();
    void showStanding();
    // The right axis's title from the display mode and the speed unit; false when there is no
    // speed unit to name and the title stays.
    bool setRightAxisTitle();

    RunSession &m_session;
    TableRows &m_rows;
    Widgets m_w;
    std::function<QString()> m_speedUnitCaption;
    chartbuilder::CurrentRun m_currentRun;
    bool m_planShown = true;
    // What the plan's series was last drawn from.
    struct PlanDrawn
    {
        int revision = -1;
        double unitsPerKm = 0;
        units::SpeedUnit unit = units::SpeedUnit::Kmt;
        int mode = -1;
        bool shown = false;
        bool operator==(const PlanDrawn &o) const
        {
            return revision == o.revision && unitsPerKm == o.unitsPerKm && unit == o.unit
                    && mode == o.mode && shown == o.shown;
        }
    } m_planDrawn;
    // What changed since the last present().
    bool m_rowsChanged = false;
    bool m_axisChanged = false;
    bool m_clockChanged = false;
    bool m_languageChanged = false;
    bool m_comparisonChanged[2] = {};
};
