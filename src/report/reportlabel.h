#pragma once

#include "report/reportcontrol.h"

#include <QColor>
#include <QFont>

// A text label on a white, opaque background, without a frame. With autoSize it is as wide as
// its text (never wider than the band); centred puts it midway between the band's edges. A text
// that needs more lines than the label's height holds grows the label downwards and, where the
// band ends, upwards, so a long comment is printed whole as long as the band has room for it.
class ReportLabel final : public ReportControl
{
public:
    using ReportControl::ReportControl;

    void draw(const ReportCanvas &canvas) override;

    // Where the label lands in the canvas's band, in millimetres from the band's corner, for a
    // text measured on the canvas's device (its resolution decides the font's metrics).
    QRectF placeIn(const ReportCanvas &canvas) const;

    QString caption;
    QFont font;
    QColor color = Qt::black;
    bool autoSize = true;
    bool centred = false;
    bool wordWrap = true;
};
