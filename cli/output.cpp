#include "cli/output.h"

#include "cli/console.h"
#include "cli/printable_text.h"

namespace ta::cli {

namespace {

// Messages go to stderr on a best-effort basis: there is nowhere left to tell
// of a failure to write them.
void WriteStandardError(const std::string& text) {
  std::string ignored;
  WriteStandardStream(StandardStream::kError, text, ignored);
}

}  // namespace

void WriteStandardOutput(std::string_view bytes) {
  std::string error;
  switch (WriteStandardStream(StandardStream::kOutput, bytes, error)) {
    case StreamWrite::kWritten:
      return;
    case StreamWrite::kReaderGone:
      EndAsReaderGone();
    case StreamWrite::kFailed:
      break;
  }
  throw Failure(kExitUsage, "cannot write to standard output: " + error);
}

void Output::Note(const std::string& text) const {
  if (!quiet_) WriteStandardError(PrintableLines(text) + "\n");
}

void Output::Warn(const std::string& text) const {
  WriteStandardError("tactl: warning: " + PrintableLines(text) + "\n");
}

void Output::Result(const std::string& text, const nlohmann::ordered_json& document) const {
  if (json_) {
    WriteStandardOutput(
        document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  } else if (!text.empty()) {
    WriteStandardOutput(PrintableLines(text) + (text.ends_with('\n') ? "" : "\n"));
  }
}

void Output::Error(const Failure& failure) const {
  if (json_) {
    // JSON escapes control characters itself.
    nlohmann::ordered_json error = {{"error", failure.Message()},
                                    {"exit", static_cast<int>(failure.Code())}};
    if (!failure.Setting().empty()) error["setting"] = failure.Setting();
    WriteStandardError(
        error.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  } else {
    WriteStandardError("tactl: " + PrintableLines(failure.Message()) + "\n");
  }
}

}  // namespace ta::cli
