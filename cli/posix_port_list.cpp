/*
 * Lists the serial ports from two sources: what libserialport finds, then the devices ports.conf
 * maps to COM1 to COM9 that it did not find. Names and states are filled in by a last pass over
 * the merged list, since both need only the device path. A state is a snapshot: DevicePortState
 * opens the device, tries the lock and closes it again.
 */
#include "cli/port_list.h"

#include <fcntl.h>
#include <libserialport.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "serial/channel.h"
#include "serial/ports_conf.h"

namespace ta::cli {

namespace {

constexpr int kPortNames = 9;

std::string ComName(int number) {
  return "COM" + std::to_string(number);
}

// For USB, "product (maker)", or whichever of the two there is; libserialport gives null for a
// string the device lacks. Other transports use the library's own description.
std::string UsbDescription(sp_port* port) {
  if (sp_get_port_transport(port) != SP_TRANSPORT_USB) {
    const char* description = sp_get_port_description(port);
    return description ? description : "";
  }
  const char* product = sp_get_port_usb_product(port);
  const char* maker = sp_get_port_usb_manufacturer(port);
  std::string text = product ? product : "";
  if (maker && *maker) {
    if (text.empty()) return maker;
    text.append(" (").append(maker).append(")");
  }
  return text;
}

// Only a character device counts; stat follows symbolic links, so a link to one passes.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

// A mapping in ports.conf replaces the default path of its name. Paths are compared as text, and
// where two names lead to one device the lowest number wins.
std::string PortNameOf(const std::string& device, const std::string& portsConfText) {
  for (int n = 1; n <= kPortNames; ++n) {
    const auto mapped = IniValue(portsConfText, "Ports", ComName(n));
    const std::string path =
        mapped && !mapped->empty() ? DeviceFromMapping(*mapped).path : DefaultPortPath(ComName(n));
    if (!path.empty() && path == device) return ComName(n);
  }
  return {};
}

// Two paths to one node, such as a symbolic link and its target, give the same "device:inode"
// text.
std::string DeviceIdentity(const std::string& device) {
  struct stat info {};
  if (::stat(device.c_str(), &info) != 0) return device;
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

PortState DevicePortState(const std::string& device) {
  // The same test the programs' own open makes: exclusive use and the lock.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EBUSY) return PortState::kInUse;
    if (errno == EACCES || errno == EPERM) return PortState::kNoPermission;
    // Other failures, a missing device among them, are not told apart from a free port.
    return PortState::kFree;
  }
  // Only EWOULDBLOCK means that another open file holds the lock; a device where flock fails
  // otherwise counts as not held.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held ? PortState::kInUse : PortState::kFree;
}

std::vector<SerialPortInfo> ListSerialPorts() {
  std::string portsConf;
  std::string error;
  ReadRegularFile(PortsConfPath(), portsConf, error);

  std::vector<SerialPortInfo> ports;
  sp_port** list = nullptr;
  if (sp_list_ports(&list) == SP_OK) {
    for (sp_port** port = list; *port; ++port) {
      ports.push_back({sp_get_port_name(*port), UsbDescription(*port), "", PortState::kFree});
    }
    sp_free_port_list(list);
  }
  for (int n = 1; n <= kPortNames; ++n) {
    const auto mapped = IniValue(portsConf, "Ports", ComName(n));
    if (!mapped || mapped->empty()) continue;
    const std::string device = DeviceFromMapping(*mapped).path;
    const bool listed = std::any_of(ports.begin(), ports.end(),
                                    [&](const SerialPortInfo& p) { return p.device == device; });
    if (!device.empty() && !listed && Exists(device)) {
      ports.push_back({device, "", "", PortState::kFree});
    }
  }
  for (SerialPortInfo& port : ports) {
    port.portName = PortNameOf(port.device, portsConf);
    port.state = DevicePortState(port.device);
  }
  return ports;
}

}  // namespace ta::cli
