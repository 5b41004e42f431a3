#pragma once

#include "i18n/lookup.h"
#include "report/reportpreview.h"
#include "report/treportform.h"

#include <QObject>
#include <QString>
#include <array>

class ChartWidget;
class ElidedLabel;
class Platform;
class QAction;
class QLabel;
class QWidget;
class RunSession;
class TableBox;

// Files -> Print: the one-page report with its comment, through the print preview, and the table
// as text. (The chart alone prints from the chart's commands.)
class PrintCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintCommands)

public:
    struct Widgets
    {
        QWidget *window;
        ChartWidget *Chart1;
        TableBox *RichEdit1;
        std::array<QLabel *, 4> summary;
        ElidedLabel *PlanPanel;
        // Where the shared action PrintMemo lives.
        QObject *ActionList1;
    };

    PrintCommands(Platform &platform, RunSession &session, const Widgets &widgets, QObject *parent);

    QAction *Udskrivrapport1 = nullptr;
    QAction *PrintMemo = nullptr;
    QAction *Printvalues1 = nullptr;

    // The comment line of the last printed report; empty until the first.
    QString ReportComment;
    // What a report made now would be filled from: the comment, the chart, the table with its
    // font and tab stops, and the status bar texts.
    ReportSource reportSource() const;

    void Udskrivrapport1Click();
    void PrintMemoExecute();

private:
    Platform &m_platform;
    RunSession &m_session;
    Widgets m_w;
};

namespace printcommands {

// What a preview needs to save its pages as a PDF: the save dialog and the error box.
ReportPreview::Services previewServices(Platform &platform, i18n::StringLookup lookup);

} // namespace printcommands
