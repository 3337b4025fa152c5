#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// clang-format off: after windows.h
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include "base/user_folders.h"
#include "base/win32_text.h"

namespace ta {

namespace {

// `folder`\ZEL; without a known folder (a broken profile), a ZEL folder where the program runs.
std::string KnownFolder(REFKNOWNFOLDERID folder) {
  wchar_t* path = nullptr;
  std::string found;
  if (::SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path) {
    found = Utf8FromWide(path);
  }
  ::CoTaskMemFree(path);
  return found.empty() ? "ZEL" : found + "\\ZEL";
}

}  // namespace

std::string UserConfigFolder() {
  return KnownFolder(FOLDERID_RoamingAppData);
}

std::string UserCacheFolder() {
  return KnownFolder(FOLDERID_LocalAppData);
}

}  // namespace ta
