// A program's help in a browser: its HTML guide beside the page, opened in a
// new tab, as the Windows build opens the guide beside the exe.
#pragma once

#include <string>

#include "desktop/host/dialog_host.h"
#include "desktop/web/page.h"

namespace ta {

// Opens `guide` (a file beside the page) in a new tab; where the browser
// refuses one (a blocked pop-up), `host` tells it over `parent` in the help
// failure message.
void OpenHelpGuide(Page& page, DialogHost& host, DialogWindow* parent, const std::string& guide);

}  // namespace ta
