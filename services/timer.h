// Timer: a countdown in BIOS ticks (18.2 a second) that its owner polls from an event
// loop; it can be paused and resumed, calls the owner's call-back as ticks pass, and
// reports expiry with the input time-out's code (256).
#pragma once
#include <cstdint>

// Ticks of the BIOS clock in one second.
constexpr double kTicksPerSecond = 18.2;
// What Timer::Check returns when the time is up (the same code as EV_TIMEOUT).
constexpr int kTimerExpired = 256;

// A plain record, embedded in its owner or held on the stack; starts cleared.
struct Timer {
  // Starts a countdown of `ticks`; `callback` (may be null) is called by Check whenever
  // a tick passed; `argument` is kept for the owner.
  void Start(double ticks, int (*callback)(), int32_t argument);
  // Starts again with the last duration.
  void Restart();
  // Stops the countdown, keeping the ticks left; Resume goes on from there.
  void Pause();
  void Resume();
  // Nothing left and stopped; the call-back and argument stay.
  void Clear();
  // One poll: the call-back's non-zero result, 256 when the time is up (the timer is
  // then cleared), else 0. A paused or cleared timer reports expiry at once.
  int Check();
  // The seconds left when the ticks left fell by more than `step` ticks since the last
  // report, else -1.0.
  double RemainingChanged(double step);

  double duration = 0.0;   // ticks given at the last start
  double remaining = 0.0;  // ticks left at the last poll or pause
  double end = -1.0;       // the tick count at which the time is up; -1.0 stopped
  double reported = 0.0;   // ticks left at the last report of RemainingChanged
  int (*callback)() = nullptr;
  int32_t argument = 0;
};
