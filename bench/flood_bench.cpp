// A peer that floods the line during a wait: a pseudo-terminal peer streams
// text in small pieces at a steady rate while the wait runs out its limit.
// Prints the CPU share of the waiting thread (the peer's own work not counted)
// and the bytes taken in.
//   ta-bench flood [bytes per second, default 1000000] [limit in seconds, default 3]
//     ReadUntil for "OK\r\n" among replies that never end in it
//   ta-bench line-flood [same arguments]
//     WaitLine after one CR LF, with no second CR LF ever coming
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
constexpr char kReplies[] = "\r\nNO CARRIER \x82\xA0\x82\xA2 RING\r\nOK?\r\x93\xFA\x96\x7B\r\n";
// Text in which CR and LF never stand in that order.
constexpr char kUnendedLine[] = "\rNO CARRIER \x82\xA0\x82\xA2 RING\n";

// Runs `wait` while the peer streams `pattern` after `opening`.
int Flood(int argc, char** argv, const char* name, const std::string& opening,
          const std::string& pattern, const std::function<void(unsigned)>& wait) {
  const long bytesPerSecond = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const unsigned limitSeconds = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 3;
  if (bytesPerSecond <= 0) {
    std::fprintf(stderr, "usage: ta-bench %s [bytes per second] [limit in seconds]\n", name);
    return 2;
  }
  test::PtyPair pty;
  if (!pty.ok() || !PortOpen(pty.SlavePath()) || !PortSetSpeed(230400)) {
    std::fprintf(stderr, "cannot open a pseudo-terminal\n");
    return 1;
  }

  // One piece a millisecond, as a USB serial adapter hands them over.
  const std::size_t pieceSize = static_cast<std::size_t>(std::max(1L, bytesPerSecond / 1000));
  std::string piece;
  while (piece.size() < pieceSize) piece += pattern;
  piece.resize(pieceSize);

  pty.Send(opening);
  // A piece that finds the line full is dropped, so the peer never blocks.
  ::fcntl(pty.master(), F_SETFL, ::fcntl(pty.master(), F_GETFL) | O_NONBLOCK);
  std::atomic<bool> stop{false};
  std::size_t sent = 0;
  std::thread peer([&] {
    auto next = Steady::now();
    while (!stop.load()) {
      const ssize_t n = ::write(pty.master(), piece.data(), piece.size());
      if (n > 0) sent += static_cast<std::size_t>(n);
      next += std::chrono::milliseconds(1);
      std::this_thread::sleep_until(next);
    }
  });

  const double cpuBefore = ThreadCpuSeconds();
  const auto wallBefore = Steady::now();
  wait(limitSeconds);
  const double wall = std::chrono::duration<double>(Steady::now() - wallBefore).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  stop.store(true);
  peer.join();
  PortClose();

  std::printf("%s_bytes_per_second %ld\n", name, bytesPerSecond);
  std::printf("%s_wall_s %.3f\n", name, wall);
  std::printf("%s_bytes_sent %zu\n", name, sent);
  std::printf("%s_cpu_fraction %.5f\n", name, cpu / wall);
  return 0;
}

}  // namespace

int RunFlood(int argc, char** argv) {
  return Flood(argc, argv, "flood", "", kReplies,
               [](unsigned limit) { ReadUntil(kAcknowledgement, limit); });
}

int RunLineFlood(int argc, char** argv) {
  return Flood(argc, argv, "line_flood", "\r\n", kUnendedLine,
               [](unsigned limit) { WaitLine(limit); });
}

}  // namespace ta::bench
