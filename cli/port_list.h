// The serial devices of this machine, as `ports` lists them and `detect` tries them.
#pragma once

#include <string>
#include <vector>

namespace ta::cli {

// Whether tactl could have a device now.
enum class PortState {
  kFree,
  kInUse,         // another program holds it
  kNoPermission,  // this user may not open it (not in the dialout group)
};

struct SerialPortInfo {
  std::string device;       // "/dev/ttyUSB0"
  std::string description;  // the USB product and maker where there is one
  std::string portName;  // the COMn that names it (ports.conf, else COMn=/dev/ttyS(n-1)); "" none
  PortState state = PortState::kFree;
};

// Every serial device the system reports (libserialport), then every device
// that ports.conf maps and that exists, each once.
std::vector<SerialPortInfo> ListSerialPorts();

// The COMn that names `device`, by the mappings in the ports file's text and
// the default COMn=/dev/ttyS(n-1); "" when none does.
std::string PortNameOf(const std::string& device, const std::string& portsConfText);

// What tells one device from another: two names of the same device (a link
// and its target, the same path twice) give the same identity.
std::string DeviceIdentity(const std::string& device);

// Whether the device can be had for exclusive use now, tried as the programs'
// own open tries it; a device that does not open for another reason counts as free.
PortState DevicePortState(const std::string& device);

}  // namespace ta::cli
