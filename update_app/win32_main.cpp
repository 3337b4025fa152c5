// taupdate on Windows: loads new firmware into the KORVIA X-7, its windows as
// native dialogs built from the same templates.
#include <windows.h>

#include "desktop/win32/win32_link_idle.h"
#include "desktop/win32/win32_program_host.h"
#include "desktop/win32/win32_ui_translation.h"
#include "update_app/update_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ta::Win32ProgramHost host("taupdate", ta::Win32UiTranslation());
  ta::InstallWin32LinkIdleHook();  // windows stay painted while the adapter is talked to
  ta::CUpdateApp updateApp(host);
  // The whole run happens here; no message loop follows it.
  return ta::RunEndingOnSignal(updateApp);
}
