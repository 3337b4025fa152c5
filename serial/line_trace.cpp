#include "serial/line_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ta {

namespace {

class TraceFile {
 public:
  explicit TraceFile(std::FILE* file) : file_(file), start_(std::chrono::steady_clock::now()) {}
  ~TraceFile() { std::fclose(file_); }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void Write(TraceEvent event, std::string_view bytes) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    const std::string line = FormatTraceLine(elapsed.count(), event, bytes) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed line by line: the trace matters most when the program does not end well.
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
  std::chrono::steady_clock::time_point start_;
};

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

bool StartLineTrace(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!file) {
    error = path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  auto trace = std::make_shared<TraceFile>(file);
  SetLineTraceHook(
      [trace](TraceEvent event, std::string_view bytes) { trace->Write(event, bytes); });
  return true;
}

void StopLineTrace() {
  SetLineTraceHook({});
}

}  // namespace ta
