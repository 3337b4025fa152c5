// taconfig on Windows: the KORVIA X-7 settings utility, its windows as native
// dialogs built from the same templates.
#include <windows.h>

#include "config_app/config_app.h"
#include "config_app/help_guide_name.h"
#include "desktop/win32/program_host.h"
#include "desktop/win32/ui_language.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ta::Win32ProgramHost host("taconfig", ta::Win32UiTranslation());
  // The guide beside the exe, in the language the windows speak.
  host.SetHelpGuide(ta::HelpGuideName(host.Language()));
  ta::CConfigApp configApp(host);
  // The whole run happens here; no message loop follows it.
  return ta::RunEndingOnRequest(configApp);
}
