# taupdate end to end: the built program against tasim, with a stand-in user
# loaded into it as a Qt generic plugin.
if(TARGET taupdate AND TARGET tasim)
  set(update_e2e_plugin_dir "${CMAKE_CURRENT_BINARY_DIR}/update_plugins")
  add_library(update_e2e_driver MODULE update_e2e_driver.cpp)
  set_target_properties(update_e2e_driver PROPERTIES
    AUTOMOC ON
    LIBRARY_OUTPUT_DIRECTORY "${update_e2e_plugin_dir}/generic")
  target_link_libraries(update_e2e_driver PRIVATE Qt6::Widgets)

  add_executable(update_e2e_tests update_e2e_test.cpp)
  target_link_libraries(update_e2e_tests PRIVATE ta_update Qt6::Core GTest::gtest_main)
  target_include_directories(update_e2e_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(update_e2e_tests PRIVATE
    TASIM_PATH="$<TARGET_FILE:tasim>"
    TAUPDATE_PATH="$<TARGET_FILE:taupdate>"
    UPDATE_E2E_PLUGIN_DIR="${update_e2e_plugin_dir}")
  add_dependencies(update_e2e_tests tasim taupdate update_e2e_driver)
  gtest_discover_tests(update_e2e_tests TEST_FILTER "-*Realtime*")
  gtest_discover_tests(update_e2e_tests TEST_FILTER "*Realtime*" PROPERTIES LABELS realtime)
endif()
