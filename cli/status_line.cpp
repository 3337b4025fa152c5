#include "cli/status_line.h"

#include "cli/console.h"
#include "cli/display_width.h"
#include "cli/output.h"
#include "cli/printable_text.h"

namespace ta::cli {

namespace {

constexpr std::size_t kColumnsUnknown = 80;

}  // namespace

std::string StatusUpdate(std::size_t previousWidth, std::string_view text, std::size_t columns) {
  if (columns == 0) columns = kColumnsUnknown;
  // The last column stays free: a character there makes some terminals wrap.
  const std::string fitted = FitToColumns(text, columns - 1);
  const std::size_t width = DisplayWidth(fitted);
  std::string update = "\r" + fitted;
  // Going from 10 columns to 4 writes the text, 6 spaces, then the text again from the line's
  // start, so the cursor ends right behind it.
  if (previousWidth > width) update += std::string(previousWidth - width, ' ') + "\r" + fitted;
  return update;
}

StatusLine::StatusLine(bool shown) : shown_(shown) {}

StatusLine::~StatusLine() {
  Clear();
}

void StatusLine::Show(std::string_view text) {
  if (!shown_) return;
  // One line: a line break in what it quotes is escaped too.
  const std::string printable = PrintableText(PlainMessage(text));
  const std::string update =
      StatusUpdate(width_, printable, TerminalColumns(StandardStream::kError));
  WriteStandardError(update);
  width_ = DisplayWidth(update.substr(update.rfind('\r') + 1));
}

void StatusLine::Clear() {
  if (!shown_ || width_ == 0) return;
  WriteStandardError(StatusUpdate(width_, "", TerminalColumns(StandardStream::kError)));
  width_ = 0;
}

}  // namespace ta::cli
