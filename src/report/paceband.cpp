#include "report/paceband.h"

#include "buildinfo.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Inside a strip: room at its sides and below its last row, and between two columns of a row.
constexpr double kPadding = 1.5;
constexpr double kColumnGap = 1.5;
// The type of a row, as a share of the row's height at most, and at most this em (millimetres).
constexpr double kTypeShare = 0.62;
constexpr double kLargestType = 5.5;
// The pace is read second, beside the time: smaller, and grey. A marker's unit is the same on
// every row: smaller than its number.
constexpr double kPaceShare = 0.8;
constexpr double kUnitShare = 0.7;
// The title's type (em, millimetres): as large as fits up to the largest; below the smallest on
// one line it takes two, the race above the goal. The pace unit's line under it is smaller.
constexpr double kLargestTitle = 4.2;
constexpr double kSmallestTitle = 3.8;
constexpr double kUnitType = 2.8;
constexpr double kLineShare = 1.3;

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

// The width of `text` in type of a 10 mm em, in millimetres: widths scale with the type.
double widthAt10(const QString &text, const QPaintDevice &device, bool bold)
{
    const QFont font = bandFont(10, device, bold);
    return QFontMetricsF(font, &device).horizontalAdvance(text) * kMillimetresPerInch
            / device.logicalDpiX() * 10
            / (font.pixelSize() * kMillimetresPerInch / device.logicalDpiY());
}

struct Columns
{
    double distance = 0;
    double pace = 0;
    double time = 0;
};

// The widest text of each column, at a 10 mm em: the marker's number with its unit after it.
Columns widestAt10(const PaceBandText &text, const QPaintDevice &device)
{
    Columns c;
    for (const PaceBandText::Row &row : text.rows) {
        c.distance = std::max(c.distance, widthAt10(row.marker, device, false));
        c.pace = std::max(c.pace, kPaceShare * widthAt10(row.pace, device, false));
        c.time = std::max(c.time, widthAt10(row.time, device, true));
    }
    c.distance += kUnitShare * widthAt10(QLatin1Char(' ') + text.markerUnit, device, false);
    c.pace = std::max(c.pace, kUnitType / 10 * widthAt10(text.paceUnit, device, false));
    return c;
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
    // The widest strips, for the largest type, as many across as fit; what is left of the width
    // goes into the gaps, where the scissors go.
    l.stripWidth = std::min(kWidestStrip, area.width());
    l.stripsAcross = std::max(
            1, int(std::floor((area.width() + kStripGap) / (l.stripWidth + kStripGap) + 1e-9)));
    l.gapAcross = l.stripsAcross > 1
            ? (area.width() - l.stripsAcross * l.stripWidth) / (l.stripsAcross - 1)
            : 0;
    const double inside = l.stripWidth - 2 * kPadding;

    // The title on one line if it fits in type large enough, else the race above the goal.
    const double titleAt10 = widthAt10(m_text.title, device, true);
    const double oneLine = std::min(kLargestTitle, inside / titleAt10 * 10);
    l.titleOnTwoLines = oneLine < kSmallestTitle;
    const double titleType = l.titleOnTwoLines
            ? std::min(kLargestTitle,
                       inside
                               / std::max(widthAt10(m_text.race, device, true),
                                          widthAt10(m_text.goal, device, true))
                               * 10)
            : oneLine;
    l.headingHeight = kPadding + (l.titleOnTwoLines ? 2 : 1) * titleType * kLineShare
            + kUnitType * kLineShare;

    // The type the strip's width allows; the rows' height may allow less.
    const Columns widest = widestAt10(m_text, device);
    const double rowAt10 = widest.distance + widest.pace + widest.time;
    const double widthType = std::min(kLargestType, (inside - 2 * kColumnGap) / rowAt10 * 10);

    // Copies down the page: one if its rows can be the smallest, more only as long as their rows
    // still take the type the width allows. The rows then stretch so the copies reach the page's
    // foot.
    const int rows = std::max<int>(1, int(m_text.rows.size()));
    const auto rowRoom = [&](int down) {
        const double strip = (area.height() - (down - 1) * kStripGap) / down;
        return strip - l.headingHeight - kPadding;
    };
    const double fullType = std::max(kSmallestRow, widthType / kTypeShare);
    l.copiesDown = rowRoom(1) / rows >= kSmallestRow ? 1 : 0;
    for (int down = 2; l.copiesDown > 0 && rowRoom(down) / rows >= fullType; ++down)
        l.copiesDown = down;
    if (l.copiesDown > 0) {
        l.stripsPerCopy = 1;
        l.rowsPerStrip = rows;
    } else {
        // Too long for one strip: the rows run on in more strips of one copy.
        l.copiesDown = 1;
        const int most = std::max(1, int(std::floor(rowRoom(1) / kSmallestRow + 1e-9)));
        l.stripsPerCopy = (rows + most - 1) / most;
        l.rowsPerStrip = (rows + l.stripsPerCopy - 1) / l.stripsPerCopy;
    }
    // On a page too small for even one row a strip (a page set up so in the preview), the rows
    // keep the smallest height and run off its foot.
    l.rowHeight = std::clamp(rowRoom(l.copiesDown) / l.rowsPerStrip, kSmallestRow, kLargestRow);
    l.stripHeight = l.headingHeight + l.rowsPerStrip * l.rowHeight + kPadding;

    l.typeSize = std::min(widthType, l.rowHeight * kTypeShare);

    if (l.stripsPerCopy <= l.stripsAcross) {
        l.copies = l.stripsAcross / l.stripsPerCopy;
        l.pages = 1;
    } else {
        l.copies = 1;
        l.copiesDown = 1;
        l.pages = (l.stripsPerCopy + l.stripsAcross - 1) / l.stripsAcross;
    }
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

    const double inside = l.stripWidth - 2 * kPadding;
    const double titleType = (l.headingHeight - kPadding - kUnitType * kLineShare)
            / ((l.titleOnTwoLines ? 2 : 1) * kLineShare);
    const QFont titleFont = bandFont(titleType, device, true);
    const QFont unitFont = bandFont(kUnitType, device, false);
    const QFont distanceFont = bandFont(l.typeSize, device, false);
    const QFont markerUnitFont = bandFont(l.typeSize * kUnitShare, device, false);
    const QString markerUnit = QLatin1Char(' ') + m_text.markerUnit;
    const QFont paceFont = bandFont(l.typeSize * kPaceShare, device, false);
    const QFont timeFont = bandFont(l.typeSize, device, true);
    const QFontMetricsF big(distanceFont, &device);
    const QFontMetricsF paceMetrics(paceFont, &device);
    // The pace column stands right-aligned before the time column, so the colons line up.
    const Columns widest = widestAt10(m_text, device);
    const double timeWidth = widest.time * l.typeSize / 10;
    const double paceRight = inside - timeWidth - kColumnGap;
    const QColor headingGround(220, 220, 220);
    const QColor shadedRow(236, 236, 236);
    const QColor paceInk(70, 70, 70);

    const int rows = int(m_text.rows.size());
    const int perPage = l.pages > 1 ? l.stripsAcross : l.copies * l.stripsPerCopy;
    for (int page = 0; page < l.pages; ++page) {
        if (page > 0)
            device.newPage();
        for (int down = 0; down < l.copiesDown; ++down) {
            for (int place = 0; place < perPage; ++place) {
                // Which strip of the copy stands at this place.
                const int strip =
                        l.pages > 1 ? page * l.stripsAcross + place : place % l.stripsPerCopy;
                if (strip >= l.stripsPerCopy)
                    break;
                const double x0 = place * (l.stripWidth + l.gapAcross);
                const double y0 = down * (l.stripHeight + kStripGap);

                // The heading on grey, so the strip's top is found at a glance.
                painter.fillRect(px(x0, y0, l.stripWidth, l.headingHeight), headingGround);
                painter.setPen(Qt::black);
                painter.setFont(titleFont);
                const double line = titleType * kLineShare;
                if (l.titleOnTwoLines) {
                    painter.drawText(px(x0, y0 + kPadding, l.stripWidth, line), Qt::AlignCenter,
                                     m_text.race);
                    painter.drawText(px(x0, y0 + kPadding + line, l.stripWidth, line),
                                     Qt::AlignCenter, m_text.goal);
                } else {
                    painter.drawText(px(x0, y0 + kPadding, l.stripWidth, line), Qt::AlignCenter,
                                     m_text.title);
                }
                // What the paces are per, over their column.
                painter.setFont(unitFont);
                painter.setPen(paceInk);
                painter.drawText(px(x0 + kPadding, y0 + l.headingHeight - kUnitType * kLineShare,
                                    paceRight, kUnitType * kLineShare),
                                 Qt::AlignRight | Qt::AlignVCenter, m_text.paceUnit);

                for (int r = 0; r < l.rowsPerStrip; ++r) {
                    const int i = strip * l.rowsPerStrip + r;
                    if (i >= rows)
                        break;
                    const double y = y0 + l.headingHeight + r * l.rowHeight;
                    // Every other row shaded: the eye keeps to its line while running.
                    if (i % 2 == 1)
                        painter.fillRect(px(x0, y, l.stripWidth, l.rowHeight), shadedRow);
                    const PaceBandText::Row &row = m_text.rows[std::size_t(i)];
                    const QRectF cell = px(x0 + kPadding, y, inside, l.rowHeight);
                    painter.setPen(Qt::black);
                    painter.setFont(distanceFont);
                    QRectF number;
                    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, row.marker, &number);
                    painter.setFont(timeFont);
                    painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, row.time);
                    // The smaller texts stand on the same baseline as the large ones.
                    const double baseline = cell.center().y() + (big.ascent() - big.descent()) / 2;
                    painter.setFont(markerUnitFont);
                    painter.drawText(QPointF(number.right(), baseline), markerUnit);
                    painter.setPen(paceInk);
                    painter.setFont(paceFont);
                    painter.drawText(QPointF((x0 + kPadding + paceRight) * sx
                                                     - paceMetrics.horizontalAdvance(row.pace),
                                             baseline),
                                     row.pace);
                }
                // The line to cut along.
                painter.setPen(QPen(Qt::black, 0.3 * sx, Qt::DashLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(px(x0, y0, l.stripWidth, l.stripHeight));
            }
        }
    }
}
