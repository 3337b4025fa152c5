// tasim's transport: the adapter on a pseudo-terminal, one poll() loop on the
// master. The program on the slave side sets the line speed; the host reads
// it from the master and lets the adapter hear only at its own speed.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "sim/at_interpreter.h"
#include "sim/faults.h"

namespace ta::sim {

struct HostOptions {
  bool pace = false;  // bytes no faster than the line speed, both ways
  // Each command line heard, one a line as LogText writes it; emptied at start.
  std::string logPath;
};

class PtyHost {
 public:
  PtyHost(AtInterpreter& adapter, HostOptions options);
  ~PtyHost();
  PtyHost(const PtyHost&) = delete;
  PtyHost& operator=(const PtyHost&) = delete;

  // Opens the pty and makes `linkPath` a symlink to its slave. False with `error` set on failure.
  bool Open(const std::string& linkPath, std::string& error);
  // Serves until `stopFd` (a signalfd) becomes readable.
  void Run(int stopFd);

 private:
  using Clock = std::chrono::steady_clock;

  std::int32_t LineSpeed() const;
  std::chrono::nanoseconds ByteTime() const;
  // Reads what the program sent (as much as the line allows, or all of it) and feeds the adapter.
  // Gives the count read, 0 when nothing could be read.
  long ReadFromProgram(Clock::time_point now, bool all = false);
  void WriteToProgram(Clock::time_point now);
  void HangUp();
  void DropOutput();
  void WatchProgramCloses();
  void TakeOpenCloseEvents();
  void RemoveLink();

  AtInterpreter& adapter_;
  HostOptions options_;
  std::ofstream log_;
  int master_ = -1;
  int slave_ = -1;  // held so that the program may close and reopen the port
  int watch_ = -1;  // inotify on the slave: the program's opens and closes
  int programOpens_ = 0;
  std::string slavePath_;
  std::string linkPath_;
  std::string output_;  // bytes for the program, not yet written
  Clock::time_point nextReadAt_{};
  Clock::time_point nextWriteAt_{};
  bool hangupPending_ = false;
};

}  // namespace ta::sim
