#pragma once

// What one split of a run on foot can plausibly hold. A split longer than a week or farther than
// 1,000 km is a typing slip, damage or a hostile file: Insert refuses it, and so does watch
// import, for a lap and for a step from one sample to the next. Either would otherwise fill the
// table with speeds of billions and cells of hundreds of digits.
namespace runbounds {

constexpr double kMaxSplitSeconds = 7 * 86400.0;
// In kilometres, whatever the distance unit.
constexpr double kMaxSplitKilometres = 1000;

} // namespace runbounds
