// A window timer whose ticks keep to a fixed grid from their start (see
// TickSchedule): a precise single-shot timer armed anew for each tick.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "firmware/tick_schedule.h"

namespace ta {

class SteadyTicker : public QObject {
 public:
  SteadyTicker(std::chrono::milliseconds period, std::function<void()> onTick,
               QObject* parent = nullptr);

  void Start();
  void Stop();

 private:
  void Fire();

  std::chrono::milliseconds period_;
  std::function<void()> onTick_;
  QTimer timer_;
  std::optional<TickSchedule> schedule_;
};

}  // namespace ta
