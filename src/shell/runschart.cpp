#include "shell/runschart.h"

#include "i18n/stringids.h"
#include "split/formats.h"
#include <QColor>
#include <QPen>

#include <algorithm>

namespace {

// The texts of the chart, by string id.
constexpr const char *kDateTitle = ids::IDS_646;
constexpr const char *kPaceTitle = ids::IDS_686;
constexpr const char *kRunsName = ids::IDS_687;
constexpr const char *kBestsName = ids::IDS_688;

QSharedPointer<QCPGraphDataContainer> dataOf(const std::vector<RunsChart::Point> &points)
{
    QVector<QCPGraphData> data;
    data.reserve(qsizetype(points.size()));
    for (const RunsChart::Point &p : points)
        if (p.date.isValid() && p.secondsPerUnit > 0)
            data.append({QCPAxisTickerDateTime::dateTimeToKey(p.date), p.secondsPerUnit});
    auto container = QSharedPointer<QCPGraphDataContainer>::create();
    container->set(data, false);
    return container;
}

// Dates labelled as finely as the ticks fall: runs of one week are told apart by their days and
// runs of one day by their hours, where months alone would label every tick alike.
class RunDateTicker final : public QCPAxisTickerDateTime
{
protected:
    double getTickStep(const QCPRange &range) override
    {
        const double step = QCPAxisTickerDateTime::getTickStep(range);
        constexpr double kDay = formats::kSecondsPerDay;
        if (step < kDay)
            setDateTimeFormat(QStringLiteral("MM-dd HH:mm"));
        else if (step < 28 * kDay)
            setDateTimeFormat(QStringLiteral("yyyy-MM-dd"));
        else
            setDateTimeFormat(QStringLiteral("yyyy-MM"));
        return step;
    }
};

} // namespace

RunsChart::RunsChart(i18n::StringLookup lookup, QWidget *parent)
    : QCustomPlot(parent), m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("RunsChart"));
    xAxis->setTicker(QSharedPointer<RunDateTicker>::create());
    auto paces = QSharedPointer<QCPAxisTickerTime>::create();
    paces->setTimeFormat(QStringLiteral("%m:%s"));
    yAxis->setTicker(paces);
    // A faster pace is fewer seconds: up is faster.
    yAxis->setRangeReversed(true);

    m_runs = addGraph();
    m_runs->setLineStyle(QCPGraph::lsNone);
    m_runs->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(0, 0, 255), 5));
    m_bests = addGraph();
    m_bests->setLineStyle(QCPGraph::lsNone);
    m_bests->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssStar, QPen(QColor(200, 0, 0), 2), Qt::NoBrush, 11));
    legend->setVisible(true);
    // A run marked under the key still shows through it.
    legend->setBrush(QColor(255, 255, 255, 170));
    legend->setBorderPen(QPen(QColor(0, 0, 0, 90)));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
    retranslate();
}

QString RunsChart::text(const char *id) const
{
    return m_lookup(QString::fromLatin1(id));
}

void RunsChart::retranslate()
{
    xAxis->setLabel(text(kDateTitle));
    yAxis->setLabel(text(kPaceTitle).arg(m_unitName));
    m_runs->setName(text(kRunsName));
    m_bests->setName(text(kBestsName));
    replot(QCustomPlot::rpQueuedReplot);
}

void RunsChart::show(const std::vector<Point> &runs, const std::vector<Point> &bests,
                     const QString &unitName)
{
    m_unitName = unitName;
    yAxis->setLabel(text(kPaceTitle).arg(m_unitName));
    m_runs->setData(dataOf(runs));
    m_bests->setData(dataOf(bests));
    bool found = false;
    const QCPRange keys = m_runs->getKeyRange(found);
    if (found) {
        // Room either side, so the first and last runs' marks are not cut by the frame: a day at
        // least, so a single run is not drawn on it.
        const double room = std::max(86400.0, keys.size() * 0.03);
        xAxis->setRange(keys.lower - room, keys.upper + room);
        const QCPRange values = m_runs->getValueRange(found);
        const double margin = std::max(5.0, values.size() * 0.08);
        yAxis->setRange(values.lower - margin, values.upper + margin);
    }
    replot(QCustomPlot::rpQueuedReplot);
}
