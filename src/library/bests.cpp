#include "library/bests.h"

#include <cmath>

namespace bests {

namespace {

// `split(k)` gives split k's seconds and metres.
template<typename SplitAt> std::vector<Effort> effortsOf(size_t n, SplitAt split)
{
    // Distance and time from the start to the end of each split: a stretch is a difference.
    std::vector<double> metres(n + 1, 0.0);
    std::vector<double> seconds(n + 1, 0.0);
    for (size_t k = 0; k < n; ++k) {
        const library::MetricSplit s = split(k);
        metres[k + 1] = metres[k] + s.metres;
        seconds[k + 1] = seconds[k] + s.seconds;
    }
    std::vector<Effort> found;
    for (int d = 0; d < kDistanceCount; ++d) {
        // The sums carry rounding of their own: a stretch of exactly the bound counts.
        const double slack = kDistances[d] * 1e-9;
        const double low = kDistances[d] * (1 - kTolerance) - slack;
        const double high = kDistances[d] * (1 + kTolerance) + slack;
        std::optional<Effort> best;
        // For each first split, the stretch that first reaches the lower bound is the fastest
        // from there: a longer one only adds time. That end never moves back as the start
        // moves on, since no split has a negative distance.
        size_t end = 1;
        for (size_t start = 0; start < n; ++start) {
            if (end <= start)
                end = start + 1;
            while (end <= n && metres[end] - metres[start] < low)
                ++end;
            if (end > n)
                break;
            if (metres[end] - metres[start] > high)
                continue;
            const double t = seconds[end] - seconds[start];
            if (!best || t < best->seconds)
                best = Effort {d, t, int(start), int(end - 1)};
        }
        if (best)
            found.push_back(*best);
    }
    return found;
}

} // namespace

std::vector<Effort> efforts(const std::vector<library::MetricSplit> &splits)
{
    return effortsOf(splits.size(), [&splits](size_t k) { return splits[k]; });
}

std::vector<Effort> efforts(const std::vector<library::Split> &splits, units::DistanceUnit unit)
{
    return effortsOf(splits.size(), [&splits, unit](size_t k) {
        return library::MetricSplit {splits[k].seconds,
                                     library::metresOf(splits[k].distance, unit)};
    });
}

double riegel(double seconds, double fromMetres, double toMetres)
{
    return seconds * std::pow(toMetres / fromMetres, 1.06);
}

bool recent(const QDateTime &date, const QDateTime &now)
{
    return date.isValid() && date >= now.addMonths(-12) && date <= now;
}

std::optional<Prediction> predict(const std::vector<Best> &bests, double metres,
                                  const QDateTime &now)
{
    if (!(metres > 0))
        return std::nullopt;
    const auto fastestOf = [&](double shortest) {
        std::optional<Prediction> fastest;
        for (const Best &b : bests) {
            if (b.distance < 0 || b.distance >= kDistanceCount || !(b.seconds > 0)
                || b.seconds < shortest || !recent(b.date, now))
                continue;
            const double t = riegel(b.seconds, kDistances[b.distance], metres);
            if (!fastest || t < fastest->seconds)
                fastest = Prediction {metres, t, b};
        }
        return fastest;
    };
    if (std::optional<Prediction> fromLonger = fastestOf(kShortestPredictor))
        return fromLonger;
    return fastestOf(0);
}

void predictAll(Board &board, const QDateTime &now)
{
    for (int d = 0; d < kDistanceCount; ++d)
        board.predicted[size_t(d)] = predict(board.recent, kDistances[size_t(d)], now);
}

} // namespace bests
