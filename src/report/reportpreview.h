#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

class QAction;
class ReportDocument;

// The report's preview: the standard print preview (zoom, pages, page setup, print) of one
// report, with a "Save as PDF" button after the print button. The page is produced afresh for
// the preview and for every print, with the time of that moment in its footer.
class ReportPreview final
{
public:
    // The printer is the system's default one set to the report's page, or a PDF printer when
    // the system has none, so the preview works either way.
    explicit ReportPreview(ReportDocument &report, QWidget *parent = nullptr);
    ~ReportPreview();
    ReportPreview(const ReportPreview &) = delete;
    ReportPreview &operator=(const ReportPreview &) = delete;

    // The dialog to run (object name "ReportPreview"). It is not modal: the main window stays
    // usable while the preview is open, and what changes there does not reach this report.
    QPrintPreviewDialog &dialog() { return *m_dialog; }
    // "Save as PDF" (object name "SaveAsPdf"): connect it to asking for a file name and
    // ReportDocument::savePdf.
    QAction *saveAsPdfAction() const { return m_saveAsPdf; }

private:
    // Declared first: the dialog refers to the printer until it is gone.
    QPrinter m_printer;
    std::unique_ptr<QPrintPreviewDialog> m_dialog;
    QAction *m_saveAsPdf = nullptr;
};
