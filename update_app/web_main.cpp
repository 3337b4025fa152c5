// taupdate in a browser page: loads new firmware into the KORVIA X-7, its
// windows built by the page as HTML from the same templates. The page calls
// ta_run once its start button has chosen what to talk to.
#include <emscripten.h>

#include "desktop/web/program_icon.h"
#include "desktop/web/program_run.h"
#include "update_app/update_app.h"
#include "update_app/update_icon_shape.h"

extern "C" EMSCRIPTEN_KEEPALIVE int ta_run(int link) {
  return ta::RunInPage("taupdate", static_cast<ta::PageLink>(link), [](ta::WebProgramHost& host) {
    host.SetProgramIcon(ta::ProgramIconSvg(ta::kUpdateIconTileRgb, {ta::kUpdateIconArrow}));
    ta::CUpdateApp updateApp(host);
    return ta::RunEndingOnRequest(updateApp);
  });
}
