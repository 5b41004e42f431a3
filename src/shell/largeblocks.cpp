#include "shell/largeblocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace largeblocks {

void returnToSystem()
{
#if defined(__GLIBC__)
    // glibc's own starting values; setting them at all keeps them there. The heap's free top
    // goes back too, as it does until the first large block is freed (which raises the bar to
    // twice that block, so a heap once grown would never shrink again).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

} // namespace largeblocks
