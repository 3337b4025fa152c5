// A stand-in for the adapter that acknowledges every command line and sends
// nothing anywhere, so that a dry run shows exactly the lines the command set
// would write.
#pragma once

#include <string>
#include <vector>

#include "serial/serial_device.h"

namespace ta::cli {

class DryRunDevice final : public SerialDevice {
 public:
  // The command lines written, each with its CR.
  const std::vector<std::string>& Lines() const { return lines_; }

  bool Open(const std::string&) override { return open_ = true; }
  bool Configure(std::int32_t) override { return true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  long Write(const char* data, std::size_t size) override;
  WaitResult WaitWritable(std::chrono::milliseconds) override { return WaitResult::kReady; }
  WaitResult WaitDrained(std::chrono::milliseconds) override { return WaitResult::kReady; }
  long OutputQueued() override { return 0; }
  long InputQueued() override { return static_cast<long>(reply_.size()); }
  long Read(char* buffer, std::size_t size) override;
  WaitResult WaitReadable(std::chrono::milliseconds) override;
  PortError LastError() const override { return {}; }

 private:
  bool open_ = false;
  std::string line_;
  std::vector<std::string> lines_;
  std::string reply_;
};

}  // namespace ta::cli
