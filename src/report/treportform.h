#pragma once

// The printed report: a window that is never shown and holds the report design, QuickRep1, with
// its three bands and their controls. Creating it fills the report from the main window's state
// at that moment (FormCreate); after that it depends on nothing outside it, so what changes in
// the main window while the preview is open does not reach the report.

#include "chart/seriesid.h"
#include "split/regionalsettings.h"

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class ChartSeries;
class ChartWidget;
class ReportBand;
class ReportChart;
class ReportDocument;
class ReportLabel;
class ReportRichText;
class ReportSysData;

// The report chart's three series by what they hold: copies of the main chart's current run.
namespace reportseries {
constexpr SeriesId Split = SeriesId::Series1; // of mainseries::CurrentSplit
constexpr SeriesId Total = SeriesId::Series2; // of mainseries::CurrentTotal
constexpr SeriesId Average = SeriesId::Series3; // of mainseries::Average
} // namespace reportseries

// What the report reads from the main window, all of it read only and only while it is filled.
struct ReportSource
{
    QString comment; // ReportComment
    const ChartWidget *chart = nullptr; // Chart1
    QStringList tableLines; // the lines of RichEdit1
    QFont tableFont;
    double tabStopMillimetres = 12.7;
    std::array<QString, 4> statusTexts; // the panels of StatusBar1
    RegionalSettings regionalSettings;
    QString footerText;
    QString planText; // PlanPanel, when it is shown
};

class TReportForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TReportForm)

public:
    explicit TReportForm(const ReportSource &source, QWidget *parent = nullptr);
    ~TReportForm() override;

    // The footer line under the page: the program's name and version, and its home page as the
    // about box shows it.
    static QString footerText(const QString &homePageCaption);

    // Fills the report from the source, in the design's order; the guarded steps end silently.
    void FormCreate(const ReportSource &source);
    // The window is never shown, so this never runs; kept as the design has it.
    void FormActivate();

    // The design, by its names.
    ReportDocument *QuickRep1 = nullptr;
    ReportBand *QRBand1 = nullptr;
    ReportBand *QRBand2 = nullptr;
    ReportBand *QRBand3 = nullptr;
    ReportLabel *QRLabel3 = nullptr;
    ReportChart *QRChart1 = nullptr;
    ChartWidget *QRDBChart1 = nullptr;
    ChartSeries *Series1 = nullptr;
    ChartSeries *Series2 = nullptr;
    ChartSeries *Series3 = nullptr;
    ReportRichText *QRRichText1 = nullptr;
    ReportLabel *QRLabel5 = nullptr;
    ReportLabel *QRLabel6 = nullptr;
    ReportLabel *QRLabel7 = nullptr;
    ReportLabel *QRLabel8 = nullptr;
    // Below the summary: where the run stands against its race plan (empty without one).
    ReportLabel *QRLabel9 = nullptr;
    ReportSysData *QRSysData1 = nullptr;
    ReportLabel *QRLabel4 = nullptr;

private:
    void createDesign();

    std::unique_ptr<ReportDocument> m_report;
};
