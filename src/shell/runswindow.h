#pragma once

#include "i18n/lookup.h"
#include "library/bests.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

class Platform;
class QAction;
class QActionGroup;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTableView;
class QTableWidget;
class RunLibrary;
class RunsChart;
class RunsFilter;
class RunsModel;

// "Runs…": every run of the library in a sortable, filterable list, the bests at the standard
// distances with the predictions beside them, and the progress chart, in a window of its own
// beside the main one (not modal). The window opens nothing itself: Enter or a double-click on a
// run, and the context menu's Open, Compare #1 and Compare #2, ask the main window through its
// signals, which puts them through its own questions. The library, the platform (Show folder,
// the error box) and the regional settings come in through the constructor; the texts follow the
// lookup's language at retranslate().
class RunsWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunsWindow)

public:
    RunsWindow(RunLibrary &library, Platform &platform, const RegionalSettings &rs,
               i18n::StringLookup lookup, QWidget *parent = nullptr);
    ~RunsWindow() override;

    // The distance unit in force: the list shows kilometres, or miles for yards and miles.
    void setDistanceUnit(units::DistanceUnit unit);
    // The runs folder the status line names; empty for none.
    void setFolder(const QString &folder);
    // Every text again, in the lookup's language now.
    void retranslate();
    // Reads the runs and the bests again; the library's changes do so by themselves, a moment
    // later.
    void reload();

    // The paths of the selected runs, in the list's order.
    QStringList selectedPaths() const;

    QLineEdit *RunsFilterText = nullptr;
    QDoubleSpinBox *RunsMinDistance = nullptr;
    QDoubleSpinBox *RunsMaxDistance = nullptr;
    QTableView *RunsTable = nullptr;
    QTableWidget *BestsTable = nullptr;
    RunsChart *RunsProgressChart = nullptr;
    QProgressBar *RunsProgress = nullptr;
    QLabel *RunsStatus = nullptr;
    QAction *RunsOpen = nullptr;
    QAction *RunsCompare1 = nullptr;
    QAction *RunsCompare2 = nullptr;
    QAction *RunsShowFolder = nullptr;
    QAction *RunsRemove = nullptr;
    QAction *RunsEditDate = nullptr;
    QMenu *RunsUnitMenu = nullptr;

    RunsModel &model() { return *m_model; }
    RunsFilter &filter() { return *m_filter; }
    // The context menu of the list, filled for the runs selected now.
    QMenu *contextMenu();

signals:
    // A run to open in the main window (through its unsaved-changes question).
    void openRequested(const QString &path);
    // A run to lay over the current one as comparison 1 or 2.
    void compareRequested(int slot, const QString &path);

private:
    QString text(const char *id) const;
    void buildLayout();
    void buildActions();
    void updateStatus();
    void updateChart();
    void fillBests(const bests::Board &board);
    void distanceRangeChanged();
    // The run under the current row, when there is one whose file is there.
    std::optional<int> currentSourceRow() const;
    // The ids of the runs selected, or of the current one when none is.
    QList<qint64> selectedIds() const;
    void requestOpen();
    void requestCompare(int slot);
    void showFolder();
    void removeSelected();
    void editDate();
    void setUnitOfSelected(units::DistanceUnit unit);
    void scanProgress(int done, int total);
    // The window's own texts, without the bests that are written in them.
    void showTexts();

    RunLibrary &m_library;
    Platform &m_platform;
    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    RunsModel *m_model = nullptr;
    RunsFilter *m_filter = nullptr;
    QMenu *m_menu = nullptr;
    QActionGroup *m_units = nullptr;
    QLabel *m_filterLabel = nullptr;
    QLabel *m_distanceLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QString m_folder;
    QString m_problem;
    QSet<qint64> m_bestRuns;
    bool m_fitted = false;
    QTimer m_reload;
    QTimer m_chartUpdate;
};
