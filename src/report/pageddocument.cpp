#include "report/pageddocument.h"

#include "buildinfo.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Fine enough for the chart's thin lines, small enough to write quickly.
constexpr int kPdfResolution = 600;

} // namespace

void PagedDocument::paint(QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw UserError(QStringLiteral("Printing failed: the printer could not be opened"));
    paintOn(painter, device);
    if (!painter.end())
        throw UserError(QStringLiteral("Printing failed"));
}

void PagedDocument::savePdf(const QString &path, const i18n::StringLookup &lookup)
{
    // Made whole in memory (a few pages) and written by the one checked writer: a document that
    // fails half-way never replaces a PDF that was there, and nothing but a regular file is
    // written.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(buildinfo::name());
        writer.setTitle(documentTitle());
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(documentLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw UserError(fileio::cannotCreateMessage(path));
        paintOn(painter, writer);
        if (!painter.end())
            throw UserError(fileio::cannotCreateMessage(path));
    }
    fileio::writeFile(path, pdf, lookup);
}
