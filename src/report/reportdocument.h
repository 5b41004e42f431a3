#pragma once

#include "report/pageddocument.h"
#include "report/reportband.h"

#include <QPageLayout>
#include <memory>
#include <vector>

class QPagedPaintDevice;

// A one-page report on A4 portrait with 12.7 mm margins: bands of controls placed in
// millimetres. paint() and savePdf() draw it (PagedDocument).
class ReportDocument final : public PagedDocument
{
public:
    static constexpr double kMarginMillimetres = 12.7;

    ReportDocument() = default;

    ReportBand *addBand(QString name, ReportBand::Type type, double heightMillimetres);

    // A4 portrait, 12.7 mm on every side.
    static QPageLayout pageLayout();
    // "Stridemark report": the document's title in a PDF and its name in a print queue.
    static QString documentName();
    QPageLayout documentLayout() const override { return pageLayout(); }
    QString documentTitle() const override { return documentName(); }

    // Where a band lies, in millimetres from the top left corner of the printable area, for a
    // printable area of the given height: title and detail from the top, the page footer at the
    // bottom.
    QRectF bandRect(const ReportBand &band, double areaWidth, double areaHeight) const;

protected:
    void paintOn(QPainter &painter, QPagedPaintDevice &device) override;

private:
    std::vector<std::unique_ptr<ReportBand>> m_bands;
};
