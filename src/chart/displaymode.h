#pragma once

// What the height of the current run's points shows: the items of the display-mode radio group.
enum class DisplayMode : int { Speed = 0, Pace = 1, Time = 2 };
