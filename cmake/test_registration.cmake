# ta_discover_tests(target [TEST_FILTER filter] [PROPERTIES ...]): the target's
# GoogleTest cases as CTest tests. A native build lists every case; a cross
# build runs under an emulator (wine), where each start costs a noticeable
# fraction of a second, so it adds one CTest test per target and filter.
function(ta_discover_tests target)
  if(NOT CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${ARGV})
    return()
  endif()
  cmake_parse_arguments(arg "" "TEST_FILTER" "PROPERTIES" ${ARGN})
  set(name ${target})
  set(filter_args)
  if(arg_TEST_FILTER)
    set(filter_args "--gtest_filter=${arg_TEST_FILTER}")
    if(NOT arg_TEST_FILTER MATCHES "^-")
      string(REGEX REPLACE "[^A-Za-z0-9_]" "" suffix "${arg_TEST_FILTER}")
      string(APPEND name ".${suffix}")
    endif()
  endif()
  add_test(NAME ${name} COMMAND ${target} ${filter_args})
  if(arg_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
