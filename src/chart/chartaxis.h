#pragma once

#include <array>

// The four axes of the chart, in the order the zoom steps through them.
enum class AxisId : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };
constexpr int kAxisCount = 4;
constexpr std::array<AxisId, kAxisCount> kAllAxes = {AxisId::Left, AxisId::Right, AxisId::Top,
                                                     AxisId::Bottom};

struct AxisRange
{
    double minimum = 0;
    double maximum = 0;

    double span() const { return maximum - minimum; }
    friend bool operator==(const AxisRange &a, const AxisRange &b)
    {
        return a.minimum == b.minimum && a.maximum == b.maximum;
    }
    friend bool operator!=(const AxisRange &a, const AxisRange &b) { return !(a == b); }
};

// How an axis finds its ends. With `automatic` both ends follow the data; otherwise each end
// follows the data only when its own flag says so and is `minimum` / `maximum` else.
struct AxisState
{
    bool automatic = true;
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double minimum = 0;
    double maximum = 0;

    bool minimumFollowsData() const { return automatic || automaticMinimum; }
    bool maximumFollowsData() const { return automatic || automaticMaximum; }

    friend bool operator==(const AxisState &a, const AxisState &b)
    {
        return a.automatic == b.automatic && a.automaticMinimum == b.automaticMinimum
                && a.automaticMaximum == b.automaticMaximum && a.minimum == b.minimum
                && a.maximum == b.maximum;
    }
};
