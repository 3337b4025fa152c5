# A windows program on Windows: Win32 dialogs (desktop/win32/), one exe with
# the runtime linked in, its manifest (desktop/win32/program.manifest), its
# icon (resource 128) drawn on the build machine from its shape, and its
# version with the project's publisher.
#   ta_add_win32_program(NAME DESCRIPTION ICON_SHAPE_HEADER LIBRARY...)
# Any exe's version resource (cmake/win32_version.rc.in), named as the
# target's output:
#   ta_win32_version(TARGET DESCRIPTION)
include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)

function(ta_win32_version target ta_version_description)
  get_target_property(ta_version_name ${target} OUTPUT_NAME)
  if(NOT ta_version_name)
    set(ta_version_name ${target})
  endif()
  string(REPLACE "." "," ta_version_commas "${PROJECT_VERSION}")
  set(resource "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/win32_version.rc.in "${resource}" @ONLY)
  target_sources(${target} PRIVATE "${resource}")
endfunction()

function(ta_add_win32_program ta_program ta_program_description icon_shape)
  set(ta_program_icon "${CMAKE_CURRENT_BINARY_DIR}/${ta_program}.ico")
  add_custom_command(
    OUTPUT "${ta_program_icon}"
    COMMAND "${TA_HOST_ICON_MAKER}" ${ta_program} "${ta_program_icon}"
    DEPENDS ta_host_tools "${TA_HOST_ICON_MAKER}" ${icon_shape}
    COMMENT "Drawing ${ta_program}'s Windows icon"
    VERBATIM)
  set(ta_program_manifest "${PROJECT_SOURCE_DIR}/desktop/win32/program.manifest")
  set(resources "${CMAKE_CURRENT_BINARY_DIR}/${ta_program}.rc")
  configure_file(${PROJECT_SOURCE_DIR}/desktop/win32/program.rc.in "${resources}" @ONLY)
  set_source_files_properties("${resources}" PROPERTIES OBJECT_DEPENDS
                              "${ta_program_icon};${ta_program_manifest}")
  add_executable(${ta_program} WIN32 win32_main.cpp "${resources}")
  ta_win32_version(${ta_program} "${ta_program_description}")
  target_link_libraries(${ta_program} PRIVATE ${ARGN} ta_win32_host)
endfunction()
