// Reading a timer field: the dialog framework's rules for unsigned numbers.
#include <gtest/gtest.h>

#include <optional>

#include "config_app/unsigned_field.h"

namespace ta {
namespace {

// Checks ParseUnsignedField() against a table in which nullopt means refused. Spaces and tabs
// around the number are skipped but line ends are not, and a minus sign is refused even before 0.
TEST(UnsignedField, AcceptsAndRefusesAsTheFrameworkDoes) {
  // Too large a number is capped, not refused: 99999999999 gives 4294967295, the largest 32-bit
  // value.
  const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
      {"5", 5},
      {" 5 ", 5},
      {"\t10\t", 10},
      {"0", 0},
      {"  0", 0},
      {"007", 7},
      {"+3", 3},
      {"11", 11},
      {"4294967295", 4294967295u},
      {"99999999999", 4294967295u},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-1", std::nullopt},
      {"-0", std::nullopt},
      {"5a", std::nullopt},
      {"a5", std::nullopt},
      {"5 5", std::nullopt},
      {"+", std::nullopt},
      {"\n5", std::nullopt},
      {"5\r", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseUnsignedField(text), expected) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace ta
