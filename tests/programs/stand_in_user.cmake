# The user of the built windows programs, loaded into them as a Qt generic
# plugin: the end-to-end tests and the package check (scripts/check-package,
# also on a build without the test suites) press its buttons.
set(TA_STAND_IN_PLUGIN_DIR "${PROJECT_BINARY_DIR}/tests/programs/plugins")
add_library(stand_in_user_plugin MODULE "${CMAKE_CURRENT_LIST_DIR}/stand_in_user_plugin.cpp")
set_target_properties(stand_in_user_plugin PROPERTIES
  AUTOMOC ON
  LIBRARY_OUTPUT_DIRECTORY "${TA_STAND_IN_PLUGIN_DIR}/generic")
target_link_libraries(stand_in_user_plugin PRIVATE Qt6::Widgets)
