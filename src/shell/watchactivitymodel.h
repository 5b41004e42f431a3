#pragma once

#include "i18n/lookup.h"
#include "import/activitysummary.h"
#include "split/regionalsettings.h"

#include <QAbstractTableModel>
#include <vector>

// The activities of the watches plugged in, one row a file, kept newest first as their
// summaries arrive: start (date and time of day, local), sport, distance in the unit in force,
// duration and file name. Files without a start follow, then the files that cannot be read,
// each by name; such a row is not enabled (the view greys it) and its first cell holds the
// reason, which the view spans over the row.
class WatchActivityModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WatchActivityModel)

public:
    enum Column { StartColumn, SportColumn, DistanceColumn, DurationColumn, FileColumn };
    static constexpr int kColumnCount = FileColumn + 1;

    WatchActivityModel(const RegionalSettings &rs, i18n::StringLookup lookup, double unitsPerKm,
                       QObject *parent = nullptr);

    // Puts each summary in its place.
    void add(const std::vector<activitysummary::Summary> &summaries);
    const activitysummary::Summary &summary(int row) const { return m_rows[std::size_t(row)]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString cellText(const activitysummary::Summary &summary, int column) const;

    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    double m_unitsPerKm;
    std::vector<activitysummary::Summary> m_rows;
};
