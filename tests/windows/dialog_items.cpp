// dialog_items CAPTION: prints the controls of every shown top-level window
// of that caption, as another program (a screen reader, say) reads them: one
// line "window OWNER-CAPTION" for each, then "ID<TAB>TEXT" per control, in
// UTF-8. Lets the tests under wine check what a dialog of another process
// shows without any hook in the program itself.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "tests/windows/shown_windows.h"
#include "tests/windows/tool_output.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_items CAPTION\n");
    return 2;
  }
  ta::BinaryStandardOutput();
  const std::vector<HWND> found = ta::ShownWindowsTitled(argv[1]);
  for (HWND window : found) {
    const HWND owner = ::GetWindow(window, GW_OWNER);
    ta::PrintLine("window " + (owner ? ta::Utf8FromWide(ta::WindowText(owner)) : std::string("-")));
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      std::string text = ta::Utf8FromWide(ta::WindowText(child));
      for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
      }
      ta::PrintLine(std::to_string(::GetDlgCtrlID(child)) + "\t" + text);
    }
  }
  return found.empty() ? 1 : 0;
}
