#pragma once

namespace mallocarenas {

// One malloc heap for every thread of the program, set before any thread but the first starts.
// glibc gives each thread that allocates an arena of its own, and what one frees the others do
// not reuse: the library's worker, taking a run of 100,000 splits just after the window freed as
// much, adds its megabytes to the peak instead of taking the window's. The threads are few and
// mostly idle, so the lock they share costs nothing to notice.
void shareOne();

} // namespace mallocarenas
