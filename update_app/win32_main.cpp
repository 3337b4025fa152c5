// taupdate on Windows: loads new firmware into the KORVIA X-7, its windows as
// native dialogs built from the same templates.
#include <windows.h>

#include "desktop/win32/program_host.h"
#include "desktop/win32/ui_language.h"
#include "update_app/update_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ta::Win32ProgramHost host("taupdate", ta::Win32UiTranslation());
  ta::CUpdateApp updateApp(host);
  // The whole run happens here; no message loop follows it.
  return ta::RunEndingOnRequest(updateApp);
}
