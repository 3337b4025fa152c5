/*
 * Records the command lines written to it and answers each with OK from memory.
 */
#include "cli/dry_run_device.h"

#include <algorithm>
#include <cstring>

namespace ta::cli {

long DryRunDevice::Write(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // A line may arrive over several writes; it is listed, and answered, only once its CR comes.
    line_ += data[i];
    if (data[i] == '\r') {
      lines_.push_back(std::move(line_));
      line_.clear();
      reply_ += "\r\nOK\r\n";
    }
  }
  return static_cast<long>(size);
}

long DryRunDevice::Read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, reply_.size());
  std::memcpy(buffer, reply_.data(), count);
  reply_.erase(0, count);
  return static_cast<long>(count);
}

WaitResult DryRunDevice::WaitReadable(std::chrono::milliseconds) {
  // Returns at once, since no reply can arrive while waiting.
  return reply_.empty() ? WaitResult::kTimeout : WaitResult::kReady;
}

}  // namespace ta::cli
