# The cross build for Windows with mingw-w64, for the processor that the
# toolchain file including this one names in MINGW_W64_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_W64_PROCESSOR})
# The compilers' thread model: win32 for the program, which needs no threads;
# posix for GoogleTest and the tests built with it, which need std::mutex.
set(MINGW_W64_THREADS win32 CACHE STRING "mingw-w64 thread model: win32 or posix")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_W64_THREADS)
set(CMAKE_C_COMPILER ${MINGW_W64_PROCESSOR}-w64-mingw32-gcc-${MINGW_W64_THREADS})
set(CMAKE_CXX_COMPILER ${MINGW_W64_PROCESSOR}-w64-mingw32-g++-${MINGW_W64_THREADS})
set(CMAKE_RC_COMPILER ${MINGW_W64_PROCESSOR}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_W64_PROCESSOR}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
