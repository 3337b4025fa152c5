# taupdate's windows on the Qt host, driven by control id against the in-process
# simulated adapter (their logic on the fake host: tests/unit/update_app; the
# transfer and the image: tests/unit/firmware).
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
