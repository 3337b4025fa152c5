#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "base/messages.h"
#include "serial/line_trace.h"
#include "serial/trace_file.h"

namespace ta {

namespace {

// Every line written with write(2) at once.
class PosixTraceFile final : public TraceFile {
 public:
  PosixTraceFile(int fd, std::string path, bool created)
      : fd_(fd), path_(std::move(path)), created_(created) {}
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

  void Discard() override {
    const bool open = fd_ >= 0;
    Close();
    if (open && created_) ::unlink(path_.c_str());
  }

 private:
  int fd_;
  std::string path_;
  bool created_;
  std::string failure_;
};

// The file a protected name stands for: a standard stream's own, else the one at the path.
bool StatusOf(const std::string& name, struct stat& info) {
  if (name == kStandardInputFile) return ::fstat(STDIN_FILENO, &info) == 0;
  if (name == kStandardOutputFile) return ::fstat(STDOUT_FILENO, &info) == 0;
  return ::stat(name.c_str(), &info) == 0;
}

}  // namespace

std::unique_ptr<TraceFile> OpenTraceFile(const std::string& path,
                                         const std::vector<std::string>& protectedFiles,
                                         std::string& error) {
  // No O_TRUNC yet; O_NONBLOCK so that a FIFO without a reader fails at once
  // instead of hanging. Created apart from opened, so that a refusal can take
  // back only a file it made.
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = ::open(path.c_str(), kFlags);
  if (fd < 0) {
    if (errno == ELOOP) {
      error = Said("%1 is a symbolic link; give the file itself", {path});
    } else if (errno == ENXIO) {
      error = Said("%1 is not a regular file", {path});
    } else {
      error = Said("%1: %2", {path, SystemErrorText(errno)});
    }
    return nullptr;
  }
  auto file = std::make_unique<PosixTraceFile>(fd, path, created);
  struct stat trace {};
  if (::fstat(fd, &trace) != 0 || !S_ISREG(trace.st_mode)) {
    error = Said("%1 is not a regular file", {path});
    return nullptr;
  }
  for (const std::string& other : protectedFiles) {
    struct stat info {};
    if (StatusOf(other, info) && info.st_dev == trace.st_dev && info.st_ino == trace.st_ino) {
      error = SameFileProblem(path, other);
      file->Discard();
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
