/*
 * Shows the library's runs in a filtered, sortable table, with the bests and a progress chart
 * below it. reload() reads the library into the model, the filter picks and orders the rows, and
 * updateChart() and updateStatus() draw what the filter lets through. Removals and changes of date
 * or unit go to the library, whose runsChanged leads back to reload() through a short timer.
 * Opening and comparing are only asked for by signal. Rows of the table are the filter's and must
 * be mapped to the model's before a run is looked up.
 */
#include "shell/runswindow.h"

#include "i18n/stringids.h"
#include "library/runlibrary.h"
#include "shell/besttexts.h"
#include "shell/errordisplay.h"
#include "shell/platform.h"
#include "shell/runschart.h"
#include "shell/runsfilter.h"
#include "shell/runsmodel.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The texts of the window, by string id.
constexpr const char *kTitle = ids::IDS_645;
constexpr const char *kFilterLabel = ids::IDS_655;
constexpr const char *kDistanceLabel = ids::IDS_656;
constexpr const char *kToLabel = ids::IDS_657;
constexpr const char *kOpen = ids::IDS_658;
constexpr const char *kCompare1 = ids::IDS_659;
constexpr const char *kCompare2 = ids::IDS_660;
constexpr const char *kShowFolder = ids::IDS_661;
constexpr const char *kRemove = ids::IDS_662;
constexpr const char *kEditDate = ids::IDS_663;
constexpr const char *kRecordedIn = ids::IDS_664;
constexpr const char *kDistanceColumn = ids::IDS_667;
const char *const kPlaceColumns[] = {ids::IDS_668, ids::IDS_669, ids::IDS_670};
constexpr const char *kPredictedColumn = ids::IDS_671;
constexpr const char *kPredictedFromColumn = ids::IDS_672;
constexpr const char *kBestCell = ids::IDS_673;
constexpr const char *kPredictedFromCell = ids::IDS_681;
constexpr const char *kScanProgress = ids::IDS_682;
constexpr const char *kShownOfAll = ids::IDS_683;
constexpr const char *kNoFolder = ids::IDS_684;
constexpr const char *kCannotShowFolder = ids::IDS_685;
constexpr const char *kFolderIs = ids::IDS_692;
constexpr const char *kKm = ids::IDS_513;
constexpr const char *kMi = ids::IDS_515;

// The unit menu's items are made in this order and matched to it by index in showTexts() and
// contextMenu(), so the order here is also the menu's.
const units::DistanceUnit kUnits[] = {units::DistanceUnit::Meter, units::DistanceUnit::Kilometer,
                                      units::DistanceUnit::Yards, units::DistanceUnit::Miles};

// The bests table: the distance, its prediction and the best that gave it, then the three
// places (the prediction first, where it stays in sight).
enum BestsColumn { BestDistance, Predicted, PredictedFrom, First, Second, Third, BestsColumns };
// The path of the run behind a cell of the bests table; cells without a run carry none.
constexpr int kPathRole = Qt::UserRole;

// Spin boxes write numbers with the separator the table uses.
QLocale numbersLike(const RegionalSettings &rs)
{
    // Danish stands in for any locale with a decimal comma and English for one with a point; a
    // separator other than the comma gives the point.
    QLocale locale(rs.decimalSeparator == QLatin1Char(',') ? QLocale::Danish : QLocale::English);
    // With groups, a thousand would be written 1.000,00 or 1,000.00, where one separator could be
    // taken for the other.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

RunsWindow::RunsWindow(RunLibrary &library, Platform &platform, const RegionalSettings &rs,
                       i18n::StringLookup lookup, QWidget *parent)
    : QWidget(parent, Qt::Window), m_library(library), m_platform(platform), m_rs(rs),
      m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("RunsWindow"));
    // Each step needs the one before: the filter takes the model, the layout attaches to the
    // filter, the actions are added to the table, and showTexts() fills in all of them. reload()
    // comes last because it reads the table's selection and draws the chart.
    m_model = new RunsModel(m_rs, m_lookup, this);
    m_filter = new RunsFilter(*m_model, this);
    buildLayout();
    buildActions();

    // The library's changes come in bursts (a scan, a folder of files copied in): the list is
    // read once they settle.
    m_reload.setSingleShot(true);
    // Each change starts the 50 ms anew, so the list is read 50 ms after the last change of a
    // burst and not once for every file.
    m_reload.setInterval(50);
    connect(&m_reload, &QTimer::timeout, this, &RunsWindow::reload);
    m_chartUpdate.setSingleShot(true);
    // An interval of 0 fires on the next turn of the event loop. One change of the filter can
    // remove rows in many separate ranges, each with its own signal, and they all end in one
    // drawing.
    m_chartUpdate.setInterval(0);
    connect(&m_chartUpdate, &QTimer::timeout, this, [this] {
        updateChart();
        updateStatus();
    });
    connect(&m_library, &RunLibrary::runsChanged, this, [this] { m_reload.start(); });
    connect(&m_library, &RunLibrary::scanStarted, this, [this] {
        // A range from 0 to 0 makes the bar show activity without an amount, until scanProgress()
        // brings a total.
        RunsProgress->setRange(0, 0);
        RunsProgress->setVisible(true);
    });
    connect(&m_library, &RunLibrary::scanProgress, this, &RunsWindow::scanProgress);
    connect(&m_library, &RunLibrary::scanFinished, this,
            [this] { RunsProgress->setVisible(false); });
    // A step the database refused: said in the status line; the files are as they were.
    connect(&m_library, &RunLibrary::failed, this, [this](const QString &why) {
        // Kept in a member because the status line is built anew at every update; a later message
        // replaces an earlier one.
        m_problem = why;
        updateStatus();
    });
    connect(m_model, &RunsModel::dateEdited, this,
            [this](qint64 id, const QDateTime &date) { m_library.setDate(id, date); });
    // The chart follows the filter and the order.
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { m_chartUpdate.start(); });
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, [this] { m_chartUpdate.start(); });
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, [this] { m_chartUpdate.start(); });
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, [this] { m_chartUpdate.start(); });

    // A library that could not be opened lists nothing: the status line says why.
    if (!m_library.isOpen())
        m_problem = m_library.notice();
    showTexts();
    reload();
    resize(1100, 720);
}

RunsWindow::~RunsWindow() = default;

QString RunsWindow::text(const char *id) const
{
    return m_lookup(QString::fromLatin1(id));
}

// Builds the widgets without their words, which showTexts() sets, so that a change of language
// takes the same path as the first showing. The table and the filter box attach to m_filter, which
// must exist by now.
void RunsWindow::buildLayout()
{
    RunsFilterText = new QLineEdit(this);
    RunsFilterText->setObjectName(QStringLiteral("RunsFilter"));
    RunsFilterText->setClearButtonEnabled(true);
    connect(RunsFilterText, &QLineEdit::textChanged, m_filter, &RunsFilter::setText);

    const auto distanceBox = [this](const char *name) {
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setLocale(numbersLike(m_rs));
        box->setDecimals(2);
        // The minimum must stay 0: the filter reads a longest distance of 0 as no limit, and Qt
        // shows the special text set below exactly when a box is at its minimum.
        box->setRange(0, 100000);
        box->setSingleStep(1);
        box->setAccelerated(true);
        connect(box, &QDoubleSpinBox::valueChanged, this, &RunsWindow::distanceRangeChanged);
        return box;
    };
    RunsMinDistance = distanceBox("RunsMinDistance");
    RunsMaxDistance = distanceBox("RunsMaxDistance");
    // No longest distance: every run from the shortest on.
    RunsMaxDistance->setSpecialValueText(QStringLiteral("–"));

    m_filterLabel = new QLabel(this);
    m_filterLabel->setBuddy(RunsFilterText);
    m_distanceLabel = new QLabel(this);
    m_distanceLabel->setBuddy(RunsMinDistance);
    m_toLabel = new QLabel(this);
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_filterLabel);
    filters->addWidget(RunsFilterText, 1);
    filters->addSpacing(12);
    filters->addWidget(m_distanceLabel);
    filters->addWidget(RunsMinDistance);
    filters->addWidget(m_toLabel);
    filters->addWidget(RunsMaxDistance);

    RunsTable = new QTableView(this);
    RunsTable->setObjectName(QStringLiteral("RunsTable"));
    RunsTable->setModel(m_filter);
    RunsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    RunsTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Edited only through "Edit date": a double-click opens the run.
    RunsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting is done by the filter, which keeps its column and order through a reset of the
    // model, so a reloaded list comes up sorted as the user left it.
    RunsTable->setSortingEnabled(true);
    RunsTable->sortByColumn(RunsModel::Date, Qt::DescendingOrder);
    RunsTable->verticalHeader()->setVisible(false);
    // Fixed row heights: ten thousand rows are laid out without measuring each.
    RunsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    RunsTable->verticalHeader()->setDefaultSectionSize(RunsTable->fontMetrics().height() + 6);
    RunsTable->horizontalHeader()->setStretchLastSection(true);
    RunsTable->setWordWrap(false);
    // Without this policy the table would not emit customContextMenuRequested, and the menu would
    // not open.
    RunsTable->setContextMenuPolicy(Qt::CustomContextMenu);
    // The columns are fitted to the first rows listed, once: measuring ten thousand rows at
    // every change would cost more than listing them.
    RunsTable->horizontalHeader()->setResizeContentsPrecision(50);
    connect(RunsTable, &QAbstractItemView::activated, this, [this] { requestOpen(); });
    connect(RunsTable, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // contextMenu() brings the items up to date for the current run first. popup() returns at
        // once, unlike exec(), and the chosen action does the work through its own signal.
        contextMenu()->popup(RunsTable->viewport()->mapToGlobal(at));
    });

    BestsTable = new QTableWidget(bests::kDistanceCount, BestsColumns, this);
    BestsTable->setObjectName(QStringLiteral("BestsTable"));
    BestsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BestsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    BestsTable->verticalHeader()->setVisible(false);
    BestsTable->horizontalHeader()->setStretchLastSection(true);
    BestsTable->setWordWrap(false);
    connect(BestsTable, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // The path travels with the cell, so the run opens even if the filter hides it from the
        // list. Cells for a distance, a predicted time or an empty place have no path and do
        // nothing.
        const QString path = index.data(kPathRole).toString();
        if (!path.isEmpty())
            emit openRequested(path);
    });

    RunsProgressChart = new RunsChart(m_lookup, this);

    auto *lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(BestsTable);
    lower->addWidget(RunsProgressChart);
    // Stretch factors share out the space gained when the window grows: three parts to the bests
    // and two to the chart, and below likewise for the list over this lower half.
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 2);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("RunsSplitter"));
    split->addWidget(RunsTable);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    RunsProgress = new QProgressBar(this);
    RunsProgress->setObjectName(QStringLiteral("RunsProgress"));
    RunsProgress->setVisible(false);
    RunsStatus = new QLabel(this);
    RunsStatus->setObjectName(QStringLiteral("RunsStatus"));
    auto *status = new QHBoxLayout;
    status->addWidget(RunsStatus, 1);
    status->addWidget(RunsProgress);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(split, 1);
    layout->addLayout(status);
}

void RunsWindow::buildActions()
{
    const auto action = [this](const char *name) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    RunsOpen = action("RunsOpen");
    RunsCompare1 = action("RunsCompare1");
    RunsCompare2 = action("RunsCompare2");
    RunsShowFolder = action("RunsShowFolder");
    RunsRemove = action("RunsRemove");
    RunsEditDate = action("RunsEditDate");
    // Keys of the list itself: they act on its selection, not on the main window.
    RunsRemove->setShortcut(QKeySequence::Delete);
    RunsEditDate->setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction *a : {RunsRemove, RunsEditDate}) {
        // With this context a shortcut works only while a widget holding the action has the focus,
        // hence the addAction() on the table. Delete pressed in the filter box still deletes text
        // there.
        a->setShortcutContext(Qt::WidgetShortcut);
        RunsTable->addAction(a);
    }
    connect(RunsOpen, &QAction::triggered, this, &RunsWindow::requestOpen);
    connect(RunsCompare1, &QAction::triggered, this, [this] { requestCompare(1); });
    connect(RunsCompare2, &QAction::triggered, this, [this] { requestCompare(2); });
    connect(RunsShowFolder, &QAction::triggered, this, &RunsWindow::showFolder);
    connect(RunsRemove, &QAction::triggered, this, &RunsWindow::removeSelected);
    connect(RunsEditDate, &QAction::triggered, this, &RunsWindow::editDate);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("RunsMenu"));
    m_menu->addAction(RunsOpen);
    // The default item is what activating a row does too.
    m_menu->setDefaultAction(RunsOpen);
    m_menu->addAction(RunsCompare1);
    m_menu->addAction(RunsCompare2);
    m_menu->addSeparator();
    m_menu->addAction(RunsShowFolder);
    m_menu->addAction(RunsEditDate);
    RunsUnitMenu = m_menu->addMenu(QString());
    RunsUnitMenu->setObjectName(QStringLiteral("RunsUnitMenu"));
    m_units = new QActionGroup(this);
    // The index gives each item its unit and its object name, RunsUnit0 to RunsUnit3. The group is
    // exclusive, so one item at most bears the mark.
    for (int i = 0; i < 4; ++i) {
        QAction *a = RunsUnitMenu->addAction(QString());
        a->setObjectName(QStringLiteral("RunsUnit%1").arg(i));
        a->setCheckable(true);
        m_units->addAction(a);
        const units::DistanceUnit unit = kUnits[i];
        connect(a, &QAction::triggered, this, [this, unit] { setUnitOfSelected(unit); });
    }
    m_menu->addSeparator();
    m_menu->addAction(RunsRemove);
}

// The words inside the bests' cells and the status line are put together when they are filled in,
// so new labels alone would leave them in the former language.
void RunsWindow::retranslate()
{
    showTexts();
    fillBests(m_library.board(QDateTime::currentDateTime()));
    updateStatus();
}

void RunsWindow::showTexts()
{
    setWindowTitle(text(kTitle));
    m_filterLabel->setText(text(kFilterLabel));
    m_distanceLabel->setText(text(kDistanceLabel).arg(text(m_model->inMiles() ? kMi : kKm)));
    m_toLabel->setText(text(kToLabel));
    RunsOpen->setText(text(kOpen));
    RunsCompare1->setText(text(kCompare1));
    RunsCompare2->setText(text(kCompare2));
    RunsShowFolder->setText(text(kShowFolder));
    RunsRemove->setText(text(kRemove));
    RunsEditDate->setText(text(kEditDate));
    RunsUnitMenu->setTitle(text(kRecordedIn));
    const QList<QAction *> unitItems = m_units->actions();
    for (int i = 0; i < unitItems.size(); ++i)
        unitItems[i]->setText(units::shortName(kUnits[i], m_lookup));
    // The headers must follow the order of BestsColumn: distance, prediction, its source, then the
    // three places.
    QStringList headers {text(kDistanceColumn), text(kPredictedColumn), text(kPredictedFromColumn)};
    for (const char *id : kPlaceColumns)
        headers << text(id);
    BestsTable->setHorizontalHeaderLabels(headers);
    m_model->retranslate();
    RunsProgressChart->retranslate();
}

// Switches the list, the range boxes and the chart between kilometres and miles. A change within
// one system, such as from yards to miles, ends at the comparison below.
void RunsWindow::setDistanceUnit(units::DistanceUnit unit)
{
    const bool wasMiles = m_model->inMiles();
    m_model->setDistanceUnit(unit);
    if (wasMiles == m_model->inMiles())
        return;
    // The range keeps its meaning: the same distances, written in the other unit.
    const double factor = m_model->inMiles() ? 1 / units::kKmPerMile : units::kKmPerMile;
    {
        // Blocked, because each setValue() would otherwise filter at once, the first time with one
        // end in the new unit and the other still in the old. 5 to 10 km become 3.11 to 6.21
        // miles, at the boxes' two decimals, and 0 stays 0, so "no limit" survives.
        const QSignalBlocker a(RunsMinDistance);
        const QSignalBlocker b(RunsMaxDistance);
        RunsMinDistance->setValue(RunsMinDistance->value() * factor);
        RunsMaxDistance->setValue(RunsMaxDistance->value() * factor);
    }
    m_distanceLabel->setText(text(kDistanceLabel).arg(text(m_model->inMiles() ? kMi : kKm)));
    distanceRangeChanged();
    // Asked for explicitly: with no range set the filter sees the same two zeros and returns
    // without a signal, yet the chart's paces and axis title are in a new unit.
    m_chartUpdate.start();
}

void RunsWindow::setFolder(const QString &folder)
{
    m_folder = folder;
    updateStatus();
}

// Reads runs and bests from the library and puts the selection back. Runs are remembered by id,
// since their rows may shift or vanish between two readings, and this has to happen before
// setRuns(), whose reset clears the selection.
void RunsWindow::reload()
{
    QSet<qint64> selected;
    for (const QModelIndex &index : RunsTable->selectionModel()->selectedRows())
        selected.insert(m_model->run(m_filter->mapToSource(index).row()).id);
    const int current = RunsTable->currentIndex().isValid()
            ? m_filter->mapToSource(RunsTable->currentIndex()).row()
            : -1;
    // 0 stands for "no current run" in the tests below.
    const qint64 currentId = current >= 0 ? m_model->run(current).id : 0;

    m_model->setRuns(m_library.runs());
    const bests::Board board = m_library.board(QDateTime::currentDateTime());
    // Must be filled before updateChart(), which marks the runs found here. A set, because one run
    // can hold bests at several distances.
    m_bestRuns.clear();
    for (const std::vector<bests::Best> &top : board.top)
        for (const bests::Best &b : top)
            m_bestRuns.insert(b.runId);
    fillBests(board);

    // The runs selected before are selected still.
    if (!selected.isEmpty() || currentId != 0) {
        QItemSelection selection;
        // Goes through the rows the filter shows, so a run that was removed or is now filtered out
        // simply drops out of the selection.
        for (int row = 0; row < m_filter->rowCount(); ++row) {
            const qint64 id = m_model->run(m_filter->sourceRow(row)).id;
            // The whole width of the row is selected, because selectedRows() reports a row only
            // when all its columns are.
            if (selected.contains(id))
                selection.select(m_filter->index(row, 0),
                                 m_filter->index(row, RunsModel::ColumnCount - 1));
            // NoUpdate moves the current row without touching the selection, which is set in one
            // go after the loop.
            if (id == currentId)
                RunsTable->selectionModel()->setCurrentIndex(m_filter->index(row, 0),
                                                             QItemSelectionModel::NoUpdate);
        }
        RunsTable->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // Waits for the first list with runs in it; fitting an empty table would use up the one chance
    // on the headers alone.
    if (!m_fitted && m_model->rowCount() > 0) {
        m_fitted = true;
        RunsTable->resizeColumnsToContents();
    }
    updateChart();
    updateStatus();
    // Drawn now: the list's reset had asked for the same drawing on the next turn.
    m_chartUpdate.stop();
}

// Rewrites every cell, the empty ones included, so nothing of an earlier board stays behind.
// setItem() takes ownership of the new item and deletes the one it replaces.
void RunsWindow::fillBests(const bests::Board &board)
{
    const auto item = [](const QString &text, const QString &path = QString()) {
        auto *cell = new QTableWidgetItem(text);
        if (!path.isEmpty()) {
            cell->setData(kPathRole, path);
            cell->setToolTip(QDir::toNativeSeparators(path));
        }
        return cell;
    };
    for (int d = 0; d < bests::kDistanceCount; ++d) {
        BestsTable->setItem(d, BestDistance, item(besttexts::distanceName(d, m_lookup)));
        const std::vector<bests::Best> &top = board.top[size_t(d)];
        for (int place = 0; place < 3; ++place) {
            // A distance may have fewer than three bests; the places left over get empty cells
            // without a path.
            if (place < int(top.size())) {
                const bests::Best &b = top[size_t(place)];
                // The columns First, Second and Third must stay consecutive for this sum. Passing
                // all texts to one arg() call fills the markers in a single pass, so a run named
                // "%1" keeps its name.
                BestsTable->setItem(
                        d, First + place,
                        item(text(kBestCell).arg(besttexts::duration(b.seconds, m_rs), b.runName,
                                                 besttexts::day(b.date, m_rs)),
                             b.path));
            } else {
                BestsTable->setItem(d, First + place, item(QString()));
            }
        }
        const std::optional<bests::Prediction> &p = board.predicted[size_t(d)];
        if (p) {
            BestsTable->setItem(d, Predicted, item(besttexts::duration(p->seconds, m_rs)));
            // This cell carries the path of the best the prediction came from, so activating it
            // opens that run.
            BestsTable->setItem(
                    d, PredictedFrom,
                    item(text(kPredictedFromCell)
                                 .arg(besttexts::distanceName(p->from.distance, m_lookup),
                                      besttexts::duration(p->from.seconds, m_rs),
                                      besttexts::day(p->from.date, m_rs)),
                         p->from.path));
        } else {
            BestsTable->setItem(d, Predicted, item(QString()));
            BestsTable->setItem(d, PredictedFrom, item(QString()));
        }
    }
    BestsTable->resizeColumnsToContents();
}

// Draws the runs the filter lets through, so the chart and the list agree. Bests are marked only
// among these: a best held by a hidden run has no mark.
void RunsWindow::updateChart()
{
    std::vector<RunsChart::Point> runs;
    std::vector<RunsChart::Point> marked;
    const int rows = m_filter->rowCount();
    runs.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const library::Run &r = m_model->run(m_filter->sourceRow(row));
        // A run without distance has no pace to plot.
        if (r.metres <= 0)
            continue;
        const RunsChart::Point point {r.date, m_model->shownPace(r.secondsPerKm())};
        runs.push_back(point);
        if (m_bestRuns.contains(r.id))
            marked.push_back(point);
    }
    RunsProgressChart->show(runs, marked, text(m_model->inMiles() ? kMi : kKm));
}

void RunsWindow::updateStatus()
{
    // The filter's rows against the model's: with 12 of 340 runs passing the filter, these are the
    // two numbers filled in.
    QString status = text(kShownOfAll).arg(m_filter->rowCount()).arg(m_model->rowCount());
    status += QStringLiteral("    ");
    status += m_folder.isEmpty() ? text(kNoFolder)
                                 : text(kFolderIs).arg(QDir::toNativeSeparators(m_folder));
    if (!m_problem.isEmpty())
        status += QStringLiteral("    ") + m_problem;
    RunsStatus->setText(status);
}

void RunsWindow::scanProgress(int done, int total)
{
    RunsProgress->setVisible(true);
    // A total of 0 would make the range 0 to 0, which Qt shows as a busy bar; at least 1 keeps it
    // a measure.
    RunsProgress->setRange(0, std::max(total, 1));
    RunsProgress->setValue(done);
    RunsProgress->setFormat(text(kScanProgress).arg(done).arg(total));
}

void RunsWindow::distanceRangeChanged()
{
    m_filter->setDistanceRange(RunsMinDistance->value(), RunsMaxDistance->value());
}

QStringList RunsWindow::selectedPaths() const
{
    QStringList paths;
    QModelIndexList rows = RunsTable->selectionModel()->selectedRows();
    // Selected rows come in the order of the selection, not of the screen; sorting by the view's
    // row gives the paths from top to bottom as listed.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows)
        paths << m_model->run(m_filter->mapToSource(index).row()).path;
    return paths;
}

// Gives the model's row of the current run, or nothing when there is none. The number holds only
// until the list is next read, so it is looked up afresh for each action and not kept.
std::optional<int> RunsWindow::currentSourceRow() const
{
    const QModelIndex current = RunsTable->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_filter->mapToSource(current).row();
}

// Sets the items for the run now current and returns the one menu, which is used again each time.
// Row is dereferenced only behind `any`, which guards against an empty list.
QMenu *RunsWindow::contextMenu()
{
    const std::optional<int> row = currentSourceRow();
    const bool any = row.has_value();
    const bool there = any && !m_model->run(*row).gone;
    RunsOpen->setEnabled(there);
    RunsCompare1->setEnabled(there);
    RunsCompare2->setEnabled(there);
    // Looks at the disk, not at the gone mark: when a file is gone, its folder may still be there
    // to show.
    RunsShowFolder->setEnabled(any && QFileInfo(m_model->run(*row).folder).isDir());
    RunsEditDate->setEnabled(any);
    // These act on every run selected.
    const bool selected = any || RunsTable->selectionModel()->hasSelection();
    RunsUnitMenu->setEnabled(selected);
    RunsRemove->setEnabled(selected);
    const QList<QAction *> unitItems = m_units->actions();
    for (int i = 0; i < unitItems.size(); ++i)
        unitItems[i]->setChecked(any && m_model->run(*row).unit == kUnits[i]);
    return m_menu;
}

void RunsWindow::requestOpen()
{
    const std::optional<int> row = currentSourceRow();
    // Checked here as well as in the menu, because activating a row comes straight here and the
    // items' states are only refreshed when the menu is asked for.
    if (row && !m_model->run(*row).gone)
        emit openRequested(m_model->run(*row).path);
}

void RunsWindow::requestCompare(int slot)
{
    const std::optional<int> row = currentSourceRow();
    if (row && !m_model->run(*row).gone)
        emit compareRequested(slot, m_model->run(*row).path);
}

void RunsWindow::showFolder()
{
    const std::optional<int> row = currentSourceRow();
    if (!row)
        return;
    const QString folder = m_model->run(*row).folder;
    // The desktop's file manager, started as a program of its own (no shell between).
    if (!m_platform.startProgram(QStringLiteral("xdg-open"), {folder}))
        errordisplay::show(m_platform, this,
                           text(kCannotShowFolder).arg(QDir::toNativeSeparators(folder)));
}

// The ids of the selected runs or, with none selected, of the current one, so the keyboard works
// on the row with the focus. Ids and not rows, because rows may change while the caller works
// through the list.
QList<qint64> RunsWindow::selectedIds() const
{
    QList<qint64> ids;
    for (const QModelIndex &index : RunsTable->selectionModel()->selectedRows())
        ids << m_model->run(m_filter->mapToSource(index).row()).id;
    if (ids.isEmpty())
        if (const std::optional<int> row = currentSourceRow())
            ids << m_model->run(*row).id;
    return ids;
}

void RunsWindow::removeSelected()
{
    const QList<qint64> ids = selectedIds();
    // Stops at the first run the library refuses; the reload below then lists whatever the library
    // still holds.
    for (const qint64 id : ids)
        if (!m_library.remove(id))
            break;
    // Read at once: the rows taken out must not be acted on again meanwhile.
    m_reload.stop();
    reload();
}

// The edit triggers are off, so the editor has to be opened from here. It is moved to the Date
// column whichever cell was current, since flags() makes no other editable; the result goes
// through setData() and dateEdited to the library.
void RunsWindow::editDate()
{
    const QModelIndex current = RunsTable->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex date = m_filter->index(current.row(), RunsModel::Date);
    RunsTable->setCurrentIndex(date);
    RunsTable->edit(date);
}

void RunsWindow::setUnitOfSelected(units::DistanceUnit unit)
{
    // Stops at the first refusal, and runs set before it keep the new unit. The list is not read
    // here: it follows when the library emits runsChanged.
    for (const qint64 id : selectedIds())
        if (!m_library.setUnit(id, unit))
            break;
}
