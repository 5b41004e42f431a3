#pragma once

#include "i18n/lookup.h"
#include "report/reportband.h"

#include <QPageLayout>
#include <memory>
#include <vector>

class QPagedPaintDevice;

// A one-page report on A4 portrait with 12.7 mm margins: bands of controls placed in millimetres,
// drawn onto any paged device (the preview's printer, a real printer, a PDF writer) by one
// routine, so what the preview shows is what is printed and saved.
class ReportDocument
{
public:
    static constexpr double kMarginMillimetres = 12.7;

    ReportDocument() = default;
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    ReportBand *addBand(QString name, ReportBand::Type type, double heightMillimetres);

    // A4 portrait, 12.7 mm on every side.
    static QPageLayout pageLayout();
    // "Stridemark report": the document's title in a PDF and its name in a print queue.
    static QString documentName();

    // Draws the page with the device's page layout as it stands (the preview's page setup).
    // Throws UserError when the device cannot be painted on.
    void paint(QPagedPaintDevice &device);
    // Writes the report to a PDF file at `path` through fileio::writeFile. Throws UserError when
    // it cannot be written, its texts in the language of `lookup`.
    void savePdf(const QString &path, const i18n::StringLookup &lookup = {});

    // Where a band lies, in millimetres from the top left corner of the printable area, for a
    // printable area of the given height: title and detail from the top, the page footer at the
    // bottom.
    QRectF bandRect(const ReportBand &band, double areaWidth, double areaHeight) const;

private:
    void paintOn(QPainter &painter, QPagedPaintDevice &device);

    std::vector<std::unique_ptr<ReportBand>> m_bands;
};
