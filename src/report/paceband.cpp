/*
 * Lays out and paints the band as strips to cut out, placing everything in millimetres and turning
 * to device pixels for fonts and drawing. layoutFor measures the text on the device and settles
 * row height, columns, pages and copies; paintOn asks for that layout and follows it. Both must
 * build their fonts from the same sizes, or the text would no longer match the widths measured. A
 * band that fits one page is repeated across it, while a longer one runs on over several pages.
 */
#include "report/paceband.h"

#include "buildinfo.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Inside a strip: room around the text, and between a distance and its time.
constexpr double kPadding = 2;
constexpr double kColumnGap = 4;
// Between two copies: room for the scissors.
constexpr double kStripGap = 5;
// The race and the goal, one line each.
constexpr double kHeadingLine = 8;
constexpr double kHeading = 2 * kHeadingLine + 2;
// Type for the row height: about the height of a capital letter plus room above and below.
constexpr double kTypeShare = 0.62;

QFont bandFont(double millimetres, const QPaintDevice &device, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Sized in pixels from the device's resolution, so the type keeps its millimetres on a printer
    // or a preview. At least 1, because Qt does not accept a pixel size of zero.
    font.setPixelSize(std::max(
            1, int(std::lround(millimetres * device.logicalDpiY() / kMillimetresPerInch))));
    font.setBold(bold);
    return font;
}

double textWidth(const QString &text, const QFont &font, const QPaintDevice &device)
{
    // The metrics are taken for this device and come in its pixels, hence the way back to
    // millimetres.
    return QFontMetricsF(font, &device).horizontalAdvance(text) * kMillimetresPerInch
            / device.logicalDpiX();
}

} // namespace

PaceBand::PaceBand(PaceBandText text) : m_text(std::move(text)) { }

QPageLayout PaceBand::documentLayout() const
{
    const double m = kMarginMillimetres;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

QString PaceBand::documentTitle() const
{
    return buildinfo::name() + QStringLiteral(" pace band");
}

PaceBand::Layout PaceBand::layoutFor(QSizeF area, const QPaintDevice &device) const
{
    Layout l;
    // An empty band counts as one row, which keeps the divisions below from dividing by zero.
    const int rows = std::max<int>(1, int(m_text.rows.size()));
    // Never less than one smallest row, so even a very low page gets a row per column.
    const double room = std::max(kSmallestRow, area.height() - kHeading - 2 * kPadding);
    l.rowHeight = std::clamp(room / rows, kSmallestRow, kLargestRow);
    // When the rows just fill the room, the division can land a hair under a whole number; the
    // small addition keeps floor from losing a row.
    l.rowsPerColumn = std::max(1, int(std::floor(room / l.rowHeight + 1e-9)));
    // Rounds up: 25 rows at 10 to a column take 3 columns.
    l.columns = (rows + l.rowsPerColumn - 1) / l.rowsPerColumn;

    const QFont rowFont = bandFont(l.rowHeight * kTypeShare, device, false);
    const QFont timeFont = bandFont(l.rowHeight * kTypeShare, device, true);
    double distances = 0;
    double times = 0;
    for (const PaceBandText::Row &row : m_text.rows) {
        distances = std::max(distances, textWidth(row.distance, rowFont, device));
        times = std::max(times, textWidth(row.time, timeFont, device));
    }
    l.columnWidth = 2 * kPadding + distances + kColumnGap + times;
    const QFont headingFont = bandFont(kHeadingLine * kTypeShare, device, true);
    const double heading = 2 * kPadding
            + std::max(textWidth(m_text.race, headingFont, device),
                       textWidth(m_text.goal, headingFont, device));

    // At least one column even when it is wider than the page; the strip's width is then cut to
    // the page below.
    l.columnsPerPage = std::clamp(int(std::floor(area.width() / l.columnWidth)), 1, l.columns);
    l.pages = (l.columns + l.columnsPerPage - 1) / l.columnsPerPage;
    l.stripWidth = std::min(area.width(), std::max(l.columnsPerPage * l.columnWidth, heading));
    // A single short column makes the strip end at its last row; with several columns the first is
    // full and sets the height.
    const int rowsDown = std::min(rows, l.rowsPerColumn);
    l.stripHeight = kHeading + 2 * kPadding + rowsDown * l.rowHeight;
    const auto fit = [](double length, double size) {
        // A gap lies only between strips, so one is added to the length as well: 190 mm holds 4
        // strips of 40 mm, since 195 / 45 is 4.3, and they take 175 mm with their gaps.
        return std::max(1, int(std::floor((length + kStripGap) / (size + kStripGap) + 1e-9)));
    };
    // A band of several pages is printed once, so that its pages belong to one strip.
    l.copies = l.pages > 1 ? 1 : fit(area.width(), l.stripWidth);
    l.copiesDown = l.pages > 1 ? 1 : fit(area.height(), l.stripHeight);
    return l;
}

void PaceBand::paintOn(QPainter &painter, QPagedPaintDevice &device)
{
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const Layout l = layoutFor(area, device);
    // Placed in millimetres from the corner of the printable area, drawn in device pixels.
    const double sx = device.logicalDpiX() / kMillimetresPerInch;
    const double sy = device.logicalDpiY() / kMillimetresPerInch;
    const auto px = [sx, sy](double x, double y, double w, double h) {
        return QRectF(x * sx, y * sy, w * sx, h * sy);
    };
    const QFont headingFont = bandFont(kHeadingLine * kTypeShare, device, true);
    const QFont rowFont = bandFont(l.rowHeight * kTypeShare, device, false);
    const QFont timeFont = bandFont(l.rowHeight * kTypeShare, device, true);
    const QColor headingGround(220, 220, 220);
    const QColor shadedRow(238, 238, 238);

    const int rows = int(m_text.rows.size());
    for (int page = 0; page < l.pages; ++page) {
        // The painter begins on the first page, so a new one is asked for only before the later
        // ones.
        if (page > 0)
            device.newPage();
        const int firstColumn = page * l.columnsPerPage;
        const int lastColumn = std::min(l.columns, firstColumn + l.columnsPerPage);
        for (int copy = 0; copy < l.copies * l.copiesDown; ++copy) {
            // Copies fill the page row by row: with 3 across, copy 4 stands second in the second
            // row.
            const double x0 = copy % l.copies * (l.stripWidth + kStripGap);
            const double y0 = copy / l.copies * (l.stripHeight + kStripGap);

            // The heading on grey, so the strip's top is found at a glance.
            painter.fillRect(px(x0, y0, l.stripWidth, kHeading + kPadding), headingGround);
            painter.setPen(Qt::black);
            painter.setFont(headingFont);
            // The two heading lines take 2 to 18 mm of the 20 mm grey block, and the first row
            // starts at its lower edge.
            painter.drawText(px(x0, y0 + kPadding, l.stripWidth, kHeadingLine), Qt::AlignCenter,
                             m_text.race);
            painter.drawText(px(x0, y0 + kPadding + kHeadingLine, l.stripWidth, kHeadingLine),
                             Qt::AlignCenter, m_text.goal);

            for (int column = firstColumn; column < lastColumn; ++column) {
                const double cx = x0 + (column - firstColumn) * l.columnWidth;
                for (int r = 0; r < l.rowsPerColumn; ++r) {
                    // Rows run down a column before the next begins: at 40 to a column, the second
                    // column starts with row 40. The last column may end early.
                    const int i = column * l.rowsPerColumn + r;
                    if (i >= rows)
                        break;
                    const double y = y0 + kHeading + kPadding + r * l.rowHeight;
                    // Every other row shaded: the eye keeps to its line while running.
                    if (i % 2 == 1)
                        painter.fillRect(px(cx, y, l.columnWidth, l.rowHeight), shadedRow);
                    const PaceBandText::Row &row = m_text.rows[std::size_t(i)];
                    // Distance and time share one cell, aligned to opposite sides. The column was
                    // made as wide as the widest of each plus the gap, so they do not meet.
                    const QRectF cell =
                            px(cx + kPadding, y, l.columnWidth - 2 * kPadding, l.rowHeight);
                    painter.setFont(rowFont);
                    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, row.distance);
                    painter.setFont(timeFont);
                    painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, row.time);
                }
                if (column > firstColumn) {
                    // Pen widths are in device pixels here, so 0.2 mm is scaled like the
                    // positions.
                    painter.setPen(QPen(Qt::black, 0.2 * sx));
                    painter.drawLine(QPointF(cx * sx, (y0 + kHeading + kPadding) * sy),
                                     QPointF(cx * sx, (y0 + l.stripHeight - kPadding) * sy));
                }
            }
            // The line to cut along.
            painter.setPen(QPen(Qt::black, 0.3 * sx, Qt::DashLine));
            // Without a brush the outline leaves the text already painted inside it visible.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(px(x0, y0, l.stripWidth, l.stripHeight));
        }
    }
}
