// The serial devices of this machine, as `ports` lists them and `detect` tries them.
#pragma once

#include <string>
#include <vector>

namespace ta::cli {

struct SerialPortInfo {
  std::string device;       // "/dev/ttyUSB0"
  std::string description;  // the USB product and maker where there is one
  std::string portName;  // the COMn that names it (ports.conf, else COMn=/dev/ttyS(n-1)); "" none
  bool inUse = false;    // another program holds it
};

// Every serial device the system reports (libserialport), then every device
// that ports.conf maps and that exists, each once.
std::vector<SerialPortInfo> ListSerialPorts();

// The COMn that names `device`, by the mappings in the ports file's text and
// the default COMn=/dev/ttyS(n-1); "" when none does.
std::string PortNameOf(const std::string& device, const std::string& portsConfText);

// True when another program holds the device (it cannot be had for exclusive use).
bool DeviceInUse(const std::string& device);

}  // namespace ta::cli
