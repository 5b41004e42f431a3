#pragma once

#include "i18n/lookup.h"

#include <QDateTime>
#include <qcustomplot.h>
#include <vector>

// The runs window's progress chart: each run's average pace over its date, the runs that hold a
// best marked, on a date axis. Faster paces stand higher.
class RunsChart final : public QCustomPlot
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunsChart)

public:
    struct Point
    {
        QDateTime date;
        double secondsPerUnit = 0;
    };

    explicit RunsChart(i18n::StringLookup lookup, QWidget *parent = nullptr);

    // The runs shown and those among them holding a best; paces per `unitName` ("km", "mi").
    void show(const std::vector<Point> &runs, const std::vector<Point> &bests,
              const QString &unitName);
    // The axis titles and the legend again, in the lookup's language now.
    void retranslate();

    QCPGraph *runsGraph() const { return m_runs; }
    QCPGraph *bestsGraph() const { return m_bests; }

    QSize sizeHint() const override { return {420, 260}; }

private:
    QString text(const char *id) const;

    i18n::StringLookup m_lookup;
    QString m_unitName;
    QCPGraph *m_runs = nullptr;
    QCPGraph *m_bests = nullptr;
};
