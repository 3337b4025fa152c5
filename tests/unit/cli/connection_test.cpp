// Finding the adapter on a scripted line, on a manual clock: what the exit-3
// message says about what came back instead of the adapter's answer.
#include "cli/connection.h"

#include <gtest/gtest.h>

#include "cli/printable_text.h"
#include "serial/channel.h"
#include "tests/support/scripted_device.h"

namespace ta::cli {
namespace {

TEST(Connection, WhatCameBackInsteadOfTheAdapterIsTold) {
  struct Case {
    std::string reply;  // to the identification command
    ProbeAnswer answer;
    std::string told;
  };
  const Case cases[] = {
      {"", ProbeAnswer::kNothing, "no answer on COM1 (/dev/ttyX) at 9600 bit/s: check the cable"},
      {"\xFF\x1B\x80", ProbeAnswer::kNotTheAdapter,
       "something answered on COM1 (/dev/ttyX), but not as the adapter does "
       "(\"\\xFF\\x1B\\x80\")"},
      {"ATE1Q0V1I4\r\r\nOK\r\n", ProbeAnswer::kNotTheAdapter, "but not as the adapter does"},
      {"ATE1Q0V1I4\r\r\nERROR\r\n", ProbeAnswer::kError,
       "a device on COM1 (/dev/ttyX) answered ERROR to the identification"},
  };
  for (const Case& c : cases) {
    auto clock = std::make_shared<ManualClock>();
    auto device = std::make_shared<test::ScriptedDevice>(clock);
    device->SetResponder([&](const std::string&) { return c.reply; });
    SetSerialBackend(device, clock);
    std::vector<std::int32_t> tried;
    const FoundAdapter found =
        FindAdapter("COM1", 9600, {[&](std::int32_t speed) { tried.push_back(speed); }, {}});
    UseSystemSerialBackend();
    EXPECT_EQ(found.result, FoundAdapter::Result::kNoAdapter);
    EXPECT_EQ(found.answer, c.answer) << c.told;
    EXPECT_EQ(tried, std::vector<std::int32_t>{9600});
    const std::string problem = NoAdapterProblem({"COM1", "/dev/ttyX"}, found, 9600);
    EXPECT_NE(ShownMessage(problem).find(c.told), std::string::npos) << ShownMessage(problem);
  }
  // Noise at one speed and ERROR at another: the ERROR says the most.
  EXPECT_EQ(ClassifyProbeReplies(std::vector<std::string>{"", "\xFE", "\r\nERROR\r\n", ""}),
            ProbeAnswer::kError);
  EXPECT_EQ(ClassifyProbeReplies(std::vector<std::string>{"", ""}), ProbeAnswer::kNothing);
}

}  // namespace
}  // namespace ta::cli
