#pragma once

#include "report/reportcontrol.h"

#include <QFont>
#include <QStringList>

// The report's rich-text box: the split table's lines in a font and at tab stops of their own,
// left aligned on a white background. It never grows: lines that do not fit its height whole are
// not printed, so the report stays one page however long the table is.
class ReportRichText final : public ReportControl
{
public:
    using ReportControl::ReportControl;

    void draw(const ReportCanvas &canvas) override;

    QStringList lines;
    QFont font;
    double tabStopMillimetres = 12.7; // a rich-text box's default: every half inch
};
