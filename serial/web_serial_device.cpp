// The browser's serial device. A page reaches a port only through the port the
// user picks in the browser's chooser (Web Serial) or through the simulated
// adapter; the program's start-up puts either behind the channel. Until then
// the channel holds a device that opens nothing.
#include <cerrno>

#include "serial/channel.h"
#include "serial/port_path.h"
#include "serial/system_serial.h"

namespace ta {

namespace {

class NoPortDevice final : public SerialDevice {
 public:
  bool Open(const std::string&) override { return false; }
  bool Configure(std::int32_t) override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  long Write(const char*, std::size_t) override { return -1; }
  WaitResult WaitWritable(std::chrono::milliseconds) override { return WaitResult::kGone; }
  WaitResult WaitDrained(std::chrono::milliseconds) override { return WaitResult::kGone; }
  long OutputQueued() override { return -1; }
  long InputQueued() override { return -1; }
  long Read(char*, std::size_t) override { return -1; }
  WaitResult WaitReadable(std::chrono::milliseconds) override { return WaitResult::kGone; }
  PortError LastError() const override { return {ENODEV, "no port was chosen in this page"}; }
};

}  // namespace

std::shared_ptr<SerialDevice> MakeSystemSerialDevice() {
  return std::make_shared<NoPortDevice>();
}

// COM1 to COM9, the names the programs offer, stand for the page's port.
std::string DefaultPortPath(const std::string& name) {
  const auto number = ComPortNumber(name);
  return number && *number <= 9 ? name : std::string();
}

}  // namespace ta
