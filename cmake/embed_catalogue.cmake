# cmake -DINPUT=x.mo -DOUTPUT=x.cpp -DHEADER=dir/x.h -DNAMESPACE=ta::y -DNAME=kX
#       -P embed_catalogue.cmake
# Makes a compiled catalogue into the constant NAME (a span of its bytes) that HEADER declares.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
"// Made from ${input_name} by cmake/embed_catalogue.cmake; not to be edited.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

namespace {
const std::uint8_t kBytes[${size}] = {
    ${bytes}
};
}  // namespace

const std::span<const std::uint8_t> ${NAME}(kBytes, ${size});

}  // namespace ${NAMESPACE}
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
