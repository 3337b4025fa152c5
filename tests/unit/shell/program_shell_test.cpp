// A program's run in the shell: the stored port in and out, one copy only, and
// the end asked for from outside.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "desktop/host/dialog_logic.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/program_shell.h"
#include "serial/channel.h"
#include "tests/support/fake_program_host.h"

namespace ta {
namespace {

using std::chrono::milliseconds;

constexpr int kWindow = 300;

// A window with an OK button and no Cancel, so a result of kIdCancel shows that it was ended by
// something other than its button.
class Window : public DialogLogic {
 public:
  explicit Window(DialogHost& host)
      : DialogLogic(
            host,
            DialogTemplate{
                kWindow, "w", 10, 10, kDialogPlain, {PushButton(kIdOk, "OK", {0, 0, 5, 5})}}) {}
};

// Lets a test supply the body of the run as a function. The default does nothing, so a run without
// windows simply finishes.
class Program : public ProgramShell {
 public:
  explicit Program(ProgramHost& host) : ProgramShell(host) {}
  std::function<void()> windows = [] {};
  int windowRuns = 0;
  bool endedFromOutsideAfter = false;

 protected:
  void RunWindows() override {
    ++windowRuns;
    windows();
    // Read after the windows have returned but still inside the run, which is when a program would
    // have to decide whether to go on.
    endedFromOutsideAfter = EndedFromOutside();
  }
};

class ProgramShellTest : public ::testing::Test {
 protected:
  // An abandoned link is state outside the fixture. Without this it would carry over from the
  // tests that end a program from outside.
  void TearDown() override { ResumeLink(); }
  test::FakeProgramHost host_;
};

TEST_F(ProgramShellTest, StoredPortIsTakenAndWrittenBack) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* seen;
  };
  const Case cases[] = {{nullptr, "COM1"}, {"COM7", "COM7"}, {"COMX", "COMX"},
                        {"CO", "COM1"},    {"", "COM1"},     {"COM12", "COM12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    test::FakeProgramHost host;
    if (c.stored) host.SetStoredPort(c.stored);
    Program program(host);
    std::string seen;
    program.windows = [&] {
      seen = g_portName;
      // Index 3 is the first character of the number, so COM12 becomes COM62. The write is in
      // range because names shorter than four characters have already been replaced by COM1.
      g_portName[3] = '6';
    };
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(host.StoredPortValue(), std::string(c.seen).replace(3, 1, "6"));
  }
}

TEST_F(ProgramShellTest, SecondCopyShowsNothingAndStoresNothing) {
  host_.SetOtherCopyRunning(true);
  Program program(host_);
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(program.windowRuns, 0);
  EXPECT_FALSE(host_.StoredPortValue().has_value());
}

TEST_F(ProgramShellTest, EndFromOutsideClosesTheWindowsAbandonsTheLinkAndStoresNothing) {
  host_.SetStoredPort("COM3");
  Program program(host_);
  int result = -1;
  std::vector<milliseconds> closerAfterEnd;
  program.windows = [&] {
    // Differs from the stored COM3, so the last check can tell a skipped write from one that
    // stored the same name.
    g_portName = "COM4";
    Window window(host_);
    host_.OnDialog(kWindow, [&](test::FakeWindow&) {
      host_.RequestEnd();
      // Taken straight after the request, while the closer is still running; by the end of the run
      // its timer is gone.
      closerAfterEnd = host_.RunningTimers();
    });
    result = window.DoModal();
  };
  // Run alone would not connect the host's request to the program; this wrapper does so for the
  // length of the run.
  EXPECT_EQ(RunEndingOnRequest(program), 0);
  EXPECT_EQ(result, kIdCancel) << "ended by the host as by a Cancel, not by its OK";
  EXPECT_TRUE(program.endedFromOutsideAfter);
  EXPECT_TRUE(LinkAbandoned());
  EXPECT_EQ(closerAfterEnd, std::vector<milliseconds>{milliseconds(50)});
  EXPECT_TRUE(host_.RunningTimers().empty()) << "the closer stops with the run";
  EXPECT_EQ(host_.StoredPortValue(), "COM3");
}

TEST_F(ProgramShellTest, CloserEndsAWindowOpenedAfterTheRequest) {
  Program program(host_);
  int lateResult = -1;
  program.windows = [&] {
    // The request comes while no window is open, so there is nothing to close yet and the closer
    // has to catch the next one.
    program.EndFromOutside();
    // A step that was waiting on the link goes on and opens a window: the
    // closer's next tick ends it, with no step of the user.
    Window late(host_);
    host_.OnDialog(kWindow, [&](test::FakeWindow& window) {
      host_.FireTimers();
      EXPECT_FALSE(window.IsShown());
    });
    lateResult = late.DoModal();
  };
  program.Run();
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(lateResult, kIdCancel);
}

TEST_F(ProgramShellTest, NoRequestOnceTheRunIsOver) {
  Program program(host_);
  EXPECT_EQ(RunEndingOnRequest(program), 0);
  // Nothing was stored beforehand, so a value here shows that the run ended normally and wrote its
  // port.
  EXPECT_TRUE(host_.StoredPortValue().has_value());
  host_.RequestEnd();  // the watch has ended with the run: nothing is called
  EXPECT_TRUE(host_.RunningTimers().empty()) << "the closer was started";
}

}  // namespace
}  // namespace ta
