# ta_check_firmware_image(<file>): stops configuration unless <file> is a
# firmware image taupdate can carry, exactly 29392 bytes.
# Also runs as a script: cmake -DTA_FIRMWARE_IMAGE=<file> -P check_firmware_image.cmake
# The length comes from the layout header that the programs and the generator use.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/image_layout.h" ta_image_length_line
     REGEX "kImageLength = [0-9]+")
string(REGEX REPLACE ".*kImageLength = ([0-9]+).*" "\\1" TA_FIRMWARE_IMAGE_LENGTH
       "${ta_image_length_line}")
if(NOT TA_FIRMWARE_IMAGE_LENGTH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "image_layout.h: kImageLength not found")
endif()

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
