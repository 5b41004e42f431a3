/*
 * Builds the report's bands and controls, then fills them once from the ReportSource handed to the
 * constructor. createDesign has to run before FormCreate, which writes through the member pointers
 * createDesign sets. The curves live in a hidden chart owned by the form; FormCreate copies
 * settings and points from the main chart into its model, and QRChart1 refers to that hidden
 * chart. Most of the copying runs in guarded steps that fail on their own, while the texts and
 * series colours at the end are copied without a guard.
 */
#include "report/treportform.h"

#include "buildinfo.h"
#include "chart/chartwidget.h"
#include "report/reportband.h"
#include "report/reportchart.h"
#include "report/reportdocument.h"
#include "report/reportlabel.h"
#include "report/reportrichtext.h"
#include "report/reportsysdata.h"

namespace {

QFont comicFont(int pointSize)
{
    return QFont(QStringLiteral("Comic Sans MS"), pointSize);
}

QFont reportFont()
{
    return QFont(QStringLiteral("Arial"), 10);
}

// The inner chart as designed: three line series on the right axis, without marks or point
// markers, the values read as times; flat, title hidden, no grid lines.
ChartModel reportChartDesign()
{
    ChartModel model({reportseries::Split, reportseries::Total, reportseries::Average});
    struct Design
    {
        SeriesId id;
        const char *title;
        ChartColor color;
        ChartSeries::Line line;
    };
    const Design designs[] = {
            {reportseries::Split, "Split", chartcolors::Red, ChartSeries::Line::Solid},
            {reportseries::Total, "Total", chartcolors::Green, ChartSeries::Line::Solid},
            {reportseries::Average, "Average", chartcolors::Maroon, ChartSeries::Line::Dotted},
    };
    for (const Design &d : designs) {
        ChartSeries &s = model.series(d.id);
        s.title = QString::fromLatin1(d.title);
        // Title, colour, active and yDateTime are starting values that FormCreate replaces with
        // the main chart's. Where a guarded step fails before its assignment, the value given here
        // is what gets printed.
        s.color = d.color;
        s.verticalAxis = AxisId::Right;
        s.marker = ChartSeries::Marker::None;
        s.pointerVisible = false;
        s.line = d.line;
        s.active = true;
        s.yDateTime = true;
    }
    model.title = QStringLiteral("TQRChart");
    model.titleVisible = false;
    model.view3D = false;
    return model;
}

// A guarded step: whatever fails in it ends the step, silently; the steps before keep their
// effect and the next one runs.
template<typename Step> void guarded(Step &&step)
{
    try {
        step();
    } catch (...) { }
}

// A chart's series by their place in its list of series.
ChartSeries &seriesAt(ChartModel &model, std::size_t place)
{
    // The place is first turned into a series id, so the result follows the order of the list and
    // not the numbering of the ids.
    return model.series(model.seriesOrder().at(place));
}

const ChartSeries &seriesAt(const ChartModel &model, std::size_t place)
{
    return model.series(model.seriesOrder().at(place));
}

// Appends without clearing, so the target must be emptied first if it is to hold the copy alone.
// Every point gets an empty label and the given colour, whatever it had in the source.
void copyPoints(const ChartSeries &from, ChartSeries &to, ChartColor color)
{
    to.reserve(to.count() + from.count());
    for (int i = 0; i < from.count(); ++i)
        to.addPoint(from.point(i).x, from.point(i).y, QString(), color);
}

} // namespace

TReportForm::TReportForm(const ReportSource &source, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportForm"));
    createDesign();
    FormCreate(source);
}

// Defined here, where ReportDocument is a complete type, as the unique_ptr needs that to delete
// it. m_report goes before the QWidget base deletes the child chart, so the chart outlives the
// report that refers to it.
TReportForm::~TReportForm() = default;

QString TReportForm::footerText(const QString &homePageCaption)
{
    // A middle dot with two blanks on either side parts the version from the home page.
    return buildinfo::nameAndVersion() + QStringLiteral("  \u00b7  ") + homePageCaption;
}

void TReportForm::createDesign()
{
    m_report = std::make_unique<ReportDocument>();
    // m_report owns the document; QuickRep1 is a plain pointer to it and must not be deleted.
    QuickRep1 = m_report.get();

    QRBand1 = QuickRep1->addBand(QStringLiteral("QRBand1"), ReportBand::Type::Title, 35.2);
    QRLabel3 = QRBand1->add<ReportLabel>(QStringLiteral("QRLabel3"));
    // Left and width are not set: a centred, auto-sized label works out both from its text and the
    // band.
    QRLabel3->top = 20.1;
    QRLabel3->height = 7.1;
    QRLabel3->centred = true;
    QRLabel3->font = comicFont(14);
    QRLabel3->caption = QStringLiteral("QRLabel3");

    // The controls below have to fit into these 222.0 mm: the chart ends at 6.1 + 119.3 = 125.4,
    // the text box at 133.6 + 68.0 = 201.6 and the last line at 215.4 + 6.0 = 221.4.
    QRBand2 = QuickRep1->addBand(QStringLiteral("QRBand2"), ReportBand::Type::Detail, 222.0);
    QRDBChart1 = new ChartWidget(RegionalSettings(), reportChartDesign(), this);
    QRDBChart1->setObjectName(QStringLiteral("QRDBChart1"));
    QRDBChart1->yAxis2->grid()->setVisible(false);
    QRDBChart1->hide();
    // These point into the chart's own model, so they hold only as long as that model keeps its
    // series where they are.
    Series1 = &QRDBChart1->model().series(reportseries::Split);
    Series2 = &QRDBChart1->model().series(reportseries::Total);
    Series3 = &QRDBChart1->model().series(reportseries::Average);
    QRChart1 = QRBand2->add<ReportChart>(QStringLiteral("QRChart1"), *QRDBChart1);
    QRChart1->left = 6.4;
    QRChart1->top = 6.1;
    QRChart1->width = 169.6;
    QRChart1->height = 119.3;

    QRRichText1 = QRBand2->add<ReportRichText>(QStringLiteral("QRRichText1"));
    // 8.5 + 167.5 = 176.0, the same right edge as the chart's 6.4 + 169.6.
    QRRichText1->left = 8.5;
    QRRichText1->top = 133.6;
    QRRichText1->width = 167.5;
    QRRichText1->height = 68.0;
    QRRichText1->font = reportFont();

    const double statusLefts[4] = {6.4, 57.2, 108.0, 152.4};
    // Addresses of the member pointers, so that the loop can set them: i = 2 makes "QRLabel7" at
    // 108.0 and stores it in QRLabel7.
    ReportLabel **statusLabels[4] = {&QRLabel5, &QRLabel6, &QRLabel7, &QRLabel8};
    for (int i = 0; i < 4; ++i) {
        ReportLabel *label = QRBand2->add<ReportLabel>(QStringLiteral("QRLabel%1").arg(5 + i));
        label->left = statusLefts[i];
        label->top = 208.5;
        label->height = 7.1;
        label->font = comicFont(11);
        label->caption = QStringLiteral(".....");
        *statusLabels[i] = label;
    }
    // One more line of the summary, in the room the detail band has left below it.
    QRLabel9 = QRBand2->add<ReportLabel>(QStringLiteral("QRLabel9"));
    QRLabel9->left = 6.4;
    QRLabel9->top = 215.4;
    QRLabel9->height = 6.0;
    QRLabel9->font = comicFont(11);

    QRBand3 = QuickRep1->addBand(QStringLiteral("QRBand3"), ReportBand::Type::PageFooter, 10.6);
    QRSysData1 = QRBand3->add<ReportSysData>(QStringLiteral("QRSysData1"));
    QRSysData1->top = 2.4;
    QRSysData1->height = 4.5;
    QRSysData1->font = reportFont();
    QRLabel4 = QRBand3->add<ReportLabel>(QStringLiteral("QRLabel4"));
    QRLabel4->top = 3.2;
    QRLabel4->height = 4.5;
    QRLabel4->centred = true;
    QRLabel4->font = reportFont();
}

void TReportForm::FormCreate(const ReportSource &source)
{
    // The main window always has its chart; the guards are for what the chart may lack.
    const ChartWidget *main = source.chart;
    // The caller must supply the chart. The guards catch exceptions, and reading through a null
    // pointer is not one; the assertion itself is checked in debug builds only.
    Q_ASSERT(main);
    ChartModel &report = QRDBChart1->model();

    // Settings of the report itself, not among the design's steps: the footer line and the
    // regional formats the chart labels and the date are written in.
    QRLabel4->caption = source.footerText;
    QRSysData1->regionalSettings = source.regionalSettings;
    QRDBChart1->setRegionalSettings(source.regionalSettings);

    QRLabel3->caption = source.comment;
    // copyPoints appends, so points left from an earlier filling would otherwise stay in front of
    // the new ones.
    guarded([&] {
        for (SeriesId id : report.seriesOrder())
            report.series(id).clear();
    });
    guarded([&] {
        // The three share one step: if the second lookup throws, Series1 already has its new value
        // while Series2 and Series3 keep theirs.
        Series1->active = main->model().series(mainseries::CurrentSplit).active;
        Series2->active = main->model().series(mainseries::CurrentTotal).active;
        Series3->active = main->model().series(mainseries::Average).active;
    });
    guarded([&] { report.view3D = main->model().view3D; });
    guarded([&] { QRChart1->takeOverTitle(*main); });
    guarded([&] { QRChart1->takeOverAxis(AxisId::Right, *main); });
    guarded([&] { QRChart1->takeOverAxis(AxisId::Bottom, *main); });
    guarded([&] { QRChart1->takeOverLegend(*main); });
    guarded([&] { Series1->yDateTime = main->model().series(mainseries::CurrentSplit).yDateTime; });
    guarded([&] { Series2->yDateTime = main->model().series(mainseries::CurrentTotal).yDateTime; });
    guarded([&] { Series3->yDateTime = main->model().series(mainseries::Average).yDateTime; });
    // The main series by their place in Chart1's list: the first, the second and the seventh.
    guarded([&] {
        // The colour given here goes with each point; the series' own colour is set apart from it,
        // further down.
        copyPoints(seriesAt(main->model(), 0), seriesAt(report, 0), chartcolors::Blue);
    });
    guarded([&] { copyPoints(seriesAt(main->model(), 1), seriesAt(report, 1), chartcolors::Red); });
    guarded([&] {
        // Place 6 needs at least seven series in the main chart's list; its points go to the
        // report's third series.
        copyPoints(seriesAt(main->model(), 6), seriesAt(report, 2), chartcolors::Maroon);
    });
    guarded([&] { QRRichText1->font = source.tableFont; });
    guarded([&] {
        QRRichText1->lines = source.tableLines;
        QRRichText1->tabStopMillimetres = source.tabStopMillimetres;
    });
    // From here on an exception is no longer held back: it leaves FormCreate and, as the
    // constructor calls it, ends the creation of the form.
    Series1->title = main->model().series(mainseries::CurrentSplit).title;
    Series2->title = main->model().series(mainseries::CurrentTotal).title;
    Series3->title = main->model().series(mainseries::Average).title;
    Series1->color = main->model().series(mainseries::CurrentSplit).color;
    Series2->color = main->model().series(mainseries::CurrentTotal).color;
    Series3->color = main->model().series(mainseries::Average).color;
    QRLabel5->caption = source.statusTexts[0];
    QRLabel6->caption = source.statusTexts[1];
    QRLabel7->caption = source.statusTexts[2];
    QRLabel8->caption = source.statusTexts[3];
    QRLabel9->caption = source.planText;
    // Comes last because the steps above change the model directly, through references and the
    // Series pointers.
    QRDBChart1->refresh();
}

void TReportForm::FormActivate() { }
