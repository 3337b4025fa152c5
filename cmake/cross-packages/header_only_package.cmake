# A header-only package of the build machine for a cross build: its headers
# through a folder of their own, so that the rest of the build machine's
# /usr/include (glibc's headers) never reaches the target compiler.
function(ta_header_only_package target header_dir)
  if(TARGET ${target})
    return()
  endif()
  get_filename_component(name "${header_dir}" NAME)
  set(include_dir "${CMAKE_BINARY_DIR}/cross-headers/${name}")
  file(MAKE_DIRECTORY "${include_dir}")
  if(NOT EXISTS "${include_dir}/${name}")
    file(CREATE_LINK "${header_dir}" "${include_dir}/${name}" SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include_dir}")
endfunction()
