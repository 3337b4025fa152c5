// The built taconfig and taupdate against tasim's faults on a pseudo-terminal,
// on the offscreen platform, with a stand-in user pressing the buttons: each
// fault ends in the message the programs give for it, within the waits' limits,
// and never in a hang. A taconfig killed with SIGKILL does not keep the next
// start from running. Tests named Realtime wait out real limits.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "serial/serial.h"
#include "tests/support/program_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/tasim_process.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool WaitFor(const std::function<bool()>& condition, milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  while (!condition()) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

// A built program in `home`, with the stand-in user pressing `presses`.
class Program : public ProgramProcess {
 public:
  Program(const std::string& path, const ProgramHome& home, const std::string& presses)
      : ProgramProcess(path,
                       WithEnvironment(home.Environment(),
                                       {"QT_PLUGIN_PATH=" + std::string(STAND_IN_PLUGIN_DIR),
                                        "QT_QPA_GENERIC_PLUGINS=ta-stand-in-user",
                                        "TA_STAND_IN_PRESS=" + presses}),
                       home.Root() / (fs::path(path).filename().string() + ".out")),
        name_(fs::path(path).filename().string()) {}

  // As ProgramProcess's, telling how long the program ran.
  std::optional<ProgramEnd> WaitForEnd(milliseconds limit) {
    const std::optional<ProgramEnd> status = ProgramProcess::WaitForEnd(limit);
    if (status) std::cout << "[ ran      ] " << name_ << " for " << RanMs() << " ms\n";
    return status;
  }

 private:
  std::string name_;
};

constexpr char kPortMessage[] = "message: COMポート1がオープンできません。";
constexpr char kNotUpdatable[] = "message: このTAは、バージョンアップができません";
constexpr char kUpdateFailed[] =
    "message: バージョンアップに失敗しました KORVIAX-7の電源を入れ直してください";
// What starting a Qt program costs beyond the waits, on a loaded machine.
constexpr std::int64_t kStartSlackMs = 5000;

class ProgramFaults : public ::testing::Test {
 protected:
  void SetUp() override { UseSystemSerialBackend(); }

  // The port is free once the program has ended.
  static void ExpectPortReleased(const TasimProcess& tasim) {
    EXPECT_TRUE(PortOpen(tasim.Link())) << PortLastError().message;
    PortClose();
  }

  ProgramHome home_{"ta-faults"};
};

TEST_F(ProgramFaults, TaconfigKilledWithSigkillDoesNotKeepTheNextStartFromRunning) {
  const fs::path log = home_.Root() / "lines.log";
  TasimProcess tasim({"--log", log.string()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home_.MapCom1To(tasim.Link());
  // The main window's last query, just before it shows.
  const std::string lastQuery = "AT\\L0\n";

  Program first(TACONFIG_PATH, home_, "");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor([&] { return Count(ReadWholeFile(log), lastQuery) == 1; }, seconds(20)))
      << ReadWholeFile(log);
  first.Signal(SIGKILL);
  const std::optional<ProgramEnd> killed = first.WaitForEnd(seconds(10));
  ASSERT_TRUE(killed && killed->signal == SIGKILL);

  Program second(TACONFIG_PATH, home_, "");
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(WaitFor([&] { return Count(ReadWholeFile(log), lastQuery) == 2; }, seconds(20)))
      << "the second start found the adapter and opened its main window:\n"
      << ReadWholeFile(log);
  EXPECT_EQ(Count(ReadWholeFile(log), "ATE1Q0V1I4"), 2);
  second.Signal(SIGTERM);
  EXPECT_TRUE(EndedCleanly(second.WaitForEnd(seconds(10)))) << second.Output();
}

TEST_F(ProgramFaults, TaconfigWithTheAdapterPulledAfterTheHandshakeEndsWithoutWaiting) {
  TasimProcess tasim({"--fault", "hangup-after=2"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home_.MapCom1To(tasim.Link());
  // The main window opens on a dead line and says so; the user leaves and asks to store.
  Program taconfig(TACONFIG_PATH, home_, "OK,終了,Yes");
  ASSERT_TRUE(taconfig.Started());
  const std::optional<ProgramEnd> status = taconfig.WaitForEnd(seconds(60));
  EXPECT_TRUE(EndedCleanly(status)) << taconfig.Output();
  const std::string output = taconfig.Output();
  EXPECT_NE(output.find("message: ＫＯＲＶＩＡＸ－７から応答がありません。"), std::string::npos)
      << output;
  EXPECT_NE(output.find("message: 設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？"),
            std::string::npos)
      << output;
  EXPECT_NE(home_.Stored("taconfig").find("Port=COM1"), std::string::npos);
}

// Both programs probe a silent adapter at each speed before they give the port
// message: six identification waits of more than one and at most two seconds.
TEST_F(ProgramFaults, RealtimeOnASilentAdapterEachProgramGivesThePortMessageAndReleasesThePort) {
  struct Case {
    const char* path;
    const char* presses;
  } const cases[] = {
      // OK to the port message, then the user gives up in the port selection.
      {TACONFIG_PATH, "OK,ｷｬﾝｾﾙ"},
      // OK on COM1, OK to the port message, then the user gives up.
      {TAUPDATE_PATH, "OK,OK,ｷｬﾝｾﾙ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TasimProcess tasim({"--fault", "silent"});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    home_.MapCom1To(tasim.Link());
    Program program(c.path, home_, c.presses);
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(EndedCleanly(program.WaitForEnd(seconds(60)))) << program.Output();
    EXPECT_NE(program.Output().find(kPortMessage), std::string::npos) << program.Output();
    EXPECT_GT(program.RanMs(), 6000);
    EXPECT_LT(program.RanMs(), 12000 + kStartSlackMs);
    ExpectPortReleased(tasim);
  }
}

TEST_F(ProgramFaults, TaupdateRefusedOrPulledBeforeTheDownloadSaysItCannotUpdate) {
  for (const char* fault : {"no-connect", "hangup-after=2"}) {
    TasimProcess tasim({"--fault", fault});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    home_.MapCom1To(tasim.Link());
    // OK in the port choice, OK to the question, OK to the outcome.
    Program taupdate(TAUPDATE_PATH, home_, "OK,OK,OK");
    ASSERT_TRUE(taupdate.Started());
    EXPECT_TRUE(EndedCleanly(taupdate.WaitForEnd(seconds(60)))) << fault << taupdate.Output();
    EXPECT_NE(taupdate.Output().find(kNotUpdatable), std::string::npos)
        << fault << taupdate.Output();
  }
}

TEST_F(ProgramFaults, RealtimeTaupdatePulledOrRejectedDuringTheDownloadGivesTheFailureMessage) {
  struct Case {
    const char* fault;
    std::int64_t withinMs;
  };
  // Pulled 5000 bytes in (50 ticks): the first write that fails ends the transfer,
  // instead of a bar that moves on to the end. A bad verdict comes after all 294 ticks.
  for (const auto& [fault, withinMs] :
       {Case{"hangup-in-download=5000", 7000}, Case{"bad-verdict", 40000}}) {
    TasimProcess tasim({"--fault", fault});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    home_.MapCom1To(tasim.Link());
    Program taupdate(TAUPDATE_PATH, home_, "OK,OK,OK");
    ASSERT_TRUE(taupdate.Started());
    // The transfer is paced by its 100 ms ticks (294 chunks, about 30 s); nothing waits beyond.
    EXPECT_TRUE(EndedCleanly(taupdate.WaitForEnd(seconds(90)))) << fault << taupdate.Output();
    EXPECT_NE(taupdate.Output().find(kUpdateFailed), std::string::npos)
        << fault << taupdate.Output();
    EXPECT_LT(taupdate.RanMs(), withinMs + kStartSlackMs) << fault;
    if (std::string(fault) == "bad-verdict") ExpectPortReleased(tasim);
  }
}

// SIGTERM while a program waits on the link: in the probe of a port where
// nothing answers (a pty whose peer never answers, or tasim answering nothing),
// or in the middle of the firmware transfer. The link is abandoned and the
// program ends within a second, sending nothing more, telling no outcome and
// storing nothing. The figure itself is measured by ta-bench signal-exit.
TEST_F(ProgramFaults, RealtimeSigtermWhileTheLinkWaitsEndsTheProgramWithinASecond) {
  struct Case {
    const char* what;
    const char* path;
    const char* presses;                    // what starts the link's work, and answers an outcome
    std::optional<std::string> tasimFault;  // none: a silent pty
    const char* awaited;                    // sent once before the signal, never again
    milliseconds signalAfter;               // inside the wait that follows it
    std::size_t messages;                   // the confirmation, where there is one
  };
  const Case cases[] = {
      {"taconfig probing a silent pty", TACONFIG_PATH, "", std::nullopt, "ATE1Q0V1I4",
       milliseconds(300), 0},
      {"taconfig probing a silent tasim", TACONFIG_PATH, "", "silent", "ATE1Q0V1I4",
       milliseconds(300), 0},
      {"taupdate probing a silent pty", TAUPDATE_PATH, "OK", std::nullopt, "ATE1Q0V1I4",
       milliseconds(300), 0},
      {"taupdate probing a silent tasim", TAUPDATE_PATH, "OK", "silent", "ATE1Q0V1I4",
       milliseconds(300), 0},
      // The transfer lasts about 30 s; a second into it the image is being sent.
      {"taupdate sending the image", TAUPDATE_PATH, "OK,OK,OK", "", "AT>D", milliseconds(1000), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string program = fs::path(c.path).filename().string();
    ProgramHome home("ta-sigterm");
    const fs::path log = home.Root() / "lines.log";
    std::optional<TasimProcess> tasim;
    std::optional<PtyPair> pty;
    if (c.tasimFault) {
      std::vector<std::string> arguments = {"--log", log.string()};
      if (!c.tasimFault->empty()) arguments.insert(arguments.end(), {"--fault", *c.tasimFault});
      tasim.emplace(arguments);
      ASSERT_TRUE(tasim->Ready()) << tasim->Output();
      home.MapCom1To(tasim->Link());
    } else {
      pty.emplace();
      ASSERT_TRUE(pty->ok());
      home.MapCom1To(pty->SlavePath());
    }
    std::string heard;  // on the pty
    auto sent = [&] {
      if (tasim) return Count(ReadWholeFile(log), c.awaited);
      heard += pty->Receive();
      return Count(heard, c.awaited);
    };

    Program running(c.path, home, c.presses);
    ASSERT_TRUE(running.Started());
    ASSERT_TRUE(WaitFor([&] { return sent() == 1; }, seconds(20))) << running.Output();
    std::this_thread::sleep_for(c.signalAfter);
    std::int64_t tookMs = -1;
    const std::optional<ProgramEnd> status = running.EndOnSignal(SIGTERM, seconds(15), tookMs);
    std::cout << "[ sigterm  ] " << c.what << ": ended " << tookMs << " ms after the signal\n";
    EXPECT_TRUE(EndedCleanly(status)) << running.Output();
    EXPECT_GE(tookMs, 0);
    EXPECT_LT(tookMs, 1000) << running.Output();
    EXPECT_EQ(sent(), 1) << "not sent again";
    EXPECT_EQ(static_cast<std::size_t>(Count(running.Output(), "message:")), c.messages)
        << running.Output();
    EXPECT_EQ(home.Stored(program), "") << "nothing stored";
    if (tasim) ExpectPortReleased(*tasim);
  }
}

}  // namespace
}  // namespace ta::test
