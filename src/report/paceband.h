#pragma once

#include "plan/pacebandtext.h"
#include "report/pageddocument.h"

class QPaintDevice;

// The pace band: strips to cut out and wear on the wrist, the race and the goal at the top, then
// for each split end its marker, the split's pace and the time to pass it, in type as large as
// the strip allows. The strips are 4 cm wide, spread across an A4 page as many as fit, and their
// rows stretch so the copies fill the page down to its foot; a plan too long for one strip runs
// on in more strips side by side, and over more pages when even one copy does not fit.
class PaceBand final : public PagedDocument
{
public:
    // Strip widths and row heights, in millimetres: strips are the widest (for the largest
    // type); the rows shrink towards the smallest before a copy takes a strip more, and grow no
    // taller than the largest. Strips stand at least kStripGap apart.
    static constexpr double kWidestStrip = 40;
    static constexpr double kSmallestRow = 5.5;
    static constexpr double kLargestRow = 12;
    static constexpr double kStripGap = 4;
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
        double stripWidth = 0; // millimetres
        double gapAcross = 0; // between two strips side by side, millimetres
        double stripHeight = 0; // millimetres
        double headingHeight = 0; // the title's lines and the pace unit's, millimetres
        bool titleOnTwoLines = false; // the race above the goal
        double rowHeight = 0; // millimetres
        double typeSize = 0; // the rows' type (its em), millimetres
        int rowsPerStrip = 0;
        int stripsPerCopy = 0; // a long plan's rows run on in more strips
        int stripsAcross = 0; // the strip places across a page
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
