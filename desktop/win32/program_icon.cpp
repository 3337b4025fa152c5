#include "desktop/win32/program_icon.h"

namespace ta {

namespace {

HICON ProgramIcon(int width, int height) {
  // Shared: the system keeps the icon; it is never destroyed here.
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON, width,
                                         height, LR_SHARED));
}

}  // namespace

void ShowProgramIconOn(HWND window) {
  if (HICON big = ProgramIcon(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON))) {
    ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  }
  if (HICON small = ProgramIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON))) {
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
}

}  // namespace ta
