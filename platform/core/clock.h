// The one clock every timed service reads: wall time, a monotonic count and sleeping.
// Tests and the scripted display replace it with a VirtualClock, whose sleeps only
// move its time on, so long waits run in no real time and every run is the same.
#pragma once
#include <cstdint>

namespace core {

class Clock {
 public:
  virtual ~Clock() = default;
  // Microseconds since 1970-01-01 00:00 UTC.
  virtual int64_t wall_us() = 0;
  // Microseconds since an arbitrary start; never goes backwards.
  virtual int64_t monotonic_us() = 0;
  // Lets at least `us` microseconds pass.
  virtual void sleep_us(int64_t us) = 0;
};

// The clock in force: the host's own clock unless set_clock installed another.
Clock& clock();
// Installs `c` (not owned) as the clock in force; nullptr puts the host clock back.
void set_clock(Clock* c);
// The host's own clock, whichever clock is in force.
Clock& host_clock();

// A clock whose time moves only when it is slept on or advanced.
class VirtualClock final : public Clock {
 public:
  // Starts at the given wall time (default: Monday 2026-01-05 08:00:00 UTC).
  explicit VirtualClock(int64_t start_wall_us = 1767600000LL * 1000000LL);
  int64_t wall_us() override;
  int64_t monotonic_us() override;
  void sleep_us(int64_t us) override;
  // Moves the time on by `us` microseconds.
  void advance(int64_t us);

 private:
  int64_t start_wall_us_;
  int64_t elapsed_us_ = 0;
};

}  // namespace core
