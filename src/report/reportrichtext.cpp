/*
 * Fills the whole box with white first, then draws the lines from the first; without lines only
 * the white remains.
 */
#include "report/reportrichtext.h"

#include "report/tabbedtext.h"

void ReportRichText::draw(const ReportCanvas &canvas)
{
    const QRectF box = canvas.toDevice(left, top, width, height);
    canvas.painter.fillRect(box, Qt::white);
    if (!lines.isEmpty())
        tabbedtext::draw(canvas.painter, lines, 0, font, tabStopMillimetres, box);
}
