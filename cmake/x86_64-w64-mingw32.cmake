# Cross-building for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# The posix thread model gives std::thread and std::mutex; -static links the C++
# runtime and winpthreads in, so that tactl.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ta_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ta_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ta_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${ta_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ta_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The header-only packages (CLI11, nlohmann-json) are the build machine's.
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/cross-packages")
set(CLI11_DIR "${CMAKE_CURRENT_LIST_DIR}/cross-packages")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
