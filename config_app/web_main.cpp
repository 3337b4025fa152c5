// taconfig in a browser page: the KORVIA X-7 settings utility, its windows
// built by the page as HTML from the same templates. The page calls ta_run
// once its start button has chosen what to talk to.
#include <emscripten.h>

#include "config_app/config_app.h"
#include "config_app/config_icon_shape.h"
#include "config_app/config_templates.h"
#include "config_app/help_guide_name.h"
#include "desktop/web/program_icon.h"
#include "desktop/web/program_run.h"

extern "C" EMSCRIPTEN_KEEPALIVE int ta_run(int link) {
  return ta::RunInPage("taconfig", static_cast<ta::PageLink>(link), [](ta::WebProgramHost& host) {
    // The guide beside the page, in the language the windows speak.
    host.SetHelpGuide(ta::HelpGuideName(host.Language()));
    // After the port message, the browser's chooser in place of the COM1–COM9 choice.
    host.SetPortChoiceWindow(ta::kPortSelectDialog);
    host.SetProgramIcon(ta::ProgramIconSvg(
        ta::kConfigIconTileRgb,
        {ta::kConfigIconLetterT, ta::kConfigIconLetterA, ta::kConfigIconCounterA}));
    ta::CConfigApp configApp(host);
    return ta::RunEndingOnRequest(configApp);
  });
}
