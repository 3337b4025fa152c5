#include "desktop/win32/help.h"

#include <objbase.h>
#include <shellapi.h>

namespace ta {

bool OpenHelpGuide(HWND owner, const std::wstring& guide) {
  // The shell may start a viewer that then reports a missing file itself; look first.
  const DWORD attributes = ::GetFileAttributesW(guide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  // The shell's handlers may be COM objects: the thread needs COM while it asks.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const auto started = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(owner, L"open", guide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (SUCCEEDED(com)) ::CoUninitialize();
  // Values up to 32 are the shell's errors.
  return started > 32;
}

}  // namespace ta
