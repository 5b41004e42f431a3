#pragma once

#include "chart/chartcolor.h"

#include <QString>

// One point of a chart series. Points of table rows are labelled "#" and their line index; the
// label text is only made when somebody asks for it, so a rebuild of a long table does not pay
// one string allocation per point.
struct ChartPoint
{
    double x = 0;
    double y = 0;
    ChartColor color = chartcolors::Black;
    int lineIndex = -1; // the table line the point came from, -1 when it has an explicit label
    QString text; // the explicit label; null for row points

    QString label() const
    {
        if (lineIndex >= 0)
            return QLatin1Char('#') + QString::number(lineIndex);
        return text;
    }
};
