# cmake -DINPUT=ja.mo -DOUTPUT=japanese_catalogue.cpp -P embed_catalogue.cmake
# Makes a compiled catalogue into the constant that cli/japanese_catalogue.h declares.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
"// Made from ja.mo by cli/po/embed_catalogue.cmake; not to be edited.
#include \"cli/japanese_catalogue.h\"

namespace ta::cli {

namespace {
const std::uint8_t kBytes[${size}] = {
    ${bytes}
};
}  // namespace

const std::span<const std::uint8_t> kJapaneseCatalogue(kBytes, ${size});

}  // namespace ta::cli
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
