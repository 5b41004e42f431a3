/*
 * Decides which runs the list shows and in what order, reading the runs straight from the model
 * instead of through its display texts. A setter that changes something invalidates the filter,
 * and Qt then asks filterAcceptsRow() again for the model's rows; lessThan() serves the sorting.
 */
#include "shell/runsfilter.h"

#include "shell/runsmodel.h"

#include <cmath>

RunsFilter::RunsFilter(RunsModel &runs, QObject *parent)
    : QSortFilterProxyModel(parent), m_runs(runs)
{
    setSourceModel(&runs);
    setDynamicSortFilter(true);
}

void RunsFilter::setText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    invalidateFilter();
}

// Both ends are set in one call, so the rows are filtered once and not with one old end and one
// new.
void RunsFilter::setDistanceRange(double shortest, double longest)
{
    if (shortest == m_shortest && longest == m_longest)
        return;
    m_shortest = shortest;
    m_longest = longest;
    invalidateFilter();
}

int RunsFilter::sourceRow(int row) const
{
    return mapToSource(index(row, 0)).row();
}

// The row is the model's, not the view's. Text and range must both fit. With a longest of 5, a run
// of 5.004 counts as 5.00 and stays, while one of 5.006 counts as 5.01 and goes.
bool RunsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const library::Run &r = m_runs.run(sourceRow);
    if (!m_text.isEmpty() && !r.name.contains(m_text, Qt::CaseInsensitive)
        && !r.folder.contains(m_text, Qt::CaseInsensitive))
        return false;
    const double distance = m_runs.shownDistance(r.metres);
    // The ends are in the two decimals the list shows: a run listed as 5.00 is in 5 to 5.
    const double shown = std::round(distance * 100) / 100;
    if (shown < m_shortest)
        return false;
    return m_longest <= 0 || shown <= m_longest;
}

// The indexes are the model's. Distances compare in metres and paces per kilometre, so a change of
// the unit shown leaves the order alone.
bool RunsFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const library::Run &a = m_runs.run(left.row());
    const library::Run &b = m_runs.run(right.row());
    const auto by = [&a, &b](auto value) {
        const auto x = value(a);
        const auto y = value(b);
        // Equal values keep the list's own order (oldest first), so a sort is stable.
        return x < y || (!(y < x) && a.id < b.id);
    };
    switch (left.column()) {
    case RunsModel::Date:
        return by([](const library::Run &r) { return r.date.toMSecsSinceEpoch(); });
    case RunsModel::Name:
        return by([](const library::Run &r) { return r.name.toLower(); });
    case RunsModel::Distance:
        return by([](const library::Run &r) { return r.metres; });
    case RunsModel::Time:
        return by([](const library::Run &r) { return r.seconds; });
    case RunsModel::Pace:
        return by([](const library::Run &r) { return r.secondsPerKm(); });
    case RunsModel::Speed:
        return by([](const library::Run &r) { return r.kmPerHour(); });
    case RunsModel::Splits:
        return by([](const library::Run &r) { return r.splits; });
    case RunsModel::Unit:
        return by([](const library::Run &r) { return int(r.unit); });
    case RunsModel::Folder:
        return by([](const library::Run &r) { return r.folder.toLower(); });
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
