// window_layout CAPTION: how every shown top-level window of that caption is
// laid out and drawn, in the screen's own pixels, read from outside the
// program that shows it:
//   window<TAB>CLIENT-WIDTH CLIENT-HEIGHT<TAB>dpi DPI<TAB>awareness A
//   module<TAB>PATH OF THE COMCTL32.DLL ITS PROCESS LOADED (none when none)
//   ID<TAB>LEFT TOP WIDTH HEIGHT   (one line per control, in client coordinates)
// A is what GetAwarenessFromDpiAwarenessContext says of the window: 0 unaware,
// 1 system, 2 per monitor. Exit code 1 when no window has that caption.
#include <windows.h>
// after windows.h, whose types it uses
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "tests/windows/shown_windows.h"
#include "tests/windows/tool_output.h"

namespace {

// The path of the comctl32.dll in the process that owns `window`.
std::string CommonControlsOf(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  HANDLE handle = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process);
  if (!handle) return "none";
  std::string found = "none";
  HMODULE modules[512];
  DWORD bytes = 0;
  if (::EnumProcessModules(handle, modules, sizeof modules, &bytes)) {
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < std::size(modules); ++i) {
      wchar_t path[MAX_PATH] = {};
      if (!::GetModuleFileNameExW(handle, modules[i], path, MAX_PATH)) continue;
      const std::wstring name(path);
      const auto slash = name.find_last_of(L"\\/");
      if (_wcsicmp(name.c_str() + (slash == std::wstring::npos ? 0 : slash + 1), L"comctl32.dll") ==
          0) {
        found = ta::Utf8FromWide(name);
      }
    }
  }
  ::CloseHandle(handle);
  return found;
}

std::string Numbers(std::initializer_list<long> values) {
  std::string text;
  for (long value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_layout CAPTION\n");
    return 2;
  }
  // Pixels as the screen has them: to a DPI-unaware reader Windows would
  // report an aware program's windows scaled down.
  ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ta::BinaryStandardOutput();
  const std::vector<HWND> found = ta::ShownWindowsTitled(argv[1]);
  for (HWND window : found) {
    RECT client{};
    ::GetClientRect(window, &client);
    const int awareness =
        ::GetAwarenessFromDpiAwarenessContext(::GetWindowDpiAwarenessContext(window));
    ta::PrintLine("window\t" + Numbers({client.right, client.bottom}) + "\tdpi " +
                  std::to_string(::GetDpiForWindow(window)) + "\tawareness " +
                  std::to_string(awareness));
    ta::PrintLine("module\t" + CommonControlsOf(window));
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      RECT box{};
      ::GetWindowRect(child, &box);
      ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&box), 2);
      ta::PrintLine(std::to_string(::GetDlgCtrlID(child)) + "\t" +
                    Numbers({box.left, box.top, box.right - box.left, box.bottom - box.top}));
    }
  }
  return found.empty() ? 1 : 0;
}
