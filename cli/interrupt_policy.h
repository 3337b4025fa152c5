// Ctrl-C during a firmware transfer: stopping leaves the adapter with part of
// an image, so the first press only warns; a second within three seconds stops.
// Ctrl-C during a write of settings: it stops, saying what was written.
#pragma once

#include <chrono>
#include <optional>

namespace ta::cli {

class InterruptPolicy {
 public:
  enum class Action { kWarn, kStop };
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kConfirmWindow{3};

  Action OnInterrupt(Clock::time_point now);

 private:
  std::optional<Clock::time_point> lastWarning_;
};

// Catches SIGINT for the life of the object instead of ending the program;
// Take() gives the presses since the last call.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  int Take();

 private:
  int seen_ = 0;
};

// Ctrl-C while settings are written: for the life of the object a press ends
// the link's current wait at once (from the channel's idle hook) as Failure
// 130, which the writing steps complete with what they had written before it
// leaves tactl. Without one, Ctrl-C ends tactl as usual.
class InterruptibleWrites {
 public:
  InterruptibleWrites();
  ~InterruptibleWrites();
  InterruptibleWrites(const InterruptibleWrites&) = delete;
  InterruptibleWrites& operator=(const InterruptibleWrites&) = delete;

 private:
  InterruptCatcher catcher_;
};

}  // namespace ta::cli
