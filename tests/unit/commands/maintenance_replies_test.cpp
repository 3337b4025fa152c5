#include "commands/maintenance_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace ta::test {
namespace {

TEST(FirmwareVersionFromReply, TakesTheFirstLineAfterTheEcho) {
  struct Case {
    std::string reply;
    std::string expected;
  } const cases[] = {
      {"ATI3\r\r\nKORVIA X-7 Ver 1.10\r\n\r\nOK\r\n", "KORVIA X-7 Ver 1.10"},
      {"", ""},
      {"ATI3\r\r\nKORVIA X-7 Ver", ""},  // no CR after the first "\r\n"
      {"ATI3\r", ""},                    // the echo alone is no version
      {"ATI3\r\r\n\r\nOK\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FirmwareVersionFromReply(c.reply), c.expected) << c.reply;
}

}  // namespace
}  // namespace ta::test
