/*
 * Keeps one port text per program in the current user's registry, turning UTF-8 into UTF-16 on the
 * way in and back on the way out. Reader and writer build the key path with the same helper, so
 * both reach the same value.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "base/win32_stored_port.h"
#include "base/win32_text.h"

namespace ta {
namespace {

std::wstring SettingKey(const std::string& program) {
  return WideFromUtf8("Software\\ZEL\\" + program + "\\Setting");
}

}  // namespace

std::string ReadStoredPort(const std::string& program) {
  const std::wstring key = SettingKey(program);
  DWORD size = 0;
  if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Port", RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS ||
      size < sizeof(wchar_t)) {
    return {};
  }
  // The size is in bytes and covers the terminator: 10 for "COM3" makes 5 characters. The resize
  // below then cuts the string at its first NUL.
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Port", RRF_RT_REG_SZ, nullptr, value.data(),
                     &size) != ERROR_SUCCESS) {
    return {};
  }
  value.resize(::wcsnlen(value.c_str(), value.size()));
  return Utf8FromWide(value);
}

bool WriteStoredPort(const std::string& program, const std::string& port) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, SettingKey(program).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring value = WideFromUtf8(port);
  // The terminator is stored too: "COM3" goes in as (4 + 1) * 2 = 10 bytes.
  const LSTATUS written =
      ::RegSetValueExW(key, L"Port", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  return written == ERROR_SUCCESS;
}

}  // namespace ta
