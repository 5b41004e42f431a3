#pragma once

#include <QFont>
#include <QStringList>

class QPainter;
class QPrinter;
class QRectF;

// Lines of the split table drawn as the table box shows them: one paragraph per line, tab stops
// at a fixed distance, a line wider than the area wrapped onto the next. Used by the report's
// rich-text box and by printing the values, so the two keep the same layout.
namespace tabbedtext {

// Draws lines[first], lines[first + 1], ... into `area` (device pixels of the painter's device)
// until the next line would not fit whole, and gives back the index of the first line not drawn
// (lines.size() when all were). Only the lines drawn are laid out, so the lines beyond the area
// cost nothing. At least one line is drawn if the area has any height, so a page always moves on.
qsizetype draw(QPainter &painter, const QStringList &lines, qsizetype first, const QFont &font,
               double tabStopMillimetres, const QRectF &area);

// Prints every line on the printer, page after page, each page using the whole printable area,
// in the given font and tab stops; the job is titled `documentName`. No dialog.
// Throws UserError when the printer cannot be opened or the job fails.
void print(QPrinter &printer, const QStringList &lines, const QFont &font,
           double tabStopMillimetres, const QString &documentName);

} // namespace tabbedtext
