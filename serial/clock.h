// Whole-second time for the link's time limits.
#pragma once

#include <chrono>
#include <cstdint>

namespace ta {

class Clock {
 public:
  virtual ~Clock() = default;
  // Whole seconds; only differences between readings are used.
  virtual std::uint32_t Seconds() = 0;
  // Time left until Seconds() next changes (at least 1 ms).
  virtual std::chrono::milliseconds ToNextSecond() = 0;
  // The same time in milliseconds, for waits shorter than a second.
  virtual std::int64_t Milliseconds() {
    return std::int64_t{Seconds()} * 1000 + 1000 - ToNextSecond().count();
  }
};

// The machine's monotonic clock, so that setting the date cannot stretch or cut a wait.
class SystemClock final : public Clock {
 public:
  std::uint32_t Seconds() override;
  std::chrono::milliseconds ToNextSecond() override;
  std::int64_t Milliseconds() override;
};

// A clock that moves only when told; waits on test devices advance it instead of sleeping.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t startMs = 1'000'000) : nowMs_(startMs) {}
  std::uint32_t Seconds() override { return static_cast<std::uint32_t>(nowMs_ / 1000); }
  std::chrono::milliseconds ToNextSecond() override {
    return std::chrono::milliseconds(1000 - nowMs_ % 1000);
  }
  std::int64_t Milliseconds() override { return nowMs_; }
  std::int64_t NowMs() const { return nowMs_; }
  void Advance(std::chrono::milliseconds by) { nowMs_ += by.count(); }
  void AdvanceTo(std::int64_t ms) {
    if (ms > nowMs_) nowMs_ = ms;
  }

 private:
  std::int64_t nowMs_;
};

}  // namespace ta
