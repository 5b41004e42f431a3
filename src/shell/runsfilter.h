#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class RunsModel;

// The runs window's view of its list: sorted by any column (by value, not by text), and
// filtered by a text the run's name or folder holds (case aside) and a range of distance in the
// unit the list shows.
class RunsFilter final : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunsFilter)

public:
    explicit RunsFilter(RunsModel &runs, QObject *parent = nullptr);

    void setText(const QString &text);
    // The shortest and the longest distance shown, in the list's unit; a longest of 0 or less
    // means no limit.
    void setDistanceRange(double shortest, double longest);

    // The row of the model for a row of this view.
    int sourceRow(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // Compares the runs' own values: ten thousand runs sort without a QVariant a comparison.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    RunsModel &m_runs;
    QString m_text;
    double m_shortest = 0;
    double m_longest = 0;
};
