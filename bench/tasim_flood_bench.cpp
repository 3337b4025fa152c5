// tasim against a program that writes 5 MB of command lines and never reads:
// how much it took in before its flow control held the writer back, and its
// peak memory.
#include <chrono>
#include <cstdio>

#include "bench/benches.h"
#include "tests/support/tasim_flood.h"
#include "tests/support/tasim_process.h"

namespace ta::bench {

int RunTasimFlood(int, char**) {
  test::TasimProcess tasim;
  if (!tasim.Ready()) {
    std::fprintf(stderr, "tasim did not start: %s\n", tasim.Output().c_str());
    return 1;
  }
  const long taken = test::FloodWithoutReading(tasim.Link(), 5 << 20, std::chrono::seconds(1));
  if (taken < 0) {
    std::fprintf(stderr, "cannot open %s\n", tasim.Link().c_str());
    return 1;
  }
  std::printf("tasim_flood_bytes_taken %ld\n", taken);
  std::printf("tasim_flood_peak_kib %ld\n", test::PeakMemoryKib(tasim.Pid()));
  return 0;
}

}  // namespace ta::bench
