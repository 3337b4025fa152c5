# taupdate's tests: the firmware image's checks and the windows (the transfer's
# own tests: update_transfer_tests.cmake).

# A supplied image of the wrong size stops configuration with a message that says why.
set(update_short_image "${CMAKE_CURRENT_BINARY_DIR}/update_short_image.bin")
file(WRITE "${update_short_image}" "too short")
add_test(NAME update_firmware_image_of_wrong_size_is_refused
  COMMAND ${CMAKE_COMMAND} -DTA_FIRMWARE_IMAGE=${update_short_image}
          -P ${PROJECT_SOURCE_DIR}/update_app/firmware/check_firmware_image.cmake)
set_tests_properties(update_firmware_image_of_wrong_size_is_refused PROPERTIES
  PASS_REGULAR_EXPRESSION "holds 9 bytes; a firmware image for taupdate must be exactly 29392 bytes")

set(update_fitting_image "${CMAKE_CURRENT_BINARY_DIR}/update_fitting_image.bin")
string(REPEAT "x" 29392 update_fitting_bytes)
file(WRITE "${update_fitting_image}" "${update_fitting_bytes}")
add_test(NAME update_firmware_image_of_right_size_is_taken
  COMMAND ${CMAKE_COMMAND} -DTA_FIRMWARE_IMAGE=${update_fitting_image}
          -P ${PROJECT_SOURCE_DIR}/update_app/firmware/check_firmware_image.cmake)
set_tests_properties(update_firmware_image_of_right_size_is_taken PROPERTIES
  PASS_REGULAR_EXPRESSION "fits")

# The windows, driven by control id against the in-process simulated adapter.
if(TARGET ta_update_app AND TARGET ta_gui_test_support)
  add_executable(update_gui_tests
    update_startup_test.cpp
    update_windows_test.cpp
  )
  target_link_libraries(update_gui_tests PRIVATE
    ta_update_app ta_gui_test_support ta_gui_test_main Qt6::Test GTest::gtest)
  ta_precompile_headers(update_gui_tests qt_tests)
  gtest_discover_tests(update_gui_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The generator embeds a supplied image byte for byte and marks it as not the test image.
add_test(NAME update_firmware_image_supplied_is_embedded
  COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:make_firmware_source>
          -DIMAGE=${update_fitting_image}
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/update_supplied_image.cpp
          -P ${CMAKE_CURRENT_SOURCE_DIR}/update_embed_image_check.cmake)
set_tests_properties(update_firmware_image_supplied_is_embedded PROPERTIES
  PASS_REGULAR_EXPRESSION "embedded as supplied")
