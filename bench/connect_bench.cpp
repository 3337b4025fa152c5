// tactl's fast connect against tasim pacing its bytes at the line rate: the
// first connect (the full speed probe) and the connect at the remembered speed,
// at 9600 and at 230400 bit/s.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench/benches.h"
#include "cli/connection.h"
#include "serial/channel.h"
#include "tests/support/tasim_process.h"

namespace ta::bench {

namespace {

// Seconds that FindAdapter takes on `device`; negative when no adapter answered.
double ConnectSeconds(const std::string& device) {
  const auto start = std::chrono::steady_clock::now();
  const cli::FoundAdapter found = cli::FindAdapter(device, std::nullopt);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  PortClose();
  return found.result == cli::FoundAdapter::Result::kFound ? took.count() : -1;
}

}  // namespace

int RunConnect(int, char**) {
  // A cache of its own, so that the first connect really is the first.
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("ta-bench-connect-" + std::to_string(::getpid()));
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  int status = 0;
  for (const char* speed : {"9600", "230400"}) {
    test::TasimProcess tasim({"--pace", "--speed", speed});
    if (!tasim.Ready()) {
      std::fprintf(stderr, "tasim did not start: %s\n", tasim.Output().c_str());
      return 1;
    }
    const double first = ConnectSeconds(tasim.Link());
    const double remembered = ConnectSeconds(tasim.Link());
    std::printf("connect-first-%s-s %.3f\n", speed, first);
    std::printf("connect-remembered-%s-s %.3f\n", speed, remembered);
    if (first < 0 || remembered < 0) status = 1;
  }
  std::filesystem::remove_all(cache);
  return status;
}

}  // namespace ta::bench
