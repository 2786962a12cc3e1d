/* libstdc++ for mingw defines NOMINMAX in every C++ header, which hides the
   min/max trap from any code that includes a standard header first. MSVC's
   library doesn't, so for the SDK-macro check NOMINMAX stays defined only
   where the code itself defined it. */
#ifdef NOMINMAX
#define SDK_MACROS_CHECK_NOMINMAX_GIVEN
#endif
#include_next <bits/os_defines.h>
#ifndef SDK_MACROS_CHECK_NOMINMAX_GIVEN
#undef NOMINMAX
#endif
