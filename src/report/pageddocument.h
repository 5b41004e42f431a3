#pragma once

#include "i18n/lookup.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// A printed document drawn onto any paged device (the preview's printer, a real printer, a PDF
// writer) by one routine, so what the preview shows is what is printed and saved.
class PagedDocument
{
public:
    PagedDocument() = default;
    virtual ~PagedDocument() = default;
    PagedDocument(const PagedDocument &) = delete;
    PagedDocument &operator=(const PagedDocument &) = delete;

    // The page the document is laid out for: the preview's printer and the PDF file take it.
    virtual QPageLayout documentLayout() const = 0;
    // The document's title in a PDF and its name in a print queue.
    virtual QString documentTitle() const = 0;

    // Draws the pages with the device's page layout as it stands (the preview's page setup).
    // Throws UserError when the device cannot be painted on.
    void paint(QPagedPaintDevice &device);
    // Writes the document to a PDF file at `path`, in documentLayout(), through
    // fileio::writeFile. Throws UserError when it cannot be written, its texts in the language
    // of `lookup`.
    void savePdf(const QString &path, const i18n::StringLookup &lookup = {});

protected:
    // The drawing itself, on a painter begun on `device`; pages after the first begin with
    // device.newPage().
    virtual void paintOn(QPainter &painter, QPagedPaintDevice &device) = 0;
};
