# The firmware image and the transfer: no widgets, so built with or without the
# windows, and on Windows (without the pseudo-terminal test).
add_executable(update_transfer_tests
  ${CMAKE_CURRENT_LIST_DIR}/update_firmware_image_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_transfer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_tick_schedule_test.cpp
)
target_link_libraries(update_transfer_tests PRIVATE ta_update ta_test_support GTest::gtest_main)
ta_precompile_headers(update_transfer_tests tests)
ta_discover_tests(update_transfer_tests)
if(NOT WIN32)
  target_sources(update_transfer_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/update_transfer_pty_test.cpp)
endif()
