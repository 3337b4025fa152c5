#include "update_app/steady_ticker.h"

namespace ta {

SteadyTicker::SteadyTicker(DialogHost& host, std::chrono::milliseconds period,
                           std::function<void()> onTick)
    : period_(period), onTick_(std::move(onTick)), timer_(host.MakeTimer([this] { Fire(); })) {}

void SteadyTicker::Start() {
  schedule_.emplace(TickSchedule::Clock::now(), period_);
  timer_->Start(schedule_->NextDelay(TickSchedule::Clock::now()));
}

void SteadyTicker::Stop() {
  timer_->Stop();
  schedule_.reset();
}

void SteadyTicker::Fire() {
  if (!schedule_) return;
  // Armed before the work, so that ticks keep coming while the work runs a
  // nested event loop (a message box).
  timer_->Start(schedule_->NextDelay(TickSchedule::Clock::now()));
  onTick_();
}

}  // namespace ta
