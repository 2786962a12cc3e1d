/* Stands in front of mingw-w64's <windows.h> in the SDK-macro check
   (run-under-wine.sh) and adds what the Windows SDK's headers define in
   C++ and mingw-w64's leave out: min and max as function-like macros, unless
   the including code asked for NOMINMAX. Compiled with mingw only. */
#include_next <windows.h>

#ifndef NOMINMAX
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif
