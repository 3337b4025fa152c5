#include "serial/line_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "serial/messages.h"

namespace ta {

namespace {

// The trace file: every line written at once with write(2), so that the trace
// is complete up to the moment a program ends, however it ends.
class TraceFile {
 public:
  explicit TraceFile(int fd) : fd_(fd), start_(std::chrono::steady_clock::now()) {}
  ~TraceFile() { Close(); }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void Write(TraceEvent event, std::string_view bytes) {
    if (fd_ < 0 || !failure_.empty()) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    const std::string line = FormatTraceLine(elapsed.count(), event, bytes) + "\n";
    std::string_view rest = line;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = std::strerror(n < 0 ? errno : EIO);
        return;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Closes the file; why some of it was not written, or "".
  std::string Close() {
    if (fd_ >= 0 && ::close(fd_) != 0 && failure_.empty()) failure_ = std::strerror(errno);
    fd_ = -1;
    return failure_;
  }

 private:
  int fd_;
  std::chrono::steady_clock::time_point start_;
  std::string failure_;
};

// The trace being written, if any: module state, like the channel it traces.
std::shared_ptr<TraceFile>& CurrentTrace() {
  static std::shared_ptr<TraceFile> trace;
  return trace;
}

// Opens `path` for a trace without changing it, then checks it; -1 with
// `error` set when it is no place for a trace.
int OpenCheckedTraceFile(const std::string& path, const std::vector<std::string>& protectedFiles,
                         std::string& error) {
  // No O_TRUNC yet; O_NONBLOCK so that a FIFO without a reader fails at once instead of hanging.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP) {
      error = Said("%1 is a symbolic link; give the file itself", {path});
    } else if (errno == ENXIO) {
      error = Said("%1 is not a regular file", {path});
    } else {
      error = Said("%1: %2", {path, SystemErrorText(errno)});
    }
    return -1;
  }
  struct stat trace {};
  if (::fstat(fd, &trace) != 0 || !S_ISREG(trace.st_mode)) {
    error = Said("%1 is not a regular file", {path});
    ::close(fd);
    return -1;
  }
  for (const std::string& file : protectedFiles) {
    struct stat other {};
    if (::stat(file.c_str(), &other) == 0 && other.st_dev == trace.st_dev &&
        other.st_ino == trace.st_ino) {
      error = Said("%1 is %2, which this command uses; the trace would overwrite it", {path, file});
      ::close(fd);
      return -1;
    }
  }
  if (::ftruncate(fd, 0) != 0) {
    error = Said("%1: %2", {path, SystemErrorText(errno)});
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string EscapeTraceBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          escaped += c;
        } else {
          escaped += "\\x";
          escaped += kHex[byte >> 4];
          escaped += kHex[byte & 0x0F];
        }
    }
  }
  return escaped;
}

std::string FormatTraceLine(std::int64_t milliseconds, TraceEvent event, std::string_view bytes) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%8lld ", static_cast<long long>(milliseconds));
  const char* direction = event == TraceEvent::kWritten ? "> "
                          : event == TraceEvent::kRead  ? "< "
                                                        : "# ";
  return stamp + std::string(direction) +
         (event == TraceEvent::kNote ? std::string(bytes) : EscapeTraceBytes(bytes));
}

bool StartLineTrace(const std::string& path, const std::vector<std::string>& protectedFiles,
                    std::string& error) {
  StopLineTrace();
  const int fd = OpenCheckedTraceFile(path, protectedFiles, error);
  if (fd < 0) return false;
  auto trace = std::make_shared<TraceFile>(fd);
  CurrentTrace() = trace;
  SetLineTraceHook(
      [trace](TraceEvent event, std::string_view bytes) { trace->Write(event, bytes); });
  return true;
}

std::string StopLineTrace() {
  SetLineTraceHook({});
  std::shared_ptr<TraceFile> trace = std::move(CurrentTrace());
  CurrentTrace() = nullptr;
  return trace ? trace->Close() : std::string();
}

}  // namespace ta
