// Filling a translated text's numbered places, as Qt's arg() does.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ta {

// `text` with every "%1" … "%9" replaced by the value of that number (the
// first value for "%1"), in one pass: a value is never read for places of its
// own. A place without a value stays as it is.
std::string WithArguments(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace ta
