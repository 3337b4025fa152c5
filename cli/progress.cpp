#include "cli/progress.h"

namespace ta::cli {

namespace {

int Percent(std::size_t sent, std::size_t total) {
  return total == 0 ? 100 : static_cast<int>(sent * 100 / total);
}

}  // namespace

std::string ProgressBar(std::size_t sent, std::size_t total, std::chrono::milliseconds elapsed,
                        int barWidth) {
  const std::size_t filled = total == 0 ? static_cast<std::size_t>(barWidth)
                                        : sent * static_cast<std::size_t>(barWidth) / total;
  std::string bar = "[" + std::string(filled, '#') +
                    std::string(static_cast<std::size_t>(barWidth) - filled, '.') + "] ";
  const std::string percent = std::to_string(Percent(sent, total)) + "%";
  bar += std::string(4 - std::min<std::size_t>(4, percent.size()), ' ') + percent;
  bar += "  " + std::to_string(sent) + "/" + std::to_string(total) + " bytes";
  if (sent > 0 && sent < total) {
    const auto left = elapsed.count() * static_cast<long long>(total - sent) /
                      static_cast<long long>(sent) / 1000;
    bar += "  " + std::to_string(left) + " s left";
  }
  return bar;
}

std::string ProgressLine(std::size_t sent, std::size_t total) {
  return "sent " + std::to_string(sent) + " of " + std::to_string(total) + " bytes (" +
         std::to_string(Percent(sent, total)) + "%)";
}

bool CrossesStep(std::size_t lastShown, std::size_t sent, std::size_t total, int step) {
  return Percent(sent, total) / step > Percent(lastShown, total) / step;
}

}  // namespace ta::cli
