# Cross-compiles flacreport.exe for 64-bit Windows with mingw-w64
# (Debian: g++-mingw-w64-x86-64).
set(MINGW_W64_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
