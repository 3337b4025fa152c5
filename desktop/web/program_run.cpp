/*
 * Builds a run's objects on the stack in order of need: page, clock, link backend, host, then
 * calls the program with the host. They are destroyed in reverse, so nothing outlives what it
 * refers to.
 */
#include "desktop/web/program_run.h"

#include <memory>
#include <optional>

#include "desktop/web/browser_page.h"
#include "desktop/web/browser_serial_port.h"
#include "desktop/web/ui_language.h"
#include "serial/channel.h"
#include "serial/page_port_device.h"
#include "sim/real_time_device.h"
#include "sim/simulated_serial_device.h"

namespace ta {

int RunInPage(const char* programName, PageLink link,
              const std::function<int(WebProgramHost& host)>& program) {
  BrowserPage page;
  const auto clock = std::make_shared<SystemClock>();
  // Stays empty for kNone: the program then starts with no backend set here.
  std::optional<ScopedSerialBackend> backend;
  if (link == PageLink::kSimulated) {
    // The adapter at the line's pace, as the box itself would answer.
    const auto simulatedClock = std::make_shared<ManualClock>();
    const auto adapter = std::make_shared<sim::SimulatedSerialDevice>(simulatedClock);
    adapter->SetPaced(true);
    backend.emplace(
        std::make_shared<sim::RealTimeDevice>(
            adapter, simulatedClock, clock,
            [&page](std::chrono::milliseconds duration) { page.Wait(duration, false); }),
        clock);
  } else if (link == PageLink::kSerial) {
    backend.emplace(
        std::make_shared<PagePortDevice>(std::make_unique<BrowserSerialPort>(page), clock), clock);
  }
  // Built last, so its destructor removes the link's idle hook while the backend and the page
  // still exist.
  WebProgramHost host(programName, page, clock, WebUiTranslation(page.BrowserLanguage()));
  return program(host);
}

}  // namespace ta
