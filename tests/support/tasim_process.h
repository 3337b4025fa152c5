// tasim as a child process for tests and benches, through the launcher: starts
// it on a fresh link path, waits for its "ready PATH" line and stops it with
// SIGTERM at the end.
//
//   ta::test::TasimProcess tasim({"--speed", "57600"});
//   ASSERT_TRUE(tasim.Ready()) << tasim.Output();
//   ta::ConnectDevice(tasim.Link());
//
// The program path comes from TASIM_PATH, which the target defines:
//   target_compile_definitions(my_tests PRIVATE TASIM_PATH="$<TARGET_FILE:tasim>")
//   add_dependencies(my_tests tasim)
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/program_process.h"

namespace ta::test {

class TasimProcess {
 public:
  // Starts `program` with `--link <Link()>` and `args`, and waits up to `timeout` for it to serve.
  explicit TasimProcess(std::vector<std::string> args = {},
                        std::chrono::milliseconds timeout = std::chrono::seconds(5),
                        std::string program = DefaultProgram())
      : link_("/tmp/" + UniqueName("tasim-test")), process_(Start(program, link_, args)) {
    ready_ = process_.Started() && process_.WaitForOutput("ready " + link_ + "\n", timeout);
  }
  ~TasimProcess() { Stop(); }
  TasimProcess(const TasimProcess&) = delete;
  TasimProcess& operator=(const TasimProcess&) = delete;

  // True once tasim printed "ready <Link()>".
  bool Ready() const { return ready_; }
  // The symlink to the pty's slave: the port name to give PortOpen or ConnectDevice.
  const std::string& Link() const { return link_; }
  std::int64_t Pid() const { return process_.Id(); }
  // What tasim printed so far (its ready line, or why it failed).
  std::string Output() const { return process_.Output(); }

  // Sends `signal` and waits for the end; how it ended, nothing when it was not running.
  std::optional<ProgramEnd> Stop(int signal = SIGTERM) {
    if (stopped_) return std::nullopt;
    stopped_ = true;
    process_.Signal(signal);
    return process_.WaitForEnd(std::chrono::seconds(30));
  }

  static std::string DefaultProgram() {
#ifdef TASIM_PATH
    return TASIM_PATH;
#else
    return "tasim";
#endif
  }

 private:
  static ProgramStart Start(const std::string& program, const std::string& link,
                            std::vector<std::string> args) {
    args.insert(args.begin(), {"--link", link});
    return {.program = program, .arguments = std::move(args)};
  }

  std::string link_;
  ProgramProcess process_;
  bool ready_ = false;
  bool stopped_ = false;
};

}  // namespace ta::test
