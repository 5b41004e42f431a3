/*
 * Lays out text lines one paragraph at a time and paints them into a rectangle, for one box or a
 * whole print job. print calls draw once per page and passes the index it returns back in as the
 * next page's first line. That index is all that is carried from page to page.
 */
#include "report/tabbedtext.h"

#include "split/usererror.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace tabbedtext {

namespace {

// With these, a stop of 12.7 mm becomes 12.7 * 96 / 25.4 = 48 pixels.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kScreenDpi = 96.0;

} // namespace

qsizetype draw(QPainter &painter, const QStringList &lines, qsizetype first, const QFont &font,
               double tabStopMillimetres, const QRectF &area)
{
    QPaintDevice *device = painter.device();
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The text engine takes tab stops in pixels of a 96-dpi screen and scales them to the device
    // itself.
    option.setTabStopDistance(tabStopMillimetres * kScreenDpi / kMillimetresPerInch);

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(Qt::black);
    double y = area.top();
    qsizetype i = first;
    // The first line is drawn whatever its height, cut off by the clip; otherwise print would get
    // the same index back and add pages forever.
    for (; i < lines.size(); ++i) {
        QTextLayout layout(lines.at(i), font, device);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        double height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        // A line that would be cut by the bottom edge is left for the next page (or left out).
        if (y + height > area.bottom() && i > first)
            break;
        layout.draw(&painter, QPointF(area.left(), y));
        y += height;
    }
    painter.restore();
    return i;
}

void print(QPrinter &printer, const QStringList &lines, const QFont &font,
           double tabStopMillimetres, const QString &documentName)
{
    printer.setDocName(documentName);
    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(QStringLiteral("Printing failed: the printer could not be opened"));
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    qsizetype next = 0;
    // The test comes last, so an empty list still prints one blank page.
    do {
        if (next > 0 && !printer.newPage()) {
            printer.abort();
            painter.end();
            throw UserError(QStringLiteral("Printing failed"));
        }
        next = draw(painter, lines, next, font, tabStopMillimetres, page);
    } while (next < lines.size());
    // Ending the painter finishes the job, so a failure at that point is reported too.
    if (!painter.end())
        throw UserError(QStringLiteral("Printing failed"));
}

} // namespace tabbedtext
