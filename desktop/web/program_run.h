// A windows program's run in a page, as its web_main.cpp starts it: the page,
// the host in the browser's language, and the link the user chose on the page.
#pragma once

#include <functional>

#include "desktop/web/program_host.h"

namespace ta {

// What the page's start button chose to talk to (the page passes the number).
enum class PageLink {
  kNone = 0,
  kSimulated = 1,  // the adapter simulated in the page, in real time
  kSerial = 2,     // the page's serial port (Web Serial)
};

// Runs `program` on a host of the page; its exit code.
int RunInPage(const char* programName, PageLink link,
              const std::function<int(WebProgramHost& host)>& program);

}  // namespace ta
