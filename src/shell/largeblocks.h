#pragma once

// How the program's memory for large blocks is kept.
namespace largeblocks {

// From here on every block of 128 KiB or more (a long table's text, its parsed rows, the
// chart's points) is mapped on its own and handed back to the system when it is freed, and so
// is free memory at the heap's top. Left to itself, glibc raises both thresholds after the
// first such block is freed, and from then on the blocks of a long table are carved from a
// heap that keeps what was freed: each Open or Update of a long table would leave the process
// larger than it needs. Does nothing where the C library is not glibc.
void returnToSystem();

} // namespace largeblocks
