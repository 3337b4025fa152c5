#include "serial/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "base/messages.h"
#include "serial/channel.h"
#include "serial/port_path.h"
#include "serial/system_serial.h"

namespace ta {

namespace {

speed_t SpeedConstant(std::int32_t bitsPerSecond) {
  switch (bitsPerSecond) {
    case 230400:
      return B230400;
    case 115200:
      return B115200;
    case 57600:
      return B57600;
    case 38400:
      return B38400;
    case 19200:
      return B19200;
    case 9600:
      return B9600;
    case 4800:
      return B4800;
    case 2400:
      return B2400;
    case 1200:
      return B1200;
    default:
      return B0;
  }
}

int PollTimeout(std::chrono::milliseconds timeout) {
  return static_cast<int>(std::clamp<long long>(timeout.count(), 0, 60'000));
}

// One poll() on `fd` for `events`, retried on EINTR.
WaitResult PollFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{fd, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, PollTimeout(timeout));
  } while (r < 0 && errno == EINTR);
  if (r < 0) return WaitResult::kGone;
  if (r == 0) return WaitResult::kTimeout;
  if (p.revents & events) return WaitResult::kReady;
  return WaitResult::kGone;  // POLLHUP, POLLERR or POLLNVAL without data
}

}  // namespace

PosixSerialDevice::~PosixSerialDevice() {
  Close();
}

void PosixSerialDevice::RecordError(int code) {
  lastError_ = {code, SystemErrorText(code)};
}

bool PosixSerialDevice::Open(const std::string& path) {
  Close();
  if (path.empty()) {
    RecordError(ENOENT);
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    RecordError(errno);
    return false;
  }
  // flock also keeps out root, which TIOCEXCL does not.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    RecordError(errno == EWOULDBLOCK ? EBUSY : errno);
    ::close(fd);
    return false;
  }
  if (!::isatty(fd)) {
    RecordError(ENOTTY);
    ::close(fd);
    return false;
  }
  ::ioctl(fd, TIOCEXCL);
  termios settings{};
  if (::tcgetattr(fd, &settings) == 0) settingsAtOpen_ = settings;
  fd_ = fd;
  lastError_ = {};
  return true;
}

bool PosixSerialDevice::Configure(std::int32_t bitsPerSecond) {
  const speed_t speed = SpeedConstant(bitsPerSecond);
  if (fd_ < 0 || speed == B0) return false;
  termios t{};
  if (::tcgetattr(fd_, &t) != 0) return false;
  ::cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
  t.c_cflag |= CS8 | CREAD | CLOCAL | CRTSCTS;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
  if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
  bitsPerSecond_ = bitsPerSecond;
  return true;
}

void PosixSerialDevice::Close() {
  if (fd_ >= 0) {
    // At once, not after the output drains: a stalled line must not hold the close.
    if (settingsAtOpen_) ::tcsetattr(fd_, TCSANOW, &*settingsAtOpen_);
    settingsAtOpen_.reset();
    // A pty keeps its exclusive flag while its other side lives; give it up
    // so that the port can be opened again by a program that is not root.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);  // also drops the flock
    fd_ = -1;
  }
}

long PosixSerialDevice::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return -1;
  const ssize_t n = ::write(fd_, data, size);
  if (n >= 0) return static_cast<long>(n);
  return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

WaitResult PosixSerialDevice::WaitWritable(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return WaitResult::kGone;
  return PollFor(fd_, POLLOUT, timeout);
}

long PosixSerialDevice::OutputQueued() {
  int queued = 0;
  if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &queued) != 0) return -1;
  return queued;
}

WaitResult PosixSerialDevice::WaitDrained(std::chrono::milliseconds timeout) {
  // The kernel offers no bounded wait for an empty output queue, so sleep for
  // about as long as the queued bytes need on the line and look again.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const long queued = OutputQueued();
    if (queued < 0) return WaitResult::kGone;
    if (queued == 0) return WaitResult::kReady;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return WaitResult::kTimeout;
    const auto lineTime = std::chrono::microseconds(queued * 10'000'000LL / bitsPerSecond_);
    const auto nap = std::clamp<std::chrono::steady_clock::duration>(
        lineTime, std::chrono::milliseconds(1), deadline - now);
    std::this_thread::sleep_for(nap);
  }
}

long PosixSerialDevice::InputQueued() {
  if (fd_ < 0) return -1;
  int queued = 0;
  if (::ioctl(fd_, FIONREAD, &queued) != 0) return -1;
  if (queued > 0) return queued;
  // FIONREAD says 0 both for "nothing yet" and for a vanished peer; poll tells them apart.
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
  return 0;
}

long PosixSerialDevice::Read(char* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  const ssize_t n = ::read(fd_, buffer, size);
  return n < 0 ? -1 : static_cast<long>(n);
}

WaitResult PosixSerialDevice::WaitReadable(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return WaitResult::kGone;
  const WaitResult result = PollFor(fd_, POLLIN, timeout);
  // A hung-up pty reports POLLIN forever; only bytes actually waiting count as ready.
  if (result == WaitResult::kReady && InputQueued() <= 0) return WaitResult::kGone;
  return result;
}

std::shared_ptr<SerialDevice> MakeSystemSerialDevice() {
  return std::make_shared<PosixSerialDevice>();
}

std::string DefaultPortPath(const std::string& name) {
  return PosixPortPath(name);
}

}  // namespace ta
