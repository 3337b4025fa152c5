/*
 * Checks how EscapeBytes spells control, quote and high bytes.
 */
#include "sim/escape.h"

#include <gtest/gtest.h>

namespace ta::sim {
namespace {

TEST(EscapeBytes, WritesControlBytesAndBackslashesAsInC) {
  EXPECT_EQ(EscapeBytes("AT\\C\r"), "AT\\\\C\\r");
  // The explicit length keeps the zero byte inside the string.
  EXPECT_EQ(EscapeBytes(std::string("\n\t\"\0\x7F\xFF", 6)), "\\n\\t\\\"\\x00\\x7f\\xff");
  EXPECT_EQ(EscapeBytes("AT$N9=10"), "AT$N9=10");
}

}  // namespace
}  // namespace ta::sim
