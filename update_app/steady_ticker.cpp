#include "update_app/steady_ticker.h"

namespace ta {

SteadyTicker::SteadyTicker(std::chrono::milliseconds period, std::function<void()> onTick,
                           QObject* parent)
    : QObject(parent), period_(period), onTick_(std::move(onTick)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
}

void SteadyTicker::Start() {
  schedule_.emplace(TickSchedule::Clock::now(), period_);
  timer_.start(schedule_->NextDelay(TickSchedule::Clock::now()));
}

void SteadyTicker::Stop() {
  timer_.stop();
  schedule_.reset();
}

void SteadyTicker::Fire() {
  if (!schedule_) return;
  // Armed before the work, so that ticks keep coming while the work runs a
  // nested event loop (a message box).
  timer_.start(schedule_->NextDelay(TickSchedule::Clock::now()));
  onTick_();
}

}  // namespace ta
