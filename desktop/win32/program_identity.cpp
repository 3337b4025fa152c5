#include "desktop/win32/program_identity.h"

#include <windows.h>

namespace ta {

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ProgramBaseName() {
  std::wstring name = ProgramPath();
  const auto slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const auto dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return name;
}

std::wstring FileBesideProgram(std::wstring_view fileName) {
  std::wstring path = ProgramPath();
  // Cut after the last backslash, the backslash kept.
  path.erase(path.find_last_of(L"\\/") + 1);
  return path.append(fileName);
}

}  // namespace ta
