#include "reportpreview.h"

#include "reportdocument.h"
#include "usererror.h"

#include <QAction>
#include <QIcon>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>

ReportPreview::ReportPreview(ReportDocument &report, QWidget *parent)
    : m_printer(QPrinter::HighResolution)
{
    if (QPrinterInfo::defaultPrinter().isNull())
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setPageLayout(ReportDocument::pageLayout());
    m_printer.setCopyCount(1);
    m_printer.setDuplex(QPrinter::DuplexNone);
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setPaperSource(QPrinter::Auto);
    m_printer.setDocName(QStringLiteral("Stridemark report"));

    m_dialog = std::make_unique<QPrintPreviewDialog>(&m_printer, parent);
    m_dialog->setObjectName(QStringLiteral("ReportPreview"));
    QObject::connect(m_dialog.get(), &QPrintPreviewDialog::paintRequested, m_dialog.get(),
                     [this, &report](QPrinter *printer) {
                         // Printing is the platform's business: a failure is its message.
                         try {
                             report.paint(*printer);
                         } catch (const UserError &e) {
                             QMessageBox::warning(m_dialog.get(), m_dialog->windowTitle(),
                                                  e.text());
                         }
                     });

    m_saveAsPdf = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                              QStringLiteral("Save as PDF"), m_dialog.get());
    m_saveAsPdf->setObjectName(QStringLiteral("SaveAsPdf"));
    m_saveAsPdf->setToolTip(QStringLiteral("Save the report as a PDF file"));
    if (auto *toolBar = m_dialog->findChild<QToolBar *>()) {
        toolBar->addSeparator();
        toolBar->addAction(m_saveAsPdf);
        // Words beside the icon: the one button of the bar a runner is looking for.
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(m_saveAsPdf)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        m_dialog->addAction(m_saveAsPdf);
    }
}

ReportPreview::~ReportPreview() = default;
