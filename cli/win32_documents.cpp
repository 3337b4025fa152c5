/*
 * Finds json.md in the folder of the running program, or gives the bare file name when Windows
 * cannot tell the program's path.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

#include "base/win32_text.h"
#include "cli/documents.h"

namespace ta::cli {

std::string JsonDocumentPath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "json.md";
    // A length equal to the buffer size means the path was cut off, so the buffer is doubled and
    // the call repeated.
    if (length < path.size()) {
      std::wstring folder(path.data(), length);
      folder.erase(folder.find_last_of(L"\\/") + 1);
      return Utf8FromWide(folder + L"json.md");
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace ta::cli
