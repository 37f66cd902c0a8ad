// The BIOS tick count (INT 1Ah function 00h): 1,193,182 / 65,536 ticks a second (about
// 18.2), counted from midnight, local time, computed from core::clock().
//
// The count starts at the time of day when it is first read (or when the clock in force
// is replaced) and from then on follows the monotonic clock: it keeps growing past
// midnight (1,573,040 ticks a day) instead of wrapping to 0, so the differences that the
// programs take (time limits, counters, "wait for the next tick") are never wrong or
// negative across midnight, and it never stops or goes back when the wall clock is set.
#pragma once
#include <cstdint>

namespace pc {

constexpr uint32_t kTicksPerDay = 1573040;

// The tick count now. Reading the same count again and again counts as polls that found
// nothing (see machine.h), so a loop that waits for the next tick sleeps until it comes.
uint32_t bios_ticks();

// The monotonic time (core::clock().monotonic_us()) at which the count reaches `tick`.
int64_t tick_time_us(uint32_t tick);

}  // namespace pc
