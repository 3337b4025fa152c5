# taupdate end to end: the built program against tasim, with the stand-in user.
if(TARGET taupdate AND TARGET tasim)
  add_executable(update_e2e_tests update_e2e_test.cpp)
  target_link_libraries(update_e2e_tests PRIVATE ta_update Qt6::Core GTest::gtest_main)
  target_include_directories(update_e2e_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(update_e2e_tests PRIVATE
    TASIM_PATH="$<TARGET_FILE:tasim>"
    TAUPDATE_PATH="$<TARGET_FILE:taupdate>"
    STAND_IN_PLUGIN_DIR="${stand_in_plugin_dir}")
  add_dependencies(update_e2e_tests tasim taupdate stand_in_user_plugin)
  ta_discover_tests(update_e2e_tests)
endif()
