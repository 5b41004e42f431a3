#pragma once

#include "chart/chartcolor.h"

// One point of a chart series. Points of table rows are labelled "#" and their line index; the
// label text is only made when somebody asks for it (ChartSeries::label), and a point given a
// label of its own keeps only where its series holds that text: a long table's points are
// three numbers and a colour each, with no string to allocate, copy or free.
struct ChartPoint
{
    double x = 0;
    double y = 0;
    ChartColor color = chartcolors::Black;
    // The table line the point came from; below zero, -1 - the index of its label among its
    // series' own labels.
    int lineIndex = -1;
};
