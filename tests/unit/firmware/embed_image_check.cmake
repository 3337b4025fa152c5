# Runs make_firmware_source on a supplied image and checks what it embeds.
#   cmake -DGENERATOR=<make_firmware_source> -DIMAGE=<file> -DOUT=<file.cpp> -P this-file
execute_process(COMMAND "${GENERATOR}" "${OUT}" "${IMAGE}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_firmware_source failed on ${IMAGE}")
endif()
file(READ "${OUT}" source)
if(NOT source MATCHES "kFirmwareIsTestImage = false;")
  message(FATAL_ERROR "a supplied image was taken for the test image")
endif()
# The supplied file is 29392 bytes of 'x': 0x78 everywhere, nothing else.
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F]" bytes "${source}")
list(LENGTH bytes count)
list(REMOVE_DUPLICATES bytes)
if(NOT count EQUAL 29392 OR NOT bytes STREQUAL "0x78")
  message(FATAL_ERROR "embedded ${count} bytes (${bytes}), expected 29392 bytes of 0x78")
endif()
message(STATUS "embedded as supplied")
