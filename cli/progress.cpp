/*
 * Formats the transfer's progress from byte counts alone and keeps no state. ProgressBar tries its
 * longest form first and drops parts until one fits, while CrossesStep tells a caller printing
 * ProgressLine when another line is due.
 */
#include "cli/progress.h"

#include <algorithm>

#include "cli/display_width.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

constexpr std::size_t kWidestBar = 30;
constexpr std::size_t kNarrowestBar = 10;

// Rounds down, so 199 of 200 bytes is 99 and 100 appears only when all is sent. An empty transfer
// counts as done.
int Percent(std::size_t sent, std::size_t total) {
  return total == 0 ? 100 : static_cast<int>(sent * 100 / total);
}

// `sent` must not exceed `total`, or the unsigned `width - filled` would wrap.
std::string Bar(std::size_t sent, std::size_t total, std::size_t width) {
  const std::size_t filled = total == 0 ? width : sent * width / total;
  return "[" + std::string(filled, '#') + std::string(width - filled, '.') + "] ";
}

}  // namespace

std::string ProgressBar(std::size_t sent, std::size_t total, std::chrono::milliseconds elapsed,
                        std::size_t columns) {
  const std::size_t room = columns > 0 ? columns - 1 : 0;
  std::string percent = std::to_string(Percent(sent, total)) + "%";
  // Pads to four characters, the width of "100%", so the text after it does not shift.
  percent.insert(0, 4 - std::min<std::size_t>(4, percent.size()), ' ');
  const std::string bytes = "  " + Tr("%1/%2 bytes", sent, total);
  std::string left;
  if (sent > 0 && sent < total) {
    // Remaining bytes at the average rate so far: 1000 of 3000 bytes in 10 s leaves 20 s.
    const auto seconds = elapsed.count() * static_cast<long long>(total - sent) /
                         static_cast<long long>(sent) / 1000;
    left = "  " + Tr("%1 s left", seconds);
  }
  for (const std::string& tail : {percent + bytes + left, percent + left}) {
    const std::size_t tailWidth = DisplayWidth(tail);
    // The 3 is for the two brackets and the space after them.
    if (room >= tailWidth + kNarrowestBar + 3) {
      return Bar(sent, total, std::min(kWidestBar, room - tailWidth - 3)) + tail;
    }
  }
  return FitToColumns(percent + left, room);
}

std::string ProgressLine(std::size_t sent, std::size_t total) {
  return Tr("sent %1 of %2 bytes (%3%)", sent, total, Percent(sent, total));
}

bool CrossesStep(std::size_t lastShown, std::size_t sent, std::size_t total, int step) {
  return Percent(sent, total) / step > Percent(lastShown, total) / step;
}

}  // namespace ta::cli
