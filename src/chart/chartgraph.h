#pragma once

#include <qcustomplot.h>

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

protected:
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;
    // A line with more points than its pixel columns can show (a long run on any chart) is drawn
    // as what those columns show: for each, one stroke from its lowest to its highest point,
    // joined to the next column's first point; sparser lines as QCustomPlot draws them.
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;

private:
    ChartSeries &m_series;
    QColor m_legendColor;
};
