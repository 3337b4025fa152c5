/*
 * Holds arrivals sorted by time and releases their bytes once the shared ManualClock has reached
 * them. Ready and Read only look at the clock; Wait alone moves it, so waiting takes no real time.
 */
#include "serial/scheduled_input.h"

#include <algorithm>
#include <cstring>

namespace ta {

void ScheduledInput::Add(std::string bytes, std::int64_t atMs) {
  if (bytes.empty()) return;  // an empty arrival would make Wait report input that never comes
  const auto it = std::upper_bound(pending_.begin(), pending_.end(), atMs,
                                   [](std::int64_t t, const Arrival& a) { return t < a.atMs; });
  pending_.insert(it, Arrival{atMs, std::move(bytes)});
}

std::size_t ScheduledInput::Ready() const {
  std::size_t n = 0;
  for (const Arrival& a : pending_) {
    // The queue is in time order, so nothing after this arrival is due either.
    if (a.atMs > clock_->NowMs()) break;
    n += a.bytes.size();
  }
  return n;
}

std::size_t ScheduledInput::Total() const {
  std::size_t n = 0;
  for (const Arrival& a : pending_) n += a.bytes.size();
  return n;
}

std::size_t ScheduledInput::Read(char* buffer, std::size_t size) {
  std::size_t done = 0;
  // One read can span arrivals: with "abc" and "defg" due, a size of 5 takes "abcde" and leaves
  // "fg" at the front.
  while (done < size && !pending_.empty() && pending_.front().atMs <= clock_->NowMs()) {
    Arrival& front = pending_.front();
    const std::size_t n = std::min(size - done, front.bytes.size());
    std::memcpy(buffer + done, front.bytes.data(), n);
    done += n;
    front.bytes.erase(0, n);
    if (front.bytes.empty()) pending_.pop_front();
  }
  return done;
}

bool ScheduledInput::Wait(std::chrono::milliseconds timeout) {
  if (Ready() > 0) return true;
  const std::int64_t deadline = clock_->NowMs() + timeout.count();
  // At time 100 with a timeout of 50, an arrival at 130 moves the clock to 130; one at 160 leaves
  // it at 150 and gives false.
  if (!pending_.empty() && pending_.front().atMs <= deadline) {
    clock_->AdvanceTo(pending_.front().atMs);
    return true;
  }
  clock_->AdvanceTo(deadline);
  return false;
}

}  // namespace ta
