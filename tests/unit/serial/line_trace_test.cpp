#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"
#include "tests/support/standard_input.h"

namespace ta {
namespace {

TEST(LineTraceText, EscapesEverythingButPrintableAscii) {
  // A backslash in the data is doubled so that it cannot be mistaken for the start of an escape.
  // The explicit length 11 keeps the zero byte and what follows it, where a plain C string would
  // end.
  const std::pair<std::string, std::string> cases[] = {
      {"AT#C\r", "AT#C\\r"},
      {"AT\\C\r", "AT\\\\C\\r"},
      {std::string("\r\nOK\r\n\0\x7F\x82\xA0\t", 11), "\\r\\nOK\\r\\n\\x00\\x7F\\x82\\xA0\\t"},
      {"", ""},
  };
  for (const auto& [bytes, escaped] : cases) EXPECT_EQ(EscapeTraceBytes(bytes), escaped);
}

TEST(LineTraceText, LinesCarryTimeAndDirection) {
  // The time is right-aligned in eight columns, followed by a space, the direction mark and
  // another space.
  EXPECT_EQ(FormatTraceLine(0, TraceEvent::kWritten, "AT\r"), "       0 > AT\\r");
  EXPECT_EQ(FormatTraceLine(1234, TraceEvent::kRead, "OK\r\n"), "    1234 < OK\\r\\n");
  // Port events are our own text and stand as they are.
  EXPECT_EQ(FormatTraceLine(7, TraceEvent::kNote, "speed 9600"), "       7 # speed 9600");
}

class LineTraceTest : public testing::Test {
 protected:
  void SetUp() override {
    device->SetResponder([](const std::string& line) { return line + "\r\nOK\r\n"; });
  }
  // Also ends the trace of a test that left early on a failed assertion. Stopping when no trace
  // runs does no harm.
  void TearDown() override { StopLineTrace(); }
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<test::ScriptedDevice> device = std::make_shared<test::ScriptedDevice>(clock);
  ScopedSerialBackend backend{device, clock};
};

TEST_F(LineTraceTest, FileHoldsEveryWriteReadAndPortEventInOrder) {
  const auto path = std::filesystem::path(testing::TempDir()) / "line_trace_test.trace";
  std::string error;
  ASSERT_TRUE(StartLineTrace(path.string(), {}, error)) << error;
  ASSERT_TRUE(PortOpen("COM1"));
  PortSetSpeed(9600);
  PortWrite("AT\\C\r");
  ReadUntil("OK\r\n", 3);
  PortClose();
  PortClose();  // closing a closed port is no event
  EXPECT_EQ(StopLineTrace(), "");

  std::ifstream file(path);
  std::vector<std::string> lines;
  // Cuts off the eight time columns and the space after them, so the comparison covers marks and
  // text but no times.
  for (std::string line; std::getline(file, line);) lines.push_back(line.substr(9));
  const std::vector<std::string> expected = {"# open COM1 (" + DefaultPortPath("COM1") + "): ok",
                                             "# speed 9600", "> AT\\\\C\\r",
                                             "< AT\\\\C\\r\\r\\nOK\\r\\n", "# close"};
  EXPECT_EQ(lines, expected);
#ifndef _WIN32  // Windows files carry their folder's access rights, no mode
  // The trace holds everything sent over the line, so nobody but the owner may read it.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

TEST_F(LineTraceTest, UnwritableFileIsReportedAndNothingIsTraced) {
  // A trace already running ends with the refused one: the channel is left untraced.
  const auto earlier = std::filesystem::path(testing::TempDir()) / "line_trace_earlier.trace";
  std::string error;
  ASSERT_TRUE(StartLineTrace(earlier.string(), {}, error)) << error;
  EXPECT_FALSE(StartLineTrace("/nonexistent-folder/x.trace", {}, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.trace"), std::string::npos);
  ASSERT_TRUE(PortOpen("COM1"));
  PortWrite("AT\r");  // must not crash without a trace
  PortClose();
  std::ifstream file(earlier);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "");
}

// Nothing that is not a trace of its own is changed: the file is checked
// before it is emptied, and a FIFO without a reader is not waited on.
TEST_F(LineTraceTest, APathThatIsNoPlaceForATraceIsRefusedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / "line_trace_places";
  // Leftovers of an earlier run would make the creation of the links below fail.
  fs::remove_all(folder);
  fs::create_directories(folder / "a-folder");
  const fs::path backup = folder / "backup.json";
  std::ofstream(backup) << "{\"keep\": 1}";
  // A second name for the same file: comparing path texts would miss it, yet emptying it would
  // empty the backup.
  fs::create_hard_link(backup, folder / "hard-link");
  struct Case {
    fs::path path;
    const char* why;
  };
  std::vector<Case> cases = {
      {backup, "which this command uses"},
      {folder / "hard-link", "which this command uses"},
  };
#ifdef _WIN32
  cases.push_back({"NUL", "not a regular file"});
  // Only the folder's name is looked for here, not the system's wording.
  cases.push_back({folder / "a-folder", "a-folder"});
#else
  fs::create_symlink(backup, folder / "link");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  cases.push_back({folder / "link", "symbolic link"});
  cases.push_back({folder / "fifo", "not a regular file"});
  cases.push_back({folder / "a-folder", "Is a directory"});
  cases.push_back({"/dev/null", "not a regular file"});
#endif
  for (const Case& c : cases) {
    std::string error;
    // The second argument lists the files the command is using, which must not become the trace.
    EXPECT_FALSE(StartLineTrace(c.path.string(), {backup.string()}, error)) << c.path;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
  }
  {  // closed before the folder goes: Windows removes no open file
    std::ifstream in(backup);
    // The content is checked after all the refusals: had one of them emptied the file first, it
    // would show here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"keep\": 1}");
  }
  fs::remove_all(folder);
}

// What a refusal made it takes back, and a trace nothing was written to goes
// at a command's refusal when the trace made its file; a file that was there
// before stays, and a trace that holds something goes on.
TEST_F(LineTraceTest, ATraceFileMadeForNothingIsNotLeftBehind) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / "line_trace_left";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path fresh = folder / "new.json";
  std::string error;
  // backup new.json --trace new.json
  EXPECT_FALSE(StartLineTrace(fresh.string(), {fresh.string()}, error));
  EXPECT_NE(error.find("which this command uses"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(fresh));

  ASSERT_TRUE(StartLineTrace(fresh.string(), {}, error)) << error;
  DiscardUnusedLineTrace();
  EXPECT_FALSE(fs::exists(fresh));
  const fs::path earlier = folder / "earlier.trace";
  std::ofstream(earlier) << "an earlier trace";
  ASSERT_TRUE(StartLineTrace(earlier.string(), {}, error)) << error;
  DiscardUnusedLineTrace();
  EXPECT_TRUE(fs::exists(earlier));

  ASSERT_TRUE(StartLineTrace(fresh.string(), {}, error)) << error;
  ASSERT_TRUE(PortOpen("COM1"));
  DiscardUnusedLineTrace();
  PortClose();
  EXPECT_EQ(StopLineTrace(), "");
  std::ifstream in(fresh);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("# close"), std::string::npos) << "traced on after the discard: " << text;
  in.close();
  fs::remove_all(folder);
}

// restore - reads standard input: a trace into the file it comes from would empty it first.
TEST_F(LineTraceTest, TheFileStandardInputComesFromIsNotTraced) {
  const auto path = std::filesystem::path(testing::TempDir()) / "line_trace_stdin.json";
  std::ofstream(path, std::ios::binary) << "{\"keep\": 1}";
  {
    const test::StandardInputFrom input(path.string());
    ASSERT_TRUE(input.ok());
    std::string error;
    // kStandardInputFile stands in the list for whatever file standard input comes from, since
    // that file has no path on the command line.
    EXPECT_FALSE(StartLineTrace(path.string(), {kStandardInputFile}, error));
    EXPECT_NE(error.find("which this command uses"), std::string::npos) << error;
  }
  // The 11 bytes are the whole text written above, so the file was not emptied.
  EXPECT_EQ(std::filesystem::file_size(path), 11u);
  std::filesystem::remove(path);
}

#ifndef _WIN32
// A disk that fills up mid-trace (here: a file size limit) is reported when the trace ends.
TEST_F(LineTraceTest, AWriteThatFailsIsReportedAtTheEnd) {
  const auto path = std::filesystem::path(testing::TempDir()) / "line_trace_full.trace";
  std::string error;
  ASSERT_TRUE(StartLineTrace(path.string(), {}, error)) << error;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with EFBIG instead.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, because an ordinary process may raise that one again up to the
  // hard limit.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ASSERT_TRUE(PortOpen("COM1"));
  // Each of these lines takes 21 bytes: 11 for time and mark, 9 for the escaped command, 1 for the
  // line end. Five make 105, well past the limit of 64.
  for (int i = 0; i < 5; ++i) PortWrite("AT$N9=5\r");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(StopLineTrace(), std::strerror(EFBIG));
  EXPECT_EQ(StopLineTrace(), "") << "told once";
}
#endif

}  // namespace
}  // namespace ta
