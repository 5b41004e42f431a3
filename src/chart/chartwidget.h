#pragma once

#include "chart/chartmodel.h"
#include "i18n/lookup.h"
#include "split/regionalsettings.h"

#include <QVariantAnimation>
#include <array>
#include <qcustomplot.h>

class ChartGraph;
class ChartTicker;
class DepthView;
class QPrinter;

// The main chart "Chart1": draws a ChartModel with QCustomPlot. The model is authoritative for
// points, flags and axis ranges; after changing it, call refresh(). Screen, bitmap, printer and
// report all draw through render(), the screen by QCustomPlot's own buffered drawing of the same
// layerables.
class ChartWidget final : public QCustomPlot
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartWidget)

public:
    explicit ChartWidget(const RegionalSettings &rs, QWidget *parent = nullptr);
    // A chart over a model of its own making, e.g. one that holds fewer series.
    ChartWidget(const RegionalSettings &rs, ChartModel model, QWidget *parent = nullptr);
    ~ChartWidget() override;

    ChartModel &model() { return m_model; }
    const ChartModel &model() const { return m_model; }
    void setRegionalSettings(const RegionalSettings &rs);

    // Takes over everything the model says (points, titles, flags, 3-D, axis scaling) and redraws.
    void refresh();
    // Redraws once the loop is idle, or with the first paint while the chart has never been
    // painted.
    void requestReplot();

    // Zoom by a percentage (110 in, 90 out), animated over about 200 ms; the model holds the end
    // ranges at once.
    void zoomByPercent(double percent);
    // Back to the view before the first zoom step; not animated.
    void undoZoom();
    bool isZoomAnimating() const;
    // Jumps to the end of a running zoom animation.
    void finishZoomAnimation();

    // The range an axis shows at this moment (mid-animation: the frame on screen).
    AxisRange shownRange(AxisId axis) const;
    // Null for a series the model's list does not hold.
    ChartGraph *graph(SeriesId id) const { return m_graphs[std::size_t(int(id) - 1)]; }
    QCPAxis *qcpAxis(AxisId axis) const;

    // Draws the chart as it is now into `target` of any painter; the layout is made for the
    // target's size in the device's own resolution, so fonts and markers keep their physical size.
    void render(QPainter &painter, const QRect &target);
    // Writes the chart at its on-screen pixel size as a Windows bitmap to exactly `path`.
    // Throws UserError when the file cannot be written (fileio::writeFile, its texts in the
    // language of `lookup`); a file already there is then kept whole.
    void saveBitmap(const QString &path, const i18n::StringLookup &lookup = {});
    // Prints the chart as one page with 15 % margins on every side, job title "Chart1".
    // Throws UserError when the printer cannot be used.
    void print(QPrinter &printer);
    // Where print() draws on a page of the given size: 15 % of its width off the left and the
    // right, 15 % of its height off the top and the bottom, each rounded to whole pixels.
    static QRect printArea(const QSize &page);

    QSize sizeHint() const override { return {415, 326}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void updateLayout() override;

private:
    void syncSeries();
    // Hands the series' points to its graph: those added since the last upload where nothing
    // else changed, else all of them.
    void upload(ChartGraph &graph, const ChartSeries &s, std::size_t slot);
    void syncAxes();
    void applyRanges(const ZoomState::Ranges &ranges);
    void layoutFor(const QSize &size);
    void updateScatterSkips(int plotWidth);

    ChartModel m_model;
    RegionalSettings m_rs;
    std::array<ChartGraph *, kSeriesCount> m_graphs {};
    std::array<std::uint64_t, kSeriesCount> m_uploaded {};
    std::array<int, kSeriesCount> m_uploadedCount {};
    std::array<ChartTicker *, kAxisCount> m_tickers {};
    DepthView *m_depth = nullptr;
    QVariantAnimation m_zoomAnimation;
    ZoomState::Ranges m_zoomFrom {};
    ZoomState::Ranges m_zoomTo {};
    // Resized while hidden and not drawn since: the buffers are drawn before the next paint.
    bool m_replotBeforePaint = false;
    bool m_laidOut = false;
    bool m_painted = false;
};
