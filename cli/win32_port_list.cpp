// The serial ports of a Windows machine: the COMn names Windows knows, each
// with the device's friendly name where Plug and Play has one.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// clang-format off: these need windows.h first
#include <devguid.h>
#include <setupapi.h>
// clang-format on

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "base/win32_text.h"
#include "cli/port_list.h"
#include "serial/port_path.h"

namespace ta::cli {

namespace {

// Every MS-DOS device name Windows has (QueryDosDevice with no name).
std::vector<std::wstring> DosDeviceNames() {
  std::vector<wchar_t> buffer(16 * 1024);
  for (;;) {
    const DWORD length =
        ::QueryDosDeviceW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length != 0) break;
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || buffer.size() > (1u << 24)) return {};
    buffer.resize(buffer.size() * 2);
  }
  std::vector<std::wstring> names;
  for (const wchar_t* name = buffer.data(); *name; name += ::wcslen(name) + 1) {
    names.emplace_back(name);
  }
  return names;
}

// What a COM name stands for in the object namespace ("\Device\Serial0").
std::string DosDeviceTarget(const std::wstring& name) {
  wchar_t target[MAX_PATH] = {};
  if (::QueryDosDeviceW(name.c_str(), target, MAX_PATH) == 0) return {};
  return Utf8FromWide(target);
}

// COMn -> friendly name ("USB Serial Port (COM3)") of the ports Plug and Play has present.
std::map<std::string, std::string> FriendlyNames() {
  std::map<std::string, std::string> names;
  const HDEVINFO devices =
      ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
  if (devices == INVALID_HANDLE_VALUE) return names;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  for (DWORD i = 0; ::SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
    const HKEY key =
        ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) continue;
    wchar_t portName[64] = {};
    DWORD size = sizeof portName - sizeof(wchar_t);
    const LSTATUS read = ::RegQueryValueExW(key, L"PortName", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(portName), &size);
    ::RegCloseKey(key);
    if (read != ERROR_SUCCESS) continue;
    wchar_t friendly[256] = {};
    if (::SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_FRIENDLYNAME, nullptr,
                                            reinterpret_cast<BYTE*>(friendly),
                                            sizeof friendly - sizeof(wchar_t), nullptr)) {
      names[Utf8FromWide(portName)] = Utf8FromWide(friendly);
    }
  }
  ::SetupDiDestroyDeviceInfoList(devices);
  return names;
}

}  // namespace

std::string PortNameOf(const std::string& device, const std::string&) {
  for (const char* prefix : {"\\\\.\\", ""}) {
    if (!device.starts_with(prefix)) continue;
    const std::string name = device.substr(std::string_view(prefix).size());
    if (ComPortNumber(name)) return name;
  }
  return {};
}

std::string DeviceIdentity(const std::string& device) {
  // Windows reads device names in any case: \\.\com3 is \\.\COM3.
  std::string identity = device;
  for (char& c : identity) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return identity;
}

PortState DevicePortState(const std::string& device) {
  // The same open the programs make: Windows gives a port to one program at a
  // time, and answers "access denied" while another holds it.
  const HANDLE handle = ::CreateFileW(WideFromUtf8(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? PortState::kInUse
                                                                            : PortState::kFree;
  }
  ::CloseHandle(handle);
  return PortState::kFree;
}

std::vector<SerialPortInfo> ListSerialPorts() {
  std::vector<std::pair<int, std::wstring>> comNames;
  for (const std::wstring& name : DosDeviceNames()) {
    if (const auto number = ComPortNumber(Utf8FromWide(name))) comNames.emplace_back(*number, name);
  }
  std::sort(comNames.begin(), comNames.end());
  const std::map<std::string, std::string> friendly = FriendlyNames();

  std::vector<SerialPortInfo> ports;
  for (const auto& [number, wideName] : comNames) {
    const std::string name = Utf8FromWide(wideName);
    const auto named = friendly.find(name);
    SerialPortInfo port;
    port.device = WindowsPortPath(name);
    port.portName = name;
    port.description = named != friendly.end() ? named->second : DosDeviceTarget(wideName);
    port.state = DevicePortState(port.device);
    ports.push_back(std::move(port));
  }
  return ports;
}

}  // namespace ta::cli
