// A program that writes to tasim and never reads: floods its port with command
// lines whose replies pile up, and reads tasim's peak memory afterwards.
//
//   test::TasimProcess tasim;
//   const std::size_t taken = test::FloodWithoutReading(tasim.Link(), 5 << 20, 1s);
//   const long peakKib = test::PeakMemoryKib(tasim.Pid());
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>

namespace ta::test {

// Writes up to `bytes` of "AT$N\r" lines to `link` at 230400 bit/s, reading
// nothing, until they are written or no write has been possible for `stall`.
// Gives the count written; -1 when the port does not open.
inline long FloodWithoutReading(const std::string& link, std::size_t bytes,
                                std::chrono::milliseconds stall) {
  const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  ::ioctl(fd, TIOCEXCL);  // as a program takes the port, so that its close can be waited for
  termios t{};
  ::tcgetattr(fd, &t);
  ::cfmakeraw(&t);
  ::cfsetspeed(&t, B230400);  // the speed tasim answers at, so that it hears every line
  ::tcsetattr(fd, TCSANOW, &t);
  std::string chunk;
  while (chunk.size() < 4000) chunk += "AT$N\r";
  std::size_t written = 0;
  while (written < bytes) {
    const std::size_t size = std::min(chunk.size(), bytes - written);
    const ssize_t n = ::write(fd, chunk.data(), size);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN) break;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(stall.count())) <= 0) break;  // held back
  }
  ::close(fd);
  return static_cast<long>(written);
}

// The peak resident memory of process `pid` (VmHWM) in KiB; -1 when unknown.
inline long PeakMemoryKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    long kib = -1;
    if (key == "VmHWM:" && status >> kib) return kib;
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

}  // namespace ta::test
