#include "cli/output.h"

#include "base/messages.h"
#include "cli/console.h"
#include "cli/printable_text.h"
#include "cli/translation.h"

namespace ta::cli {

// Messages go to stderr on a best-effort basis: there is nowhere left to tell
// of a failure to write them.
void WriteStandardError(std::string_view text) {
  std::string ignored;
  WriteStandardStream(StandardStream::kError, InTerminalCharset(StandardStream::kError, text),
                      ignored);
}

bool Output::ShowsStatus() const {
  // Status is for someone watching, so it needs a terminal on stderr as well as neither JSON nor
  // quiet mode.
  return !json_ && !quiet_ && IsTerminal(StandardStream::kError);
}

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
  throw Failure(kExitUsage, Tr("cannot write to standard output: %1", error));
}

void WriteStandardOutputText(std::string_view text) {
  WriteStandardOutput(InTerminalCharset(StandardStream::kOutput, text));
}

void Output::Note(const std::string& text) const {
  if (!quiet_) WriteStandardError(ShownMessage(text) + "\n");
}

void Output::Warn(const std::string& text) const {
  WriteStandardError("tactl: " + Tr("warning: %1", ShownMessage(text)) + "\n");
}

void Output::Result(const Field& result) const {
  if (json_) {
    WriteStandardOutput(PlainMessage(ResultJson(result).dump(
                            2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
                        "\n");
    return;
  }
  const std::string text = ResultText(result);
  if (!text.empty()) {
    WriteStandardOutputText(ShownMessage(text) + (text.ends_with('\n') ? "" : "\n"));
  }
}

void Output::Error(const Failure& failure) const {
  if (json_) {
    // What the message quotes goes as it came: JSON escapes control characters its own way.
    nlohmann::ordered_json error = {{"error", PlainMessage(failure.Message())},
                                    {"exit", static_cast<int>(failure.Code())}};
    if (!failure.Setting().empty()) error["setting"] = PlainMessage(failure.Setting());
    // UTF-8 whatever the terminal's charset: JSON is for programs.
    std::string ignored;
    WriteStandardStream(
        StandardStream::kError,
        error.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
        ignored);
  } else {
    WriteStandardError("tactl: " + ShownMessage(failure.Message()) + "\n");
  }
}

}  // namespace ta::cli
