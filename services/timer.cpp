#include "services/timer.h"

#include <algorithm>
#include <cstdint>

#include "platform/pc/ticks.h"

namespace {

constexpr double kStopped = -1.0;
constexpr double kNoChange = -1.0;
// The least change of the ticks left that counts as a tick passed.
constexpr double kCallbackStep = 1.0 / kTicksPerSecond;

double Now() { return static_cast<double>(pc::bios_ticks()); }

// The ticks left as a 16-bit whole number, cut toward zero. Values out of range stick at
// the ends of the range: a stopped timer (end -1.0) must come out as expired, and a
// countdown longer than the range must not come out as expired or wrapped.
int16_t WholeTicks(double ticks) {
  const double cut = std::clamp(ticks, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX));
  return static_cast<int16_t>(cut);
}

}  // namespace

void Timer::Start(double ticks, int (*cb)(), int32_t arg) {
  callback = cb;
  argument = arg;
  duration = remaining = reported = ticks;
  end = Now() + remaining;
}

void Timer::Restart() {
  remaining = reported = duration;
  end = Now() + remaining;
}

void Timer::Pause() {
  // A second pause would take the ticks left from the stopped end and lose them.
  if (end == kStopped) return;
  remaining = reported = end - Now();
  end = kStopped;
}

void Timer::Resume() { end = Now() + remaining; }

void Timer::Clear() {
  duration = remaining = reported = 0.0;
  end = kStopped;
}

int Timer::Check() {
  const int r = WholeTicks(end - Now());
  if (callback != nullptr && remaining - r > kCallbackStep) {
    const int result = callback();
    if (result != 0) return result;
  }
  remaining = r;
  if (r <= 0) {
    Clear();
    return kTimerExpired;
  }
  return 0;
}

double Timer::RemainingChanged(double step) {
  remaining = end - Now();
  if (reported - remaining > step) {
    reported = remaining;
    return remaining / kTicksPerSecond;
  }
  return kNoChange;
}
