#include "chart/zoomstate.h"

ZoomState::ZoomState()
{
    // The distance axis starts at 0 and grows with the data; the others follow the data.
    AxisState &bottom = axis(AxisId::Bottom);
    bottom.automatic = false;
    bottom.automaticMinimum = false;
    bottom.automaticMaximum = true;
    bottom.minimum = 0;
    m_saved = m_axes;
}

void ZoomState::zoom(double percent, const Ranges &current)
{
    if (!m_held) {
        m_saved = m_axes;
        // An end that followed the data is saved with the value it showed; undo lets it follow
        // the data again anyway.
        for (AxisId a : kAllAxes) {
            AxisState &s = m_saved[std::size_t(a)];
            const AxisRange &r = current[std::size_t(a)];
            if (s.minimumFollowsData())
                s.minimum = r.minimum;
            if (s.maximumFollowsData())
                s.maximum = r.maximum;
        }
        m_held = true;
    }
    for (AxisId a : kAllAxes) {
        const AxisRange &r = current[std::size_t(a)];
        const double delta = (r.maximum - r.minimum) * (percent - 100.0) / 100.0;
        AxisState &s = axis(a);
        s.automatic = false;
        s.automaticMinimum = false;
        s.automaticMaximum = false;
        s.minimum = r.minimum + delta;
        s.maximum = r.maximum - delta;
    }
    m_zoomed = true;
}

void ZoomState::undo()
{
    if (m_held) {
        m_axes = m_saved;
        m_held = false;
    }
    m_zoomed = false;
}
