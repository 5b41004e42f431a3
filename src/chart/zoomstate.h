#pragma once

#include "chart/chartaxis.h"

#include <array>

// The axes' scaling and the zoom history: the state of each axis, the copy taken before the
// first zoom step, and whether the chart is zoomed. Rebuilding the series leaves all of it alone.
class ZoomState
{
public:
    using Ranges = std::array<AxisRange, kAxisCount>;

    ZoomState();

    const AxisState &axis(AxisId a) const { return m_axes[std::size_t(a)]; }
    AxisState &axis(AxisId a) { return m_axes[std::size_t(a)]; }

    // Narrows (percent above 100) or widens (below 100) every axis about its centre, starting from
    // `current`, the ranges the axes show now. The first step after start or after an undo keeps
    // a copy of every axis; every step fixes both ends of every axis.
    void zoom(double percent, const Ranges &current);
    // Back to the copy taken before the first zoom step, however many steps followed.
    void undo();

    bool isZoomed() const { return m_zoomed; }
    bool holdsSavedCopy() const { return m_held; }

private:
    std::array<AxisState, kAxisCount> m_axes;
    std::array<AxisState, kAxisCount> m_saved;
    bool m_held = false;
    bool m_zoomed = false;
};
