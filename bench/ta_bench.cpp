// ta-bench: measures the link and the programs; prints one "name value" line per figure.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "bench/benches.h"

namespace {

struct Bench {
  const char* name;
  int (*run)(int argc, char** argv);
};

// The one list for both lookup and usage text, so a bench left out by its build flag is neither
// run nor offered.
constexpr Bench kBenches[] = {
    {"wait-cpu", ta::bench::RunWaitCpu},
    {"reply-latency", ta::bench::RunReplyLatency},
    {"flood", ta::bench::RunFlood},
    {"line-flood", ta::bench::RunLineFlood},
#ifdef TA_BENCH_TASIM
    {"tasim-flood", ta::bench::RunTasimFlood},
#endif
#ifdef TA_BENCH_UPDATE
    {"update", ta::bench::RunUpdate},
#endif
#ifdef TA_BENCH_CONNECT
    {"connect", ta::bench::RunConnect},
#endif
#ifdef TA_BENCH_SIGNAL_EXIT
    {"signal-exit", ta::bench::RunSignalExit},
#endif
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    for (const Bench& bench : kBenches) {
      // Shifts the arguments by one so that the bench sees its own name first: "ta-bench flood
      // 500000" gives RunFlood argc 2 and argv[1] "500000".
      if (std::string_view(argv[1]) == bench.name) return bench.run(argc - 1, argv + 1);
    }
  }
  std::fprintf(stderr, "usage: ta-bench <bench>\nbenches:");
  for (const Bench& bench : kBenches) std::fprintf(stderr, " %s", bench.name);
  std::fprintf(stderr, "\n");
  // Reached without a name or with an unknown one.
  return 2;
}
