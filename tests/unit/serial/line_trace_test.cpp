#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

TEST(LineTraceText, EscapesEverythingButPrintableAscii) {
  const std::pair<std::string, std::string> cases[] = {
      {"AT#C\r", "AT#C\\r"},
      {"AT\\C\r", "AT\\\\C\\r"},
      {std::string("\r\nOK\r\n\0\x7F\x82\xA0\t", 11), "\\r\\nOK\\r\\n\\x00\\x7F\\x82\\xA0\\t"},
      {"", ""},
  };
  for (const auto& [bytes, escaped] : cases) EXPECT_EQ(EscapeTraceBytes(bytes), escaped);
}

TEST(LineTraceText, LinesCarryTimeAndDirection) {
  EXPECT_EQ(FormatTraceLine(0, TraceEvent::kWritten, "AT\r"), "       0 > AT\\r");
  EXPECT_EQ(FormatTraceLine(1234, TraceEvent::kRead, "OK\r\n"), "    1234 < OK\\r\\n");
  // Port events are our own text and stand as they are.
  EXPECT_EQ(FormatTraceLine(7, TraceEvent::kNote, "speed 9600"), "       7 # speed 9600");
}

class LineTraceTest : public testing::Test {
 protected:
  void SetUp() override {
    SetSerialBackend(device, clock);
    device->SetResponder([](const std::string& line) { return line + "\r\nOK\r\n"; });
  }
  void TearDown() override {
    StopLineTrace();
    UseSystemSerialBackend();
  }
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<test::ScriptedDevice> device = std::make_shared<test::ScriptedDevice>(clock);
};

TEST_F(LineTraceTest, FileHoldsEveryWriteReadAndPortEventInOrder) {
  const auto path = std::filesystem::path(testing::TempDir()) / "line_trace_test.trace";
  std::string error;
  ASSERT_TRUE(StartLineTrace(path.string(), error)) << error;
  ASSERT_TRUE(PortOpen("COM1"));
  PortSetSpeed(9600);
  PortWrite("AT\\C\r");
  ReadUntil("OK\r\n", 3);
  PortClose();
  PortClose();  // closing a closed port is no event
  StopLineTrace();

  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line.substr(9));
  const std::vector<std::string> expected = {"# open COM1 (/dev/ttyS0): ok", "# speed 9600",
                                             "> AT\\\\C\\r", "< AT\\\\C\\r\\r\\nOK\\r\\n",
                                             "# close"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(LineTraceTest, UnwritableFileIsReportedAndNothingIsTraced) {
  std::string error;
  EXPECT_FALSE(StartLineTrace("/nonexistent-folder/x.trace", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.trace"), std::string::npos);
  ASSERT_TRUE(PortOpen("COM1"));
  PortWrite("AT\r");  // must not crash without a trace
}

}  // namespace
}  // namespace ta
