#pragma once

#include "i18n/lookup.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class PagedDocument;

// The preview of a printed document (the report, the pace band): the standard print preview
// (zoom, pages, page setup, print) with a "Save as PDF" button after the print button. The pages
// are produced afresh for the preview and for every print (the report's footer shows the time
// of that moment).
class ReportPreview final
{
public:
    // The file dialog a PDF is saved through: Qt name filters, the suffix added to a name typed
    // without one, and the name offered at the start.
    struct FileRequest
    {
        QStringList filters;
        QString defaultSuffix;
        QString fileName;
    };

    // What the preview needs of the program around it to save a PDF: a save dialog (the chosen
    // name, nullopt when cancelled) and the program's way of running a command, which shows an
    // error the command throws in the program's error box, and the texts of its language.
    struct Services
    {
        std::function<std::optional<QString>(QWidget *parent, const FileRequest &request)>
                askSaveFileName;
        std::function<void(QWidget *parent, const std::function<void()> &command)> runCommand;
        i18n::StringLookup lookup = {};
    };

    // The printer is the system's default one set to the document's page, or a PDF printer when
    // the system has none, so the preview works either way.
    ReportPreview(PagedDocument &document, Services services, QWidget *parent = nullptr);
    ~ReportPreview();
    ReportPreview(const ReportPreview &) = delete;
    ReportPreview &operator=(const ReportPreview &) = delete;

    // The dialog to run (object name "ReportPreview"). It is not modal: the main window stays
    // usable while the preview is open, and what changes there does not reach this document.
    QPrintPreviewDialog &dialog() { return *m_dialog; }
    // "Save as PDF" (object name "SaveAsPdf"): runs savePdfAs through the services' runCommand.
    QAction *saveAsPdfAction() const { return m_saveAsPdf; }

    // The save dialog "Save as PDF" asks: PDF files, suffix "pdf", "<title> <date>.pdf" with
    // today's date in ISO form ("Stridemark report 2024-05-01.pdf").
    static FileRequest pdfRequest(const QString &documentTitle);
    // Asks for a file name and writes the document there as a PDF; nothing when cancelled.
    // Throws UserError when the file cannot be written.
    void savePdfAs();

private:
    PagedDocument &m_document;
    Services m_services;
    // Declared before the dialog: the dialog refers to the printer until it is gone.
    QPrinter m_printer;
    std::unique_ptr<QPrintPreviewDialog> m_dialog;
    QAction *m_saveAsPdf = nullptr;
};
