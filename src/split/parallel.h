#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace parallel {

// More threads than this gain little on work that is mostly memory traffic.
constexpr std::size_t kMaxWorkers = 4;

// How many workers forRanges gives `count` items at `grain` items each at least.
inline std::size_t workerCount(std::size_t count, std::size_t grain)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t byWork = grain ? count / grain : count;
    return std::clamp<std::size_t>(byWork, 1, std::min(cores, kMaxWorkers));
}

// Calls work(worker, first, last) for consecutive ranges covering [0, count), one range per
// worker, and returns when all are done. The calling thread takes the first range. Short work
// stays on the calling thread: starting a thread costs as much as a few thousand table rows.
// An exception from any range is thrown again here, after every range has ended.
template<typename Work> void forRanges(std::size_t count, std::size_t grain, const Work &work)
{
    const std::size_t workers = workerCount(count, grain);
    if (workers == 1) {
        work(std::size_t(0), std::size_t(0), count);
        return;
    }
    std::vector<std::exception_ptr> errors(workers);
    const auto range = [&](std::size_t w) {
        try {
            work(w, count * w / workers, count * (w + 1) / workers);
        } catch (...) {
            errors[w] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(range, w);
    range(0);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &e : errors)
        if (e)
            std::rethrow_exception(e);
}

} // namespace parallel
