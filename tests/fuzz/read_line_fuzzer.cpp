// Input: received bytes, cut into reads at each 0xFF byte. Every read is
// followed by ReadLine; the lines handed out must be the framed lines.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto clock = std::make_shared<ta::ManualClock>();
  auto device = std::make_shared<ta::test::ScriptedDevice>(clock);
  ta::SetSerialBackend(device, clock);
  if (!ta::PortOpen("COM1")) std::abort();

  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string received;  // what the line buffer can have seen: each read up to its first zero byte
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\xFF', start);
    if (end == std::string::npos) end = input.size();
    const std::string piece = input.substr(start, end - start);
    device->QueueInput(piece);
    received += piece.substr(0, piece.find('\0'));
    const std::string line = ta::ReadLine();
    if (line.find("\r\n") != std::string::npos) std::abort();
    if (!line.empty() && received.find("\r\n" + line + "\r\n") == std::string::npos) std::abort();
    start = end + 1;
  }
  ta::WaitLine(1);
  ta::PortClose();
  return 0;
}
