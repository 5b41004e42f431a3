#pragma once

#include "plan/pacebandtext.h"
#include "report/pageddocument.h"

class QPaintDevice;

// The pace band: strips to cut out and wear on the wrist, the race and the goal at the top, then
// each split end and the time to pass it, in type large enough to read while running. As many
// copies as fit stand side by side on an A4 page, in as many rows of copies as fit down it; a
// plan too long for one strip runs on in more columns, and over more pages when even one copy
// does not fit.
class PaceBand final : public PagedDocument
{
public:
    // Row heights, in millimetres: the rows shrink towards the smallest before the band takes
    // a column more.
    static constexpr double kLargestRow = 9;
    static constexpr double kSmallestRow = 6;
    static constexpr double kMarginMillimetres = 10;

    explicit PaceBand(PaceBandText text);

    // A4 portrait, 10 mm on every side.
    QPageLayout documentLayout() const override;
    // "Stridemark pace band".
    QString documentTitle() const override;

    // How the band lies on pages of the given printable size (millimetres), measured with the
    // fonts of `device`.
    struct Layout
    {
        double rowHeight = 0; // millimetres
        int rowsPerColumn = 0;
        int columns = 0; // of one copy, all pages together
        int columnsPerPage = 0;
        double columnWidth = 0; // millimetres
        double stripWidth = 0; // of one copy on one page, millimetres
        double stripHeight = 0; // millimetres
        int copies = 0; // side by side on a page
        int copiesDown = 0; // rows of them
        int pages = 0;
    };
    Layout layoutFor(QSizeF area, const QPaintDevice &device) const;

    const PaceBandText &text() const { return m_text; }

protected:
    void paintOn(QPainter &painter, QPagedPaintDevice &device) override;

private:
    PaceBandText m_text;
};
