/*
 * Turns channel events into text lines and appends them to one trace file at a time. Starting a
 * trace opens the file, then installs a hook on the channel; from then on each event the hook
 * receives is stamped, formatted and appended. The current trace is module state, shared between
 * the hook and the functions that end it, and both of these take the hook away before they close
 * or discard the file.
 */
#include "serial/line_trace.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "base/messages.h"
#include "serial/trace_file.h"

namespace ta {

namespace {

// The trace being written and when it began.
class Trace {
 public:
  explicit Trace(std::unique_ptr<TraceFile> file)
      : file_(std::move(file)), start_(std::chrono::steady_clock::now()) {}

  void Write(TraceEvent event, std::string_view bytes) {
    // Port events count as use too, so a trace holding just a note is kept by
    // DiscardUnusedLineTrace.
    used_ = true;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    file_->Append(FormatTraceLine(elapsed.count(), event, bytes) + "\n");
  }
  std::string Close() { return file_->Close(); }
  bool Used() const { return used_; }
  void Discard() { file_->Discard(); }

 private:
  std::unique_ptr<TraceFile> file_;
  bool used_ = false;
  std::chrono::steady_clock::time_point start_;
};

// The trace being written, if any: module state, like the channel it traces.
std::shared_ptr<Trace>& CurrentTrace() {
  static std::shared_ptr<Trace> trace;
  return trace;
}

}  // namespace

std::string SameFileProblem(const std::string& path, const std::string& other) {
  if (other == kStandardOutputFile) {
    return Said(
        "%1 is where standard output goes; the trace and the result would overwrite each other",
        {path});
  }
  return Said("%1 is %2, which this command uses; the trace would overwrite it", {path, other});
}

std::string EscapeTraceBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(bytes.size());
  for (const char c : bytes) {
    // Plain char may be signed; unsigned, 0xE9 shifts to 14 and masks to 9, giving \xE9, where a
    // negative value would index outside kHex.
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
  // A 64-bit number takes at most 20 characters, so with the space and the terminator 32 is ample;
  // 123 is padded to eight columns.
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
  // Comes before the open, so a refused start still ends the trace that was running.
  StopLineTrace();
  std::unique_ptr<TraceFile> file = OpenTraceFile(path, protectedFiles, error);
  if (!file) return false;
  auto trace = std::make_shared<Trace>(std::move(file));
  CurrentTrace() = trace;
  // The lambda holds its own reference, which keeps the Trace alive for as long as the hook
  // exists.
  SetLineTraceHook(
      [trace](TraceEvent event, std::string_view bytes) { trace->Write(event, bytes); });
  return true;
}

void DiscardUnusedLineTrace() {
  const std::shared_ptr<Trace> trace = CurrentTrace();
  if (!trace || trace->Used()) return;
  SetLineTraceHook({});
  CurrentTrace() = nullptr;
  trace->Discard();
}

std::string StopLineTrace() {
  SetLineTraceHook({});
  std::shared_ptr<Trace> trace = std::move(CurrentTrace());
  CurrentTrace() = nullptr;
  return trace ? trace->Close() : std::string();
}

}  // namespace ta
