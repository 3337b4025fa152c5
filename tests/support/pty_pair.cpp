/*
 * Opens a pseudo-terminal whose master the test reads and writes while a program opens the slave
 * by path. A master_ of -1 means that opening failed or the pair was hung up; Send and Receive
 * then do nothing.
 */
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace ta::test {

PtyPair::PtyPair() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    ::close(master_);
    master_ = -1;
    return;
  }
  slavePath_ = ::ptsname(master_);
  slaveKeeper_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

PtyPair::~PtyPair() {
  HangUp();
}

void PtyPair::Send(const std::string& bytes) const {
  std::size_t done = 0;
  while (master_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    // write may take only part of the bytes, so the loop resumes at done; an error drops the rest
    // silently.
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string PtyPair::Receive(int ms) const {
  std::string got;
  pollfd p{master_, POLLIN, 0};
  int wait = ms;
  while (master_ >= 0 && ::poll(&p, 1, wait) > 0 && (p.revents & POLLIN)) {
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    // Only the first poll waits; later rounds just collect what is already there.
    wait = 0;
  }
  return got;
}

void PtyPair::HangUp() {
  if (slaveKeeper_ >= 0) ::close(slaveKeeper_);
  if (master_ >= 0) ::close(master_);
  // Makes a second call harmless, as when the destructor follows a test's own HangUp.
  slaveKeeper_ = master_ = -1;
}

}  // namespace ta::test
