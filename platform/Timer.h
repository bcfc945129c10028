#pragma once
// A timer whose Enabled flag behaves like the old library's: setting it to the value it
// already has does nothing, so a running period is never restarted. QTimer::start()
// always restarts, hence this wrapper.
//
// Tests can hand all timers to a ManualClock and advance time by hand.
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace platform {

class TTimer;

class ManualClock {
 public:
  ManualClock();
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  // Fires every tick that falls due within the next `ms` milliseconds, in time order.
  void advance(qint64 ms);
  qint64 now() const { return now_; }

 private:
  friend class TTimer;
  void attach(TTimer* timer);
  void detach(TTimer* timer);
  qint64 now_ = 0;
  std::vector<TTimer*> timers_;
};

class TTimer : public QObject {
 public:
  TTimer(QObject* parent, int intervalMs, std::function<void()> onTimer);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int Interval() const { return interval_; }

 private:
  friend class ManualClock;
  void tick();

  int interval_;
  bool enabled_ = false;
  std::function<void()> onTimer_;
  QTimer timer_;
  ManualClock* clock_;
  qint64 due_ = 0;
};

}  // namespace platform
