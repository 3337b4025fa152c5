# cmake/platform_sections.cmake on small sources: each platform keeps its own
# sections, byte for byte, and a source it cannot read stops the build.
#   cmake -DCUTTER=<platform_sections.cmake> -DWORK=<folder> -P this-file
cmake_minimum_required(VERSION 3.25)

function(cut source platform result output)
  file(WRITE "${WORK}/source.html" "${source}")
  file(REMOVE "${WORK}/out.html")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${WORK}/source.html -DOUTPUT=${WORK}/out.html
            -DPLATFORM=${platform} -P "${CUTTER}"
    RESULT_VARIABLE code ERROR_VARIABLE errors)
  set(${result} "${code}" PARENT_SCOPE)
  set(text "")
  if(EXISTS "${WORK}/out.html")
    file(READ "${WORK}/out.html" text)
  endif()
  set(${output} "${text}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}")
string(CONCAT source "<p>both; \\ [x]</p>\n<!-- only linux -->\n<p>/dev/ttyS0</p>\n"
       "<!-- end only -->\n<!-- only windows -->\n<p>HKCU\\Software</p>\n\n<!-- end only -->\n"
       "<p>end</p>")
set(expected_linux "<p>both; \\ [x]</p>\n<p>/dev/ttyS0</p>\n<p>end</p>")
set(expected_windows "<p>both; \\ [x]</p>\n<p>HKCU\\Software</p>\n\n<p>end</p>")
foreach(platform linux windows)
  cut("${source}" ${platform} result output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected_${platform})
    message(FATAL_ERROR "${platform}: exit ${result}, got [${output}], want [${expected_${platform}}]")
  endif()
endforeach()
# A section of several platforms, for each of them.
string(CONCAT source "<!-- only linux windows -->\n<p>COM1</p>\n<!-- end only -->\n"
       "<!-- only web -->\n<p>chooser</p>\n<!-- end only -->\n")
foreach(platform expected IN ZIP_LISTS "linux;windows;web" "<p>COM1</p>\n;<p>COM1</p>\n;<p>chooser</p>\n")
  cut("${source}" ${platform} result output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${platform}: exit ${result}, got [${output}], want [${expected}]")
  endif()
endforeach()
cut("<p>no sections</p>\n" windows result output)
if(NOT output STREQUAL "<p>no sections</p>\n")
  message(FATAL_ERROR "a source without sections came out as [${output}]")
endif()

# Sources it refuses, with what it says.
set(refused
  "a\n<!-- only linux -->\nb\n"
  "a\n<!-- only linux -->\nb\n<!-- only windows -->\nc\n<!-- end only -->\n"
  "a\n<!-- only macos -->\nb\n<!-- end only -->\n"
  "a\n<!-- only linux macos -->\nb\n<!-- end only -->\n"
  "a<!-- only linux -->\nb\n<!-- end only -->\n"
  "a\nb\n<!-- end only -->\n")
set(messages "does not end" "does not end" "names no platform" "names no platform"
    "must begin its line" "never began")
foreach(source said IN ZIP_LISTS refused messages)
  cut("${source}" linux result output)
  if(result EQUAL 0 OR NOT errors MATCHES "${said}")
    message(FATAL_ERROR "[${source}] was taken (exit ${result}): ${errors}")
  endif()
endforeach()
cut("a\n" solaris result output)
if(result EQUAL 0 OR NOT errors MATCHES "not one of linux;windows;web")
  message(FATAL_ERROR "an unknown platform was taken: ${errors}")
endif()
message(STATUS "every platform keeps its own sections")
