/*
 * Stacks bands on one page and draws their controls. The order of the addBand calls matters:
 * bandRect adds up heights in it, and paintOn draws in it, so a later band paints over an earlier
 * one where they overlap. Positions stay in millimetres until ReportCanvas converts them to device
 * pixels.
 */
#include "report/reportdocument.h"

#include "buildinfo.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

constexpr double kMillimetresPerInch = 25.4;

} // namespace

ReportBand *ReportDocument::addBand(QString name, ReportBand::Type type, double heightMillimetres)
{
    // Each band is allocated on its own, so the returned pointer stays valid when the vector
    // grows; the document keeps ownership.
    m_bands.push_back(std::make_unique<ReportBand>(std::move(name), type, heightMillimetres));
    return m_bands.back().get();
}

QPageLayout ReportDocument::pageLayout()
{
    const double m = kMarginMillimetres;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

QString ReportDocument::documentName()
{
    return buildinfo::name() + QStringLiteral(" report");
}

QRectF ReportDocument::bandRect(const ReportBand &band, double areaWidth, double areaHeight) const
{
    if (band.type == ReportBand::Type::PageFooter)
        return QRectF(0, areaHeight - band.height, areaWidth, band.height);
    // With a title of 30 and then a detail of 100, the detail starts at 30; footers add nothing.
    double y = 0;
    for (const auto &b : m_bands) {
        if (b.get() == &band)
            break;
        if (b->type != ReportBand::Type::PageFooter)
            y += b->height;
    }
    return QRectF(0, y, areaWidth, band.height);
}

void ReportDocument::paintOn(QPainter &painter, QPagedPaintDevice &device)
{
    // 600 dots per inch give about 23.6 pixels per millimetre.
    const double perMmX = device.logicalDpiX() / kMillimetresPerInch;
    const double perMmY = device.logicalDpiY() / kMillimetresPerInch;
    // The painter's origin is the corner of the printable area; the layout says how big it is.
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    for (const auto &band : m_bands) {
        const ReportCanvas canvas {painter, perMmX, perMmY,
                                   bandRect(*band, area.width(), area.height())};
        // Paired with restore, so no clip, pen or font set for one band carries over to the next.
        painter.save();
        painter.setClipRect(canvas.toDevice(0, 0, canvas.band.width(), canvas.band.height()));
        for (const auto &control : band->controls)
            control->draw(canvas);
        painter.restore();
    }
}
