#include "platform/Timer.h"

#include <algorithm>

namespace platform {

namespace {
ManualClock* activeClock = nullptr;
}

ManualClock::ManualClock() { activeClock = this; }

ManualClock::~ManualClock() {
  for (TTimer* t : timers_) t->clock_ = nullptr;
  if (activeClock == this) activeClock = nullptr;
}

void ManualClock::attach(TTimer* timer) { timers_.push_back(timer); }

void ManualClock::detach(TTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void ManualClock::advance(qint64 ms) {
  const qint64 target = now_ + ms;
  for (;;) {
    TTimer* next = nullptr;
    for (TTimer* t : timers_)
      if (t->enabled_ && t->due_ <= target && (!next || t->due_ < next->due_)) next = t;
    if (!next) break;
    now_ = next->due_;
    next->due_ += next->interval_;
    next->tick();
  }
  now_ = target;
}

TTimer::TTimer(QObject* parent, int intervalMs, std::function<void()> onTimer)
    : QObject(parent), interval_(intervalMs), onTimer_(std::move(onTimer)), clock_(activeClock) {
  timer_.setInterval(interval_);
  timer_.setTimerType(Qt::PreciseTimer);  // the blink rhythm and the 12 s limit are exact
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  if (clock_) clock_->attach(this);
}

TTimer::~TTimer() {
  if (clock_) clock_->detach(this);
}

void TTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;  // no restart of a running period
  enabled_ = enabled;
  if (clock_) {
    if (enabled_) due_ = clock_->now() + interval_;
    return;
  }
  if (enabled_) timer_.start();
  else timer_.stop();
}

void TTimer::tick() {
  if (enabled_ && onTimer_) onTimer_();
}

}  // namespace platform
