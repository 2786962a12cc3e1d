# Cross-compiles flacreport.exe for 32-bit Windows with mingw-w64
# (Debian: g++-mingw-w64-i686).
set(MINGW_W64_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
