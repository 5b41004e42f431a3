#pragma once

#include <cstdint>

// A colour as 0xAARRGGBB, the layout QRgb uses, so the widget converts it with QColor::fromRgb
// while the data model stays free of QtGui.
using ChartColor = std::uint32_t;

constexpr ChartColor chartRgb(int r, int g, int b)
{
    return 0xFF000000u | (ChartColor(r & 0xFF) << 16) | (ChartColor(g & 0xFF) << 8)
            | ChartColor(b & 0xFF);
}
constexpr int chartRed(ChartColor c)
{
    return int((c >> 16) & 0xFF);
}
constexpr int chartGreen(ChartColor c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int chartBlue(ChartColor c)
{
    return int(c & 0xFF);
}

// The colours that carry meaning in the chart.
namespace chartcolors {
constexpr ChartColor Blue = chartRgb(0, 0, 255); // current run, split values
constexpr ChartColor Red = chartRgb(255, 0, 0); // current run, running totals
constexpr ChartColor Green = chartRgb(0, 128, 0); // comparison run, split values
constexpr ChartColor Yellow = chartRgb(255, 255, 0); // comparison run, running totals
constexpr ChartColor Maroon = chartRgb(128, 0, 0); // points of the average line
constexpr ChartColor Brown = chartRgb(128, 64, 0); // the average line's own colour (16512)
constexpr ChartColor Silver = chartRgb(192, 192, 192); // the walls seen in 3-D
constexpr ChartColor Grey = chartRgb(128, 128, 128); // a race plan
constexpr ChartColor Black = chartRgb(0, 0, 0);
} // namespace chartcolors
