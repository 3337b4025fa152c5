# ta_check_firmware_image(<file>): stops configuration unless <file> is a
# firmware image taupdate can carry, exactly 29392 bytes.
# Also runs as a script: cmake -DTA_FIRMWARE_IMAGE=<file> -P check_firmware_image.cmake
set(TA_FIRMWARE_IMAGE_LENGTH 29392)

function(ta_check_firmware_image file)
  if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
    message(FATAL_ERROR "TA_FIRMWARE_IMAGE: ${file} is not a file")
  endif()
  file(SIZE "${file}" size)
  if(NOT size EQUAL TA_FIRMWARE_IMAGE_LENGTH)
    message(FATAL_ERROR "TA_FIRMWARE_IMAGE: ${file} holds ${size} bytes; a firmware image "
                        "for taupdate must be exactly ${TA_FIRMWARE_IMAGE_LENGTH} bytes")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  ta_check_firmware_image("${TA_FIRMWARE_IMAGE}")
  message(STATUS "TA_FIRMWARE_IMAGE: ${TA_FIRMWARE_IMAGE} fits")
endif()
