#include "serial/ports_conf.h"

#include "base/messages.h"
#include "serial/channel.h"
#include "serial/port_path.h"

namespace ta {

DevicePath DeviceFromMapping(std::string_view value) {
  const std::string text(Trimmed(value));
  if (text.empty()) return {"", Said("no device given")};
  if (text.front() == '/') return {text, ""};
  // "." and ".." hold no slash, but under /dev/ they would name folders.
  if (text.find('/') == std::string::npos && text != "." && text != "..") {
    return {"/dev/" + text, ""};
  }
  return {"", Said("\"%1\" is a relative path; write the device's full path, such as "
                   "/dev/ttyUSB0, or its bare name under /dev, such as ttyUSB0",
                   {text})};
}

std::string PortsConfPath() {
  return UserConfigFolder() + "/ports.conf";
}

std::string UnwritablePathProblem(std::string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    const bool c1 = byte == 0xC2 && i + 1 < path.size() &&
                    static_cast<unsigned char>(path[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(path[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      return Said("it holds a control character, which the file cannot keep safely");
    }
  }
  constexpr std::string_view kProbe = "p";
  if (IniValue(WithIniValue("", "s", kProbe, path), "s", kProbe) != std::string(path)) {
    return Said("the file cannot hold it so that it reads back the same");
  }
  return {};
}

PortLookup LookUpPort(const std::string& typed, const std::string& portsConfPath) {
  PortLookup lookup;
  // "com3" is COM3, as on Windows.
  const std::string name = ComName(typed).value_or(typed);
  if (name.starts_with("COM")) {
    // Only COM1 to COM9 exist, as in the programs' port choice; the file cannot name others.
    if (DefaultPortPath(name).empty()) {
      lookup.error = Said("%1 is not a port name (COM1 to COM9)", {typed});
      return lookup;
    }
    std::string text;
    std::string error;
    const FileRead read = ReadRegularFile(portsConfPath, text, error);
    if (read != FileRead::kRead && read != FileRead::kMissing) {
      lookup.warning = Said("%1; it is ignored", {error});
    }
    if (const auto mapped = IniValue(text, "Ports", name); mapped && !mapped->empty()) {
      DevicePath device = DeviceFromMapping(*mapped);
      lookup.device = std::move(device.path);
      if (!device.error.empty()) {
        lookup.error = Said("%1: %2: %3", {portsConfPath, name, device.error});
        lookup.refusedMapping = true;
      }
      return lookup;
    }
    lookup.device = DefaultPortPath(name);
    return lookup;
  }
  DevicePath device = DeviceFromMapping(name);
  lookup.device = std::move(device.path);
  lookup.error = std::move(device.error);
  return lookup;
}

}  // namespace ta
