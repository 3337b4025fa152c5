// A window timer whose ticks keep to a fixed grid from their start (see
// TickSchedule): the host's timer armed anew with the delay to each next tick.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/host/dialog_host.h"
#include "firmware/tick_schedule.h"

namespace ta {

class SteadyTicker {
 public:
  SteadyTicker(DialogHost& host, std::chrono::milliseconds period, std::function<void()> onTick);

  void Start();
  void Stop();

 private:
  void Fire();

  std::chrono::milliseconds period_;
  std::function<void()> onTick_;
  std::unique_ptr<RepeatingTimer> timer_;
  std::optional<TickSchedule> schedule_;
};

}  // namespace ta
