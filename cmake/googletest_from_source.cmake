# GoogleTest built with the project from its sources (Debian's googletest
# package), for cross builds where no GTest library for the target exists.
# Gives the GTest:: targets that find_package(GTest) gives.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory("${TA_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
# A build whose code catches no exceptions (the browser's, cmake/emscripten.cmake):
# GoogleTest catches none either, so that no JavaScript frame of emcc's
# exception catching stands between a test and a wait that suspends it (JSPI).
if(TA_NO_EXCEPTION_CATCHING)
  foreach(library gtest gtest_main gmock gmock_main)
    set_property(TARGET ${library} APPEND_STRING PROPERTY COMPILE_FLAGS " -fignore-exceptions")
  endforeach()
endif()
