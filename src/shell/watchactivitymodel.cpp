/*
 * Feeds a table view from one vector of summaries whose order is settled as each row goes in, not
 * by a later sort. add() finds the place through before() and rank(); the view then asks for
 * counts, texts and flags by row number, answered straight from that vector. Cell texts are made
 * anew at each request from the regional settings, which are held by reference and so must outlive
 * the model.
 */
#include "shell/watchactivitymodel.h"

#include "i18n/stringids.h"
#include "plan/plantext.h"
#include "report/reportformats.h"
#include "shell/besttexts.h"
#include "split/formats.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

using activitysummary::Summary;

// Readable files with a start, newest first; then those without one; then the unreadable;
// within each, by name.
int rank(const Summary &s)
{
    if (!s.readable())
        return 2;
    return s.start.isValid() ? 0 : 1;
}

// False both ways when start and name are equal, which upper_bound needs of an ordering; the later
// arrival then lands behind the earlier one.
bool before(const Summary &a, const Summary &b)
{
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
        return ra < rb;
    // Starts count only within rank 0, as the other ranks promise no valid one. Equal starts fall
    // through to the name.
    if (ra == 0 && a.start != b.start)
        return a.start > b.start;
    return QFileInfo(a.path).fileName() < QFileInfo(b.path).fileName();
}

} // namespace

WatchActivityModel::WatchActivityModel(const RegionalSettings &rs, i18n::StringLookup lookup,
                                       double unitsPerKm, QObject *parent)
    : QAbstractTableModel(parent), m_rs(rs), m_lookup(std::move(lookup)), m_unitsPerKm(unitsPerKm)
{ }

void WatchActivityModel::add(const std::vector<Summary> &summaries)
{
    for (const Summary &s : summaries) {
        // The binary search relies on the rows already being in this order: with starts 10:00 and
        // 08:00 listed, 09:00 goes to row 1. It runs afresh for each summary because the insert
        // invalidates the iterator.
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), s, before);
        const int row = int(at - m_rows.begin());
        // Views must hear of the row before the vector changes and again after it, or their
        // selection and current index would point at the wrong rows.
        beginInsertRows(QModelIndex(), row, row);
        m_rows.insert(at, s);
        endInsertRows();
    }
}

int WatchActivityModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WatchActivityModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString WatchActivityModel::cellText(const Summary &s, int column) const
{
    // Answered before the readable check, so that an unreadable file still shows its name.
    if (column == FileColumn)
        return QFileInfo(s.path).fileName();
    if (!s.readable())
        return column == StartColumn ? s.error : QString();
    switch (column) {
    case StartColumn: {
        if (!s.start.isValid())
            return QString();
        // Date and time both come from the converted value: 23:30 UTC shows as 01:30 of the next
        // day at UTC+2.
        const QDateTime local = s.start.toLocalTime();
        return reportformats::shortDate(local.date(), m_rs) + QLatin1Char(' ')
                + reportformats::longTime(local.time(), m_rs);
    }
    case SportColumn:
        return activitysummary::sportName(s.sport, m_lookup);
    case DistanceColumn:
        // 5000 metres gives 5.00 at 1 unit per km and 3.11 at 0.621371.
        return formats::fixed2(s.metres / 1000 * m_unitsPerKm, m_rs);
    case DurationColumn:
        // Whole seconds, as the import rounds the run's end.
        return besttexts::duration(s.seconds, m_rs);
    default:
        return QString();
    }
}

QVariant WatchActivityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount)
        return QVariant();
    const Summary &s = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(s, index.column());
    case Qt::ToolTipRole:
        // The cell has the bare name only; the whole path tells apart files of one name in two
        // folders.
        return s.readable() ? QDir::toNativeSeparators(s.path) : s.error;
    case Qt::TextAlignmentRole:
        if (s.readable() && (index.column() == DistanceColumn || index.column() == DurationColumn))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant WatchActivityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case StartColumn:
        return m_lookup(ids::IDS_607);
    case SportColumn:
        return m_lookup(ids::IDS_608);
    case DistanceColumn:
        return m_lookup(ids::IDS_609).arg(plantext::unitName(m_unitsPerKm, m_lookup));
    case DurationColumn:
        return m_lookup(ids::IDS_610);
    case FileColumn:
        return m_lookup(ids::IDS_611);
    default:
        return QVariant();
    }
}

Qt::ItemFlags WatchActivityModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // A file that cannot be read cannot be chosen: greyed, and passed over by the keys.
    if (!m_rows[std::size_t(index.row())].readable())
        return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
