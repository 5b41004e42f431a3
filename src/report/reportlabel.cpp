/*
 * Measures a text on the device it will be painted on, then places and draws it. placeIn settles
 * the width first, because the number of wrapped lines, and so the height, depends on it. draw
 * paints into that rectangle with the same text options as the measuring, so both break lines
 * alike.
 */
#include "report/reportlabel.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

QTextOption textOption(bool wordWrap, bool centred)
{
    QTextOption option(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    // A word longer than the line is broken rather than cut off.
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return option;
}

// The height the text takes when laid out `width` device pixels wide.
double textHeight(const QString &text, const QFont &font, const QPaintDevice *device,
                  const QTextOption &option, double width)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line has no height until its width is set and text is laid into it.
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

QRectF ReportLabel::placeIn(const ReportCanvas &canvas) const
{
    const QSizeF band = canvas.band.size();
    const QPaintDevice *device = canvas.painter.device();
    const double mmX = canvas.pixelsPerMmX;
    const double mmY = canvas.pixelsPerMmY;
    const QFontMetricsF metrics(font, device);

    // An autosized label that starts beyond the band's right edge gets no width, and draw skips
    // it.
    const double room = std::max(0.0, (centred ? band.width() : band.width() - left));
    double w = width;
    if (autoSize) {
        // Pixel rounding of the advance must not push the last word onto a line of its own.
        const double natural = caption.isEmpty() ? 0.0 : metrics.horizontalAdvance(caption) + 1;
        w = std::min(natural / mmX, room);
    }
    double h = height;
    if (!caption.isEmpty() && w > 0)
        h = std::max(
                h, textHeight(caption, font, device, textOption(wordWrap, centred), w * mmX) / mmY);
    const double x = centred ? (band.width() - w) / 2 : left;
    double y = top;
    // In a band 40 high, a label at 30 and 15 high moves up to 25; one 50 high starts at 0 and is
    // cut to 40.
    if (y + h > band.height())
        y = std::max(0.0, band.height() - h);
    return QRectF(x, y, w, std::min(h, band.height()));
}

void ReportLabel::draw(const ReportCanvas &canvas)
{
    QPainter &p = canvas.painter;
    const QRectF place = placeIn(canvas);
    if (place.width() <= 0 || place.height() <= 0)
        return;
    const QRectF box = canvas.toDevice(place.left(), place.top(), place.width(), place.height());
    p.save();
    p.fillRect(box, Qt::white);
    // Intersecting keeps the band's own clip in force, which a plain setClipRect would replace.
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, caption, textOption(wordWrap, centred));
    p.restore();
}
