# Programs that a cross build runs on the build machine: the generator that
# makes the firmware image into constant data, the maker of the programs'
# Windows icons, and tasim for the tests under wine. Either a native build of this project given as TA_HOST_TOOLS_DIR, or
# built here with the build machine's compiler (TA_HOST_TOOLS_ONLY).
# Gives TA_HOST_FIRMWARE_GENERATOR, TA_HOST_ICON_MAKER, TA_HOST_TASIM and the target ta_host_tools.
if(TARGET ta_host_tools)
  return()
endif()

set(TA_HOST_TOOLS_DIR "" CACHE PATH
    "A native build of this project whose make_firmware_source and tasim a cross build runs; empty builds them")

if(TA_HOST_TOOLS_DIR)
  get_filename_component(ta_host_dir "${TA_HOST_TOOLS_DIR}" ABSOLUTE)
  add_custom_target(ta_host_tools)
else()
  include(ExternalProject)
  set(ta_host_dir "${CMAKE_BINARY_DIR}/host-tools")
  set(ta_host_targets make_firmware_source make_program_icon)
  if(TA_BUILD_TESTS)
    list(APPEND ta_host_targets tasim)
  endif()
  ExternalProject_Add(ta_host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${ta_host_dir}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTA_HOST_TOOLS_ONLY=ON -DTA_BUILD_GUI=OFF
               -DTA_BUILD_TESTS=OFF -DTA_WARNINGS_AS_ERRORS=ON
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${ta_host_targets}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${ta_host_dir}/firmware/make_firmware_source" "${ta_host_dir}/sim/tasim"
                     "${ta_host_dir}/packaging/windows/icon/make_program_icon"
    USES_TERMINAL_BUILD ON)
endif()

set(TA_HOST_FIRMWARE_GENERATOR "${ta_host_dir}/firmware/make_firmware_source" CACHE INTERNAL
    "The firmware generator a cross build runs")
set(TA_HOST_ICON_MAKER "${ta_host_dir}/packaging/windows/icon/make_program_icon" CACHE INTERNAL
    "The maker of the Windows icons a cross build runs")
set(TA_HOST_TASIM "${ta_host_dir}/sim/tasim" CACHE INTERNAL "tasim for the tests under wine")
