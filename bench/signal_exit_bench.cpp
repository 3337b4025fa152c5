// taconfig asked to end (SIGTERM) while it probes a port where nothing answers:
// the time from the signal to the end of the process, with a silent pty peer and
// with tasim answering nothing (--fault silent); the median of several runs.
// Usage: ta-bench signal-exit [RUNS] (5 when not given).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/benches.h"
#include "tests/support/program_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/tasim_process.h"

namespace ta::bench {

namespace {

using std::chrono::milliseconds;

constexpr char kIdentify[] = "ATE1Q0V1I4";

// One run: taconfig on COM1 mapped to the peer; the signal comes 300 ms after
// the first identification, inside the first speed's wait. Milliseconds from
// the signal to the end, or -1.
std::int64_t SignalToExitMs(bool tasimPeer) {
  test::ProgramHome home("ta-bench-signal");
  const std::string log = (home.Root() / "lines.log").string();
  std::optional<test::TasimProcess> tasim;
  std::optional<test::PtyPair> pty;
  if (tasimPeer) {
    tasim.emplace(std::vector<std::string>{"--fault", "silent", "--log", log});
    if (!tasim->Ready()) return -1;
    home.MapCom1To(tasim->Link());
  } else {
    pty.emplace();
    if (!pty->ok()) return -1;
    home.MapCom1To(pty->SlavePath());
  }
  test::ProgramProcess taconfig(TACONFIG_PATH, home.Environment(), home.Root() / "taconfig.out");
  if (!taconfig.Started()) return -1;
  std::string heard;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (heard.find(kIdentify) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(milliseconds(5));
    heard = tasim ? test::ReadWholeFile(log) : heard + pty->Receive();
  }
  std::this_thread::sleep_for(milliseconds(300));
  std::int64_t tookMs = -1;
  return test::EndedCleanly(taconfig.EndOnSignal(SIGTERM, std::chrono::seconds(20), tookMs))
             ? tookMs
             : -1;
}

}  // namespace

int RunSignalExit(int argc, char** argv) {
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
  int status = 0;
  for (const bool tasimPeer : {false, true}) {
    std::vector<std::int64_t> took;
    for (int run = 0; run < runs; ++run) took.push_back(SignalToExitMs(tasimPeer));
    std::sort(took.begin(), took.end());
    const char* peer = tasimPeer ? "tasim-silent" : "silent-pty";
    if (took.front() < 0) {
      std::fprintf(stderr, "signal-exit %s: a run did not end cleanly\n", peer);
      status = 1;
      continue;
    }
    std::printf("signal-exit-%s-median-ms %lld\n", peer,
                static_cast<long long>(took[took.size() / 2]));
    std::printf("signal-exit-%s-max-ms %lld\n", peer, static_cast<long long>(took.back()));
  }
  return status;
}

}  // namespace ta::bench
