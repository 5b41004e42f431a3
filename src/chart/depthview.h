#pragma once

#include <qcustomplot.h>

class ChartModel;
class ChartGraph;

// The chart drawn with depth: silver left wall and floor, and every shown series as a ribbon of
// its own, one behind the other, the first series of the chart's list in front. The flat chart
// is the graphs' own drawing; this layerable draws only while the model's 3-D flag is on.
class DepthView final : public QCPLayerable
{
    Q_OBJECT

public:
    DepthView(QCustomPlot *plot, const ChartModel &model, QList<ChartGraph *> graphsInOrder);

    // The depth of the whole box in pixels for a chart of the given size.
    static int depthFor(const QSize &chartSize);

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    void drawWalls(QCPPainter *painter, const QRect &front, int depth) const;
    void drawRibbon(QCPPainter *painter, const ChartGraph &graph, double offset,
                    double thickness) const;

    const ChartModel &m_model;
    QList<ChartGraph *> m_graphs;
};
