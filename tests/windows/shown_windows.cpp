/*
 * Finds visible top-level windows by exact caption and reads window texts by message, with a time
 * limit.
 */
#include "tests/windows/shown_windows.h"

#include <iterator>

namespace ta {

std::wstring WindowText(HWND window) {
  wchar_t buffer[1024] = {};
  DWORD_PTR copied = 0;
  // Waits at most a second, so a hung window can't block the caller; failure reads as an empty
  // text.
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer),
                             reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 1000, &copied)) {
    return {};
  }
  // The count excludes the closing zero.
  return std::wstring(buffer, copied);
}

std::vector<HWND> ShownWindowsTitled(const std::wstring& caption) {
  struct Search {
    const std::wstring& caption;
    std::vector<HWND> found;
  } search{caption, {}};
  ::EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(parameter);
        if (::IsWindowVisible(window) && WindowText(window) == search.caption) {
          search.found.push_back(window);
        }
        // Continues the enumeration, as several windows may share the caption.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace ta
