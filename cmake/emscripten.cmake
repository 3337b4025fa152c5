# Building for the browser with Debian's emscripten (3.1.6, clang 14, libc++ 14).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript optimiser, run at link time, needs acorn; Node 20 does not
# search Debian's module folder by itself.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)

# The tests run under node. 3.1.6's loader takes Node 20's global fetch for
# one that reads a file path, so node runs without it.
find_program(TA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TA_NODE};--no-experimental-fetch")

# The header-only packages (CLI11, nlohmann-json) are the build machine's.
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/cross-packages")
set(CLI11_DIR "${CMAKE_CURRENT_LIST_DIR}/cross-packages")

# emcc's default: exceptions are thrown but never caught (catching would cost
# each program 4-6 KB gzipped). No code of the pages catches one; the tests
# that do are left out (ta_discover_tests' CATCHING).
set(TA_NO_EXCEPTION_CATCHING ON)

# One thread in a page: GoogleTest without its locks.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
