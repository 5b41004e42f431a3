#pragma once

#include <QImage>
#include <qcustomplot.h>

#include <vector>

class ChartSeries;

// The plot of one model series. It carries the series' component name, so the translations find
// it, and its title and value format as the properties "Title" and "ValueFormat". The legend shows
// the series colour even where the points are drawn in a colour of their own (the average line).
class ChartGraph final : public QCPGraph
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(QString ValueFormat READ valueFormat WRITE setValueFormat)

public:
    ChartGraph(QCPAxis *keyAxis, QCPAxis *valueAxis, ChartSeries &series);

    ChartSeries &series() const { return m_series; }
    QString title() const;
    // Renames the model series too, so the report and the legend agree.
    void setTitle(const QString &title);
    QString valueFormat() const;
    void setValueFormat(const QString &format);

    void setLegendColor(const QColor &color) { m_legendColor = color; }
    QColor legendColor() const { return m_legendColor; }

    // The points of the series, all of them afresh, or only those from `from` on when the graph
    // holds the ones before already (points added after all others keep the keys sorted, so
    // they go on the end).
    void takePoints(const ChartSeries &series);
    void takePointsFrom(const ChartSeries &series, int from);

protected:
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;
    // A line that runs up and down its pixel columns many times over (a long run on any chart)
    // is drawn as what those columns show: for each, the span from the highest to the lowest
    // place the line reaches there; other lines as QCustomPlot draws them.
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
    // With more points in view than pixel columns, each column's first, lowest, highest and
    // last point, found through a summary of the values kept block by block, so a long run
    // costs the columns and not its points; sparser lines as QCustomPlot samples them.
    void getOptimizedLineData(QVector<QCPGraphData> *lineData,
                              const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override;
    // Many markers are stamped: the marker drawn once into an image, copied to every place (to
    // the nearest pixel), instead of each one's outline worked out and filled afresh. Few
    // markers, and markers on paper or in a PDF, are drawn as QCustomPlot draws them.
    void drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                         const QCPScatterStyle &style) const override;
    // Thinned markers (a scatter skip) are every (skip + 1)-th point, as QCustomPlot draws them
    // without sampling, reached in steps rather than point by point.
    void getOptimizedScatterData(QVector<QCPGraphData> *scatterData,
                                 QCPGraphDataContainer::const_iterator begin,
                                 QCPGraphDataContainer::const_iterator end) const override;

private:
    // The lowest and highest value of kBlock points in a row, and where they are.
    struct Block
    {
        double low;
        double high;
        int lowAt;
        int highAt;
    };
    static constexpr int kBlock = 16;
    static constexpr int kStampedMarkers = 32;
    // A line that would stroke more pixels than this for each column it crosses is drawn by
    // its columns' spans.
    static constexpr double kCrowdedPixelsPerColumn = 8;
    static bool crowded(const QVector<QPointF> &lines, double columns);
    // Brings the summary up to the points held; from scratch when they are not what it was
    // made of.
    void summarize() const;
    // The lowest and highest finite value among points [from, to), by index: false when none is.
    bool lowAndHigh(int from, int to, int &lowAt, int &highAt) const;

    ChartSeries &m_series;
    QColor m_legendColor;
    mutable std::vector<Block> m_blocks;
    // The marker as last stamped, and what it was drawn from.
    mutable QImage m_stamp;
    mutable QString m_stampKey;
    mutable int m_summarized = 0;
    mutable const QCPGraphData *m_summaryOf = nullptr;
};
