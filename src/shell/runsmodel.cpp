/*
 * Presents the library's runs as a table and formats each cell when a view asks for it. The runs
 * are held in metres, seconds and UTC; miles, local time and the language come in only on the way
 * out, so a change of unit or language needs signals but no new data. setRuns() replaces the whole
 * list, and an edited date is the one change a view can make, announced by dateEdited.
 */
#include "shell/runsmodel.h"

#include "i18n/stringids.h"
#include "shell/besttexts.h"
#include "split/formats.h"

#include <QColor>
#include <QDir>
#include <QFont>

namespace {

// The texts of the list, by string id.
constexpr const char *kDateTitle = ids::IDS_646;
constexpr const char *kNameTitle = ids::IDS_647;
constexpr const char *kDistanceTitle = ids::IDS_648;
constexpr const char *kTimeTitle = ids::IDS_649;
constexpr const char *kPaceTitle = ids::IDS_650;
constexpr const char *kSpeedTitle = ids::IDS_651;
constexpr const char *kSplitsTitle = ids::IDS_652;
constexpr const char *kUnitTitle = ids::IDS_653;
constexpr const char *kFolderTitle = ids::IDS_654;
constexpr const char *kGoneName = ids::IDS_665;
constexpr const char *kGoneTip = ids::IDS_666;
constexpr const char *kKmPerHour = ids::IDS_693;
constexpr const char *kMph = ids::IDS_694;
constexpr const char *kKm = ids::IDS_513;
constexpr const char *kMi = ids::IDS_515;

} // namespace

// The regional settings are kept by reference and must outlive the model.
RunsModel::RunsModel(const RegionalSettings &rs, i18n::StringLookup lookup, QObject *parent)
    : QAbstractTableModel(parent), m_rs(rs), m_lookup(std::move(lookup))
{ }

QString RunsModel::text(const char *id) const
{
    return m_lookup(QString::fromLatin1(id));
}

// A reset makes views drop their selection and current row; whoever calls this has to restore
// them.
void RunsModel::setRuns(std::vector<library::Run> runs)
{
    beginResetModel();
    m_runs = std::move(runs);
    endResetModel();
}

// Four units fall into two ways of showing, so going from metres to kilometres changes nothing and
// signals nothing.
void RunsModel::setDistanceUnit(units::DistanceUnit unit)
{
    const bool miles = unit == units::DistanceUnit::Miles || unit == units::DistanceUnit::Yards;
    if (miles == m_miles)
        return;
    m_miles = miles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // An empty list has no last row to name: rowCount() - 1 would be -1 and the index invalid. The
    // span from Distance to Speed takes in Time as well, which merely gets painted again.
    if (!m_runs.empty())
        emit dataChanged(index(0, Distance), index(rowCount() - 1, Speed));
}

double RunsModel::shownDistance(double metres) const
{
    return metres / 1000 / (m_miles ? units::kKmPerMile : 1);
}

double RunsModel::shownPace(double secondsPerKm) const
{
    return secondsPerKm * (m_miles ? units::kKmPerMile : 1);
}

void RunsModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Cells hold translated words too, such as the unit's name and the mark on a gone run.
    if (!m_runs.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int RunsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_runs.size());
}

int RunsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RunsModel::display(const library::Run &r, int column) const
{
    switch (column) {
    case Date:
        return r.date.isValid() ? besttexts::day(r.date, m_rs) + QLatin1Char(' ')
                        + r.date.toLocalTime().time().toString(QStringLiteral("HH:mm"))
                                : QString();
    case Name:
        return r.gone ? text(kGoneName).arg(r.name) : r.name;
    case Distance:
        return formats::fixed2(shownDistance(r.metres), m_rs);
    case Time:
        return besttexts::duration(r.seconds, m_rs);
    case Pace:
        // Without a distance there is no pace, so the cell stays empty.
        return r.metres > 0 ? besttexts::duration(shownPace(r.secondsPerKm()), m_rs) : QString();
    case Speed:
        // A speed goes the way of a distance: kilometres an hour over kilometres a mile gives
        // miles an hour.
        return formats::fixed2(r.kmPerHour() / (m_miles ? units::kKmPerMile : 1), m_rs);
    case Splits:
        return QString::number(r.splits);
    case Unit:
        return units::shortName(r.unit, m_lookup);
    case Folder:
        return r.folder;
    }
    return QVariant();
}

QVariant RunsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const library::Run &r = m_runs[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return display(r, index.column());
    case Qt::EditRole:
        // The date goes to the editor as a QDateTime, not as text, so Qt's delegate offers a date
        // and time editor and hands a QDateTime back to setData().
        return index.column() == Date ? QVariant(r.date.toLocalTime()) : display(r, index.column());
    case PathRole:
        return r.path;
    case Qt::TextAlignmentRole:
        // Relies on the order of the Column enum: Distance to Splits are the columns of numbers. A
        // column put between them is aligned right as well.
        if (index.column() >= Distance && index.column() <= Splits)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::ForegroundRole:
        // A gone file stays in the list, dimmed, until the user removes it.
        if (r.gone)
            return QColor(Qt::gray);
        return QVariant();
    case Qt::FontRole:
        if (r.gone) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return QVariant();
    case Qt::ToolTipRole:
        return r.gone ? text(kGoneTip).arg(QDir::toNativeSeparators(r.path))
                      : QDir::toNativeSeparators(r.path);
    }
    return QVariant();
}

QVariant RunsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString unit = text(m_miles ? kMi : kKm);
    switch (section) {
    case Date:
        return text(kDateTitle);
    case Name:
        return text(kNameTitle);
    case Distance:
        return text(kDistanceTitle).arg(unit);
    case Time:
        return text(kTimeTitle);
    case Pace:
        return text(kPaceTitle).arg(unit);
    case Speed:
        return text(kSpeedTitle).arg(text(m_miles ? kMph : kKmPerHour));
    case Splits:
        return text(kSplitsTitle);
    case Unit:
        return text(kUnitTitle);
    case Folder:
        return text(kFolderTitle);
    }
    return QVariant();
}

Qt::ItemFlags RunsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Date)
        f |= Qt::ItemIsEditable;
    return f;
}

// Takes the local time the editor returns and stores it as UTC. The run is changed before the
// signals go out, so that a listener reading the model finds the new date; dataChanged also lets
// the filter sort the row anew.
bool RunsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != Date)
        return false;
    const QDateTime date = value.toDateTime();
    if (!date.isValid())
        return false;
    library::Run &r = m_runs[size_t(index.row())];
    // QDateTime compares moments, not clock readings: 12:00 at UTC+2 equals a stored 10:00 UTC, so
    // closing the editor unchanged sends nothing to the library.
    if (date == r.date)
        return false;
    r.date = date.toUTC();
    r.dateEdited = true;
    emit dataChanged(index, index);
    emit dateEdited(r.id, date);
    return true;
}
