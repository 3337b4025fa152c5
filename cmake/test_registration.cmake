# ta_discover_tests(target [CATCHING pattern...]): the target's GoogleTest
# cases as CTest tests. Those named *Realtime* wait real seconds: they carry
# the label realtime, which the fast test preset leaves out. Cases matching a
# CATCHING pattern catch an exception thrown through our code; a build whose
# code catches none (the browser's, TA_NO_EXCEPTION_CATCHING) leaves them out.
function(ta_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "CATCHING")
  set(left_out "*Realtime*")
  if(TA_NO_EXCEPTION_CATCHING AND arg_CATCHING)
    list(APPEND left_out ${arg_CATCHING})
  endif()
  list(JOIN left_out ":" left_out)
  ta_register_gtest_filter(${target} "-${left_out}")
  ta_register_gtest_filter(${target} "*Realtime*" LABELS realtime)
endfunction()

# A native build lists every case; a cross build runs under an emulator (wine),
# where each start costs a noticeable fraction of a second, so it adds one CTest
# test per target and filter.
function(ta_register_gtest_filter target filter)
  if(NOT CMAKE_CROSSCOMPILING)
    if(ARGN)
      gtest_discover_tests(${target} TEST_FILTER "${filter}" PROPERTIES ${ARGN})
    else()
      gtest_discover_tests(${target} TEST_FILTER "${filter}")
    endif()
    return()
  endif()
  set(name ${target})
  if(NOT filter MATCHES "^-")
    string(REGEX REPLACE "[^A-Za-z0-9_]" "" suffix "${filter}")
    string(APPEND name ".${suffix}")
  endif()
  add_test(NAME ${name} COMMAND ${target} "--gtest_filter=${filter}")
  if(ARGN)
    set_tests_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()
