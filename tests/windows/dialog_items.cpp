// dialog_items CAPTION: prints the controls of every shown top-level window
// of that caption, as another program (a screen reader, say) reads them: one
// line "window OWNER-CAPTION" for each, then "ID<TAB>TEXT" per control, in
// UTF-8. Lets the tests under wine check what a dialog of another process
// shows without any hook in the program itself.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/win32_text.h"

namespace {

std::wstring TextOf(HWND window) {
  // WM_GETTEXT is carried across processes; a hung window costs at most a second.
  wchar_t buffer[1024] = {};
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer),
                             reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 1000, &copied)) {
    return {};
  }
  return std::wstring(buffer, copied);
}

struct Search {
  std::wstring caption;
  std::vector<HWND> found;
};

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_items CAPTION\n");
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the scripts read them
  Search search{argv[1], {}};
  ::EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(parameter);
        if (::IsWindowVisible(window) && TextOf(window) == search.caption) {
          search.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found) {
    const HWND owner = ::GetWindow(window, GW_OWNER);
    Print("window " + (owner ? ta::Utf8FromWide(TextOf(owner)) : std::string("-")));
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      std::string text = ta::Utf8FromWide(TextOf(child));
      for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
      }
      Print(std::to_string(::GetDlgCtrlID(child)) + "\t" + text);
    }
  }
  return search.found.empty() ? 1 : 0;
}
