# The guides as built: the Windows ones speak of COM ports in the Device
# Manager and of the registry, never of Linux's device files, ports.conf or
# the dialout group; the Linux ones the other way round; the browser's of Web
# Serial and the browser's list of ports, and of neither system's ports.
#   cmake "-DLINUX_GUIDES=<guide>;<guide>" "-DWINDOWS_GUIDES=<guide>;<guide>"
#         "-DWEB_GUIDES=<guide>;<guide>" -P this-file
cmake_minimum_required(VERSION 3.25)

# Regular expressions of what only one platform's guide says.
set(linux_only "/dev/ttyS0" "ports\\.conf" "dialout")
set(windows_only "HKEY_CURRENT_USER\\\\Software\\\\ZEL\\\\taconfig\\\\Setting"
                 "Device Manager|デバイス マネージャー" "COM10")
set(web_only "Web Serial" "Connect|接続する")
set(problems "")
foreach(platform LINUX_GUIDES WINDOWS_GUIDES WEB_GUIDES)
  if(platform STREQUAL "LINUX_GUIDES")
    set(wanted ${linux_only})
    set(unwanted ${windows_only} ${web_only})
  elseif(platform STREQUAL "WINDOWS_GUIDES")
    set(wanted ${windows_only})
    set(unwanted ${linux_only} ${web_only})
  else()
    set(wanted ${web_only})
    set(unwanted ${linux_only} ${windows_only})
  endif()
  list(LENGTH ${platform} guides)
  if(guides EQUAL 0)
    list(APPEND problems "no guide given in ${platform}")
  endif()
  foreach(guide IN LISTS ${platform})
    file(READ "${guide}" text)
    foreach(pattern IN LISTS wanted)
      if(NOT text MATCHES "${pattern}")
        list(APPEND problems "${guide} lacks ${pattern}")
      endif()
    endforeach()
    foreach(pattern IN LISTS unwanted ITEMS "<!-- (end )?only")
      if(text MATCHES "${pattern}")
        list(APPEND problems "${guide} holds ${pattern}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" problems)
  message(FATAL_ERROR "${problems}")
endif()
message(STATUS "each guide speaks of its own platform")
