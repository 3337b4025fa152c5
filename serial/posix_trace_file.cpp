/*
 * Opens a trace file and appends lines to it without a buffer of its own, so lines already written
 * outlast a crash of the program. OpenTraceFile examines the opened file before it empties it, so
 * a refused file keeps its contents. The first failure is remembered in PosixTraceFile, and Close
 * hands it to the caller.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "serial/messages.h"
#include "serial/trace_file.h"

namespace ta {

namespace {

// Every line written with write(2) at once.
class PosixTraceFile final : public TraceFile {
 public:
  explicit PosixTraceFile(int fd) : fd_(fd) {}
  ~PosixTraceFile() override { Close(); }
  PosixTraceFile(const PosixTraceFile&) = delete;
  PosixTraceFile& operator=(const PosixTraceFile&) = delete;

  void Append(std::string_view line) override {
    // After a failure later lines are dropped, so the trace has no gap in its middle.
    if (fd_ < 0 || !failure_.empty()) return;
    while (!line.empty()) {
      const ssize_t n = ::write(fd_, line.data(), line.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = SystemErrorText(n < 0 ? errno : EIO);
        return;
      }
      line.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  std::string Close() override {
    // An earlier write error takes precedence over one from close.
    if (fd_ >= 0 && ::close(fd_) != 0 && failure_.empty()) failure_ = SystemErrorText(errno);
    // Makes a second Close harmless, such as the destructor's after an explicit one; it returns
    // the same text again.
    fd_ = -1;
    return failure_;
  }

 private:
  int fd_;
  std::string failure_;
};

}  // namespace

std::unique_ptr<TraceFile> OpenTraceFile(const std::string& path,
                                         const std::vector<std::string>& protectedFiles,
                                         std::string& error) {
  // No O_TRUNC yet; O_NONBLOCK so that a FIFO without a reader fails at once instead of hanging.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // O_NOFOLLOW makes open fail with ELOOP when the path's last part is a link.
    if (errno == ELOOP) {
      error = Said("%1 is a symbolic link; give the file itself", {path});
    } else if (errno == ENXIO) {
      error = Said("%1 is not a regular file", {path});
    } else {
      error = Said("%1: %2", {path, SystemErrorText(errno)});
    }
    return nullptr;
  }
  // Owns the descriptor from here on, so each early return below closes it.
  auto file = std::make_unique<PosixTraceFile>(fd);
  struct stat trace {};
  if (::fstat(fd, &trace) != 0 || !S_ISREG(trace.st_mode)) {
    error = Said("%1 is not a regular file", {path});
    return nullptr;
  }
  for (const std::string& other : protectedFiles) {
    struct stat info {};
    // Device and inode together identify a file, so another spelling of the path, a hard link or a
    // link in `other` is recognised too.
    if (::stat(other.c_str(), &info) == 0 && info.st_dev == trace.st_dev &&
        info.st_ino == trace.st_ino) {
      error =
          Said("%1 is %2, which this command uses; the trace would overwrite it", {path, other});
      return nullptr;
    }
  }
  if (::ftruncate(fd, 0) != 0) {
    error = Said("%1: %2", {path, SystemErrorText(errno)});
    return nullptr;
  }
  return file;
}

}  // namespace ta
