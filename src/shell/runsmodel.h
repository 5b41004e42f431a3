#pragma once

#include "i18n/lookup.h"
#include "library/run.h"
#include "split/regionalsettings.h"
#include "split/units.h"

#include <QAbstractTableModel>
#include <vector>

// The runs of the library as the runs window lists them, one row a run: date, name, distance,
// time, pace, speed, splits, the unit the rows were written in, and the folder. Distances,
// paces and speeds are shown in kilometres, or in miles where the distance unit in force is
// yards or miles. RunsFilter sorts them by their values (numbers as numbers).
class RunsModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunsModel)

public:
    enum Column { Date, Name, Distance, Time, Pace, Speed, Splits, Unit, Folder, ColumnCount };
    static constexpr int PathRole = Qt::UserRole + 1;

    RunsModel(const RegionalSettings &rs, i18n::StringLookup lookup, QObject *parent = nullptr);

    void setRuns(std::vector<library::Run> runs);
    const std::vector<library::Run> &runs() const { return m_runs; }
    const library::Run &run(int row) const { return m_runs[size_t(row)]; }

    // The unit in force: kilometres are shown for metres and kilometres, miles for the others.
    void setDistanceUnit(units::DistanceUnit unit);
    bool inMiles() const { return m_miles; }
    // Metres in the unit shown, and a pace in seconds per kilometre as seconds per unit shown.
    double shownDistance(double metres) const;
    double shownPace(double secondsPerKm) const;
    // The headers again, in the lookup's language now.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The date may be edited: dateEdited says so, and the library keeps it.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void dateEdited(qint64 id, const QDateTime &date);

private:
    QString text(const char *id) const;
    QVariant display(const library::Run &r, int column) const;

    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    std::vector<library::Run> m_runs;
    bool m_miles = false;
};
