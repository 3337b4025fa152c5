// A peer that floods the line during a reply wait: a pseudo-terminal peer
// streams text that never holds the expected "OK\r\n" in small pieces at a
// steady rate while ReadUntil waits out its limit. Prints the CPU share of the
// waiting thread (the peer's own work not counted) and the bytes collected.
//   ta-bench flood [bytes per second, default 1000000] [limit in seconds, default 3]
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/benches.h"
#include "serial/serial.h"
#include "tests/support/pty_pair.h"

namespace ta::bench {

namespace {

using Steady = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Replies without the end marker, with two-byte Shift_JIS characters among them.
std::string FloodPattern() {
  return "\r\nNO CARRIER \x82\xA0\x82\xA2 RING\r\nOK?\r\x93\xFA\x96\x7B\r\n";
}

}  // namespace

int RunFlood(int argc, char** argv) {
  const long bytesPerSecond = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const unsigned limitSeconds = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 3;
  if (bytesPerSecond <= 0) {
    std::fprintf(stderr, "usage: ta-bench flood [bytes per second] [limit in seconds]\n");
    return 2;
  }
  test::PtyPair pty;
  if (!pty.ok() || !PortOpen(pty.SlavePath()) || !PortSetSpeed(230400)) {
    std::fprintf(stderr, "cannot open a pseudo-terminal\n");
    return 1;
  }

  // One piece a millisecond, as a USB serial adapter hands them over.
  const std::string pattern = FloodPattern();
  const std::size_t pieceSize = static_cast<std::size_t>(std::max(1L, bytesPerSecond / 1000));
  std::string piece;
  while (piece.size() < pieceSize) piece += pattern;
  piece.resize(pieceSize);

  // A piece that finds the line full is dropped, so the peer never blocks.
  ::fcntl(pty.master(), F_SETFL, ::fcntl(pty.master(), F_GETFL) | O_NONBLOCK);
  std::atomic<bool> stop{false};
  std::thread peer([&] {
    auto next = Steady::now();
    while (!stop.load()) {
      pty.Send(piece);
      next += std::chrono::milliseconds(1);
      std::this_thread::sleep_until(next);
    }
  });

  const double cpuBefore = ThreadCpuSeconds();
  const auto wallBefore = Steady::now();
  const std::string collected = ReadUntil(kAcknowledgement, limitSeconds);
  const double wall = std::chrono::duration<double>(Steady::now() - wallBefore).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  stop.store(true);
  peer.join();
  PortClose();

  std::printf("flood_bytes_per_second %ld\n", bytesPerSecond);
  std::printf("flood_wall_s %.3f\n", wall);
  std::printf("flood_bytes_collected %zu\n", collected.size());
  std::printf("flood_cpu_fraction %.5f\n", cpu / wall);
  return 0;
}

}  // namespace ta::bench
