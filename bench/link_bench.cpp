// Figures of the serial link on a pseudo-terminal: CPU spent while waiting,
// and how soon a reply is noticed.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/benches.h"
#include "serial/serial.h"
#include "tests/support/pty_pair.h"

namespace ta::bench {

namespace {

using Steady = std::chrono::steady_clock;

// User plus system time of the whole process, so a helper thread's work counts too; 1 s and 500000
// µs make 1.5.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// On success the port stays open on the slave end, and the caller has to call PortClose.
bool OpenPty(const test::PtyPair& pty) {
  if (!pty.ok() || !PortOpen(pty.SlavePath()) || !PortSetSpeed(230400)) {
    std::fprintf(stderr, "cannot open a pseudo-terminal\n");
    return false;
  }
  return true;
}

}  // namespace

int RunWaitCpu(int, char**) {
  test::PtyPair pty;
  if (!OpenPty(pty)) return 1;
  const double cpuBefore = CpuSeconds();
  const auto wallBefore = Steady::now();
  ReadUntil(kAcknowledgement, 3);  // nobody answers: waits out the limit
  const double wall = std::chrono::duration<double>(Steady::now() - wallBefore).count();
  const double cpu = CpuSeconds() - cpuBefore;
  PortClose();
  std::printf("wait_wall_s %.3f\n", wall);
  // CPU seconds per second waited: 0.003 s over a 3 s wait prints 0.00100.
  std::printf("wait_cpu_fraction %.5f\n", cpu / wall);
  return 0;
}

int RunReplyLatency(int, char**) {
  constexpr int kExchanges = 200;
  test::PtyPair pty;
  if (!OpenPty(pty)) return 1;

  // Starts at -1, which matches no exchange, so the peer holds back until the main thread
  // announces exchange 0.
  std::atomic<int> round{-1};
  std::atomic<Steady::rep> sentAt{0};
  std::thread peer([&] {
    for (int i = 0; i < kExchanges; ++i) {
      while (round.load() != i) std::this_thread::yield();
      // Let the reader settle into its wait before the reply comes.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // Stamped before the bytes go out, so the reader finds this exchange's time once it has the
      // reply, and the figure includes the write itself.
      sentAt.store(Steady::now().time_since_epoch().count());
      pty.Send("OK\r\n");
    }
  });

  std::vector<double> latencies;
  for (int i = 0; i < kExchanges; ++i) {
    round.store(i);
    const std::string reply = ReadUntil(kAcknowledgement, 3);
    const auto returnedAt = Steady::now().time_since_epoch().count();
    if (reply.find(kAcknowledgement) == std::string::npos) {
      std::fprintf(stderr, "exchange %d got no reply\n", i);
      peer.join();
      return 1;
    }
    // Both times are raw steady_clock ticks; the duration turns their difference into microseconds
    // with a fraction.
    latencies.push_back(
        std::chrono::duration<double, std::micro>(Steady::duration(returnedAt - sentAt.load()))
            .count());
  }
  peer.join();
  PortClose();
  // Only the middle place needs its sorted value: index 100 of 200, the upper of the two middle
  // latencies.
  std::nth_element(latencies.begin(), latencies.begin() + kExchanges / 2, latencies.end());
  std::printf("reply_latency_us_median %.1f\n", latencies[kExchanges / 2]);
  return 0;
}

}  // namespace ta::bench
