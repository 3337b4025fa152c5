#include "sim/pty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "sim/log_text.h"

namespace ta::sim {

namespace {

constexpr std::chrono::nanoseconds kDripGap = std::chrono::milliseconds(1);
// How far behind the line a paced reader may fall before it stops catching up.
constexpr std::chrono::nanoseconds kPaceSlack = std::chrono::milliseconds(2);
constexpr std::size_t kReadChunk = 4096;
constexpr std::chrono::nanoseconds kFrameCheckPeriod = std::chrono::seconds(1);
// Replies waiting for a program that does not read: past this, the adapter stops
// taking bytes in, as its flow control would, so a writer that never reads
// cannot make it grow without bound.
constexpr std::size_t kPendingOutputCap = 64 * 1024;

std::int32_t BitsPerSecond(speed_t speed) {
  switch (speed) {
    case B230400:
      return 230400;
    case B115200:
      return 115200;
    case B57600:
      return 57600;
    case B38400:
      return 38400;
    case B19200:
      return 19200;
    case B9600:
      return 9600;
    case B4800:
      return 4800;
    case B2400:
      return 2400;
    case B1200:
      return 1200;
    default:
      return 0;
  }
}

std::string ErrorText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

PtyHost::PtyHost(AtInterpreter& adapter, HostOptions options)
    : adapter_(adapter), options_(std::move(options)) {
  if (!options_.logPath.empty()) log_.open(options_.logPath, std::ios::trunc);
  adapter_.SetLineObserver([this](const std::string& line) {
    if (log_.is_open()) log_ << LogText(line) << std::endl;
  });
}

PtyHost::~PtyHost() {
  HangUp();
  RemoveLink();
}

bool PtyHost::Open(const std::string& linkPath, std::string& error) {
  if (!options_.logPath.empty() && !log_.is_open()) {
    error = ErrorText("cannot open log " + options_.logPath);
    return false;
  }
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    error = ErrorText("cannot open a pseudo-terminal");
    return false;
  }
  char name[PATH_MAX] = {};
  if (::ptsname_r(master_, name, sizeof name) != 0) {
    error = ErrorText("ptsname");
    return false;
  }
  slavePath_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    error = ErrorText("cannot open " + slavePath_);
    return false;
  }
  // A fresh pty cooks and echoes; start raw like a serial port, so that
  // nothing the adapter sends comes back to it before the program sets the line.
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);

  struct stat existing {};
  if (::lstat(linkPath.c_str(), &existing) == 0) {
    if (!S_ISLNK(existing.st_mode)) {
      error = linkPath + " exists and is not a symlink";
      return false;
    }
    ::unlink(linkPath.c_str());
  }
  if (::symlink(slavePath_.c_str(), linkPath.c_str()) != 0) {
    error = ErrorText("cannot create " + linkPath);
    return false;
  }
  linkPath_ = linkPath;
  WatchProgramCloses();
  return true;
}

void PtyHost::WatchProgramCloses() {
  watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_ >= 0 && ::inotify_add_watch(watch_, slavePath_.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    ::close(watch_);
    watch_ = -1;
  }
}

void PtyHost::TakeOpenCloseEvents() {
  alignas(inotify_event) char buffer[4096];
  const ssize_t n = ::read(watch_, buffer, sizeof buffer);
  for (ssize_t at = 0; at < n;) {
    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
    if (event->mask & IN_OPEN) ++programOpens_;
    if (event->mask & IN_CLOSE) programOpens_ = std::max(0, programOpens_ - 1);
    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
  }
  if (n <= 0 || programOpens_ > 0 || master_ < 0) return;
  // What the program sent before it closed is on the line already: the adapter hears it.
  while (!hangupPending_ && ReadFromProgram(Clock::now(), true) > 0) {
  }
  // Our own descriptor keeps the tty open, so the program's last close does not
  // reset it as it would a real port: end its exclusive claim, and drop what it
  // left unread and what was still on its way to it. A line or a download it
  // left unfinished does not go on: the next program's commands are commands.
  ::ioctl(slave_, TIOCNXCL);
  ::tcflush(slave_, TCIFLUSH);
  DropOutput();
  adapter_.PortClosed();
}

void PtyHost::RemoveLink() {
  if (linkPath_.empty()) return;
  // Only our own link: another simulator may have taken the name since.
  char target[PATH_MAX] = {};
  const ssize_t n = ::readlink(linkPath_.c_str(), target, sizeof target - 1);
  if (n > 0 && slavePath_ == std::string(target, static_cast<std::size_t>(n))) {
    ::unlink(linkPath_.c_str());
  }
  linkPath_.clear();
}

void PtyHost::HangUp() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  if (watch_ >= 0) ::close(watch_);
  master_ = slave_ = watch_ = -1;
  DropOutput();
}

void PtyHost::DropOutput() {
  std::string().swap(output_);  // gives the memory back, not only the bytes
}

std::int32_t PtyHost::LineSpeed() const {
  // On the master, tcgetattr shows the slave's settings: the speed the program chose.
  termios t{};
  if (master_ < 0 || ::tcgetattr(master_, &t) != 0) return 0;
  return BitsPerSecond(::cfgetospeed(&t));
}

std::chrono::nanoseconds PtyHost::ByteTime() const {
  const std::int32_t speed = LineSpeed();
  if (!options_.pace || speed <= 0) return std::chrono::nanoseconds(0);
  return std::chrono::nanoseconds(10'000'000'000LL / speed);  // 10 bits a byte
}

long PtyHost::ReadFromProgram(Clock::time_point now, bool all) {
  std::size_t allowed = kReadChunk;
  const auto byteTime = ByteTime();
  if (byteTime.count() > 0 && !all) {
    nextReadAt_ = std::max(nextReadAt_, now - kPaceSlack);
    allowed = std::min<std::size_t>(kReadChunk, (now - nextReadAt_) / byteTime + 1);
  }
  char buffer[kReadChunk];
  const ssize_t got = ::read(master_, buffer, allowed);
  if (got <= 0) return 0;
  nextReadAt_ += byteTime * got;

  const std::int32_t wanted = adapter_.Model().speed;
  if (hangupPending_ || (wanted != kAnySpeed && wanted != LineSpeed())) return got;
  for (ssize_t i = 0; i < got && !hangupPending_; ++i) {
    const bool wasIdle = output_.empty();
    output_ += adapter_.Feed(std::string_view(buffer + i, 1));
    if (wasIdle && !output_.empty()) nextWriteAt_ = std::max(nextWriteAt_, now);
    if (adapter_.HangupDue()) hangupPending_ = true;
  }
  return got;
}

void PtyHost::WriteToProgram(Clock::time_point now) {
  std::chrono::nanoseconds gap = ByteTime();
  if (adapter_.GetFaults().drip) gap = std::max(gap, kDripGap);
  std::size_t allowed = output_.size();
  if (gap.count() > 0) allowed = std::min<std::size_t>(allowed, (now - nextWriteAt_) / gap + 1);
  const ssize_t n = ::write(master_, output_.data(), allowed);
  if (n <= 0) return;
  output_.erase(0, static_cast<std::size_t>(n));
  if (output_.empty()) DropOutput();
  nextWriteAt_ += gap * n;
}

void PtyHost::Run(int stopFd) {
  for (;;) {
    const auto now = Clock::now();
    if (hangupPending_ && output_.empty() && master_ >= 0) HangUp();
    const bool open = master_ >= 0;
    const bool mayRead = open && output_.size() < kPendingOutputCap;
    const bool readDue = mayRead && (!options_.pace || now >= nextReadAt_);
    const bool writeWaiting = open && !output_.empty();
    const bool writeDue = writeWaiting && now >= nextWriteAt_;

    auto wake = Clock::time_point::max();
    if (mayRead && !readDue) wake = std::min(wake, nextReadAt_);
    if (writeWaiting && !writeDue) wake = std::min(wake, nextWriteAt_);
    // A download frame times out on the adapter's own clock: look at it each second.
    if (open && adapter_.InDownload()) wake = std::min(wake, now + kFrameCheckPeriod);
    int timeoutMs = -1;
    if (wake != Clock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
      timeoutMs = static_cast<int>(std::max<long long>(left.count(), 0));
    }

    pollfd fds[3] = {{stopFd, POLLIN, 0}, {watch_, POLLIN, 0}, {master_, 0, 0}};
    if (readDue) fds[2].events |= POLLIN;
    if (writeDue) fds[2].events |= POLLOUT;
    const int ready = ::poll(fds, open ? 3 : 1, timeoutMs);
    if (ready < 0 && errno != EINTR) return;
    if (fds[0].revents & POLLIN) return;
    if (open) adapter_.CheckDownloadIdle();
    if (!open || ready <= 0) continue;
    // Input before closes: a line sent just before the program closed gets a
    // reply that the close then drops, as it would on a real port.
    if (fds[2].revents & POLLIN) ReadFromProgram(Clock::now());
    if (fds[1].revents & POLLIN) TakeOpenCloseEvents();
    if ((fds[2].revents & POLLOUT) && !output_.empty()) WriteToProgram(Clock::now());
  }
}

}  // namespace ta::sim
