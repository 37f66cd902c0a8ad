// The tick count as the machine itself reads it, without counting as a poll.
#pragma once
#include <cstdint>

namespace pc {

// The count now.
uint32_t ticks_now();
// Takes the time of day again at the next read (after power-on).
void ticks_rebase();

}  // namespace pc
