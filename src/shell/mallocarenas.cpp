/*
 * Caps malloc at one arena where M_ARENA_MAX exists, else does nothing.
 */
#include "shell/mallocarenas.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void mallocarenas::shareOne()
{
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}
