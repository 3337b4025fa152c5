// An edit's length as the typing limits count it: UTF-16 units of the UTF-8 text.
#include <gtest/gtest.h>

#include <string>

#include "config_app/field_length.h"

namespace ta {
namespace {

TEST(FieldLength, CountsAsTheEditsDo) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"0312345678", 10},
      {"１２３", 3},            // full-width digits: one unit each, three bytes each
      {"\xF0\x9F\x93\x9E", 2},  // beyond U+FFFF: a surrogate pair
      {"\xC3\xA9"
       "1",
       2},
      {"\x80"
       "1",
       2},              // a stray continuation byte: one replacement character
      {"\xE3\x81", 2},  // cut short at the end: each byte one
      {"\xE3"
       "12",
       3},  // a lead byte without its continuation
      {"\xFF", 1},
  };
  for (const auto& [text, units] : cases) EXPECT_EQ(FieldLength(text), units) << text;
}

}  // namespace
}  // namespace ta
