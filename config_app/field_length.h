// How long a text is as an edit counts it, for the typing limits: in UTF-16
// units, as both toolkits keep an edit's text.
#pragma once

#include <cstddef>
#include <string_view>

namespace ta {

// The UTF-16 units of UTF-8 `text`: one per character, two beyond U+FFFF; a
// byte that begins no valid sequence counts as one replacement character.
std::size_t FieldLength(std::string_view text);

}  // namespace ta
