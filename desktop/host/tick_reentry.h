// The contract's rule for a repeating timer's tick: it does not run again
// inside itself, unless the timer was started anew in that tick.
#pragma once

namespace ta {

class TickReentry {
 public:
  // Each start opens a generation whose ticks may run once more.
  void Started() { ++generation_; }
  // False while a tick of the latest start runs.
  bool MayTick() const { return running_ != generation_; }

  template <typename Tick>
  void Run(Tick&& tick) {
    if (!MayTick()) return;
    const unsigned outer = running_;
    running_ = generation_;
    tick();
    running_ = outer;
  }

 private:
  unsigned generation_ = 0;  // counts the starts
  unsigned running_ = 0;     // the start whose tick runs now; 0 for none
};

}  // namespace ta
