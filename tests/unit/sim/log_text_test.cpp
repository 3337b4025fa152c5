#include "sim/log_text.h"

#include <gtest/gtest.h>

namespace ta::sim {
namespace {

TEST(LogText, ReadsAsSentAndStaysUnambiguous) {
  const std::pair<std::string, std::string> cases[] = {
      {"AT\\C\r", "AT\\C"},
      {"AT$N9=10\r", "AT$N9=10"},
      {"AT&Z3=\"a b\"\r", "AT&Z3=\"a b\""},
      {std::string("\n\t\0\x7F\xFF\r", 6), "\\x0a\\x09\\x00\\x7f\\xff"},
      // A backslash before "x" is written as a byte, so "\x41" typed stays four characters.
      {"AT\\x41\\\r", "AT\\x5cx41\\"},
      {"\r", ""},
  };
  for (const auto& [line, logged] : cases) EXPECT_EQ(LogText(line), logged) << logged;
}

}  // namespace
}  // namespace ta::sim
