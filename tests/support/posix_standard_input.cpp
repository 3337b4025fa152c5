/*
 * Points descriptor 0 at a file for the object's life; the destructor puts the duplicate kept in
 * saved_ back and closes it.
 */
#include <fcntl.h>
#include <unistd.h>

#include "tests/support/standard_input.h"

namespace ta::test {

StandardInputFrom::StandardInputFrom(const std::string& path) {
  saved_ = ::dup(STDIN_FILENO);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Evaluated left to right, so standard input is replaced only when its old descriptor was saved
  // and the file opened.
  ok_ = saved_ >= 0 && fd >= 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
  if (fd >= 0) ::close(fd);
}

StandardInputFrom::~StandardInputFrom() {
  if (saved_ < 0) return;
  ::dup2(static_cast<int>(saved_), STDIN_FILENO);
  ::close(static_cast<int>(saved_));
}

}  // namespace ta::test
