#include "desktop/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace ta {

namespace {

using Outcome = RegularFileContent::Outcome;

RegularFileContent Failure(int error) {
  if (error == ENOENT || error == ENOTDIR) return {Outcome::kMissing, {}, {}};
  return {Outcome::kUnreadable, {}, QString::fromLocal8Bit(std::strerror(error))};
}

}  // namespace

RegularFileContent ReadRegularFile(const QString& path) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; the
  // kind is then taken from what was opened, not from a look beforehand.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(errno);
  RegularFileContent content;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    content = Failure(errno);
  } else if (!S_ISREG(info.st_mode)) {
    content.outcome = Outcome::kNotRegular;
  } else {
    content.outcome = Outcome::kRead;
    char block[4096];
    for (;;) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got > 0) {
        content.bytes.append(block, got);
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        content = Failure(errno);
        break;
      }
    }
  }
  ::close(fd);
  return content;
}

}  // namespace ta
