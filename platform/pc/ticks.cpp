/*
 * Turns microseconds of the clock in force into ticks and back. The first read, or the first after
 * ticks_rebase or a change of clock, fixes a base: a monotonic time and the count for the local
 * time of day. Later counts add the ticks elapsed since that base.
 */
#include "platform/pc/ticks.h"

#include <ctime>

#include "platform/core/clock.h"
#include "platform/pc/machine.h"
#include "platform/pc/ticks_base.h"

namespace pc {
namespace {

// 1,193,182 ticks every 65,536 seconds, so one tick is 65,536,000,000 / 1,193,182 us.
constexpr int64_t kTickNum = 1193182;
constexpr int64_t kTickDen = 65536LL * 1000000LL;

core::Clock* g_base_clock = nullptr;
int64_t g_base_us = 0;     // monotonic time of the base
uint32_t g_base_ticks = 0;  // the count at the base
uint32_t g_last_read = 0;
bool g_have_last = false;

// us * kTickNum / kTickDen without overflow for any run length.
int64_t us_to_ticks(int64_t us) {
  // The remainder is below kTickDen, so its product stays under 7.9e16 and fits in 64 bits.
  const int64_t whole = us / kTickDen, rest = us % kTickDen;
  return whole * kTickNum + rest * kTickNum / kTickDen;
}

void rebase_if_needed() {
  core::Clock& c = core::clock();
  if (g_base_clock == &c) return;
  g_base_clock = &c;
  g_base_us = c.monotonic_us();
  const int64_t wall = c.wall_us();
  const time_t secs = static_cast<time_t>(wall / 1000000);
  std::tm local{};
  localtime_r(&secs, &local);
  const int64_t of_day =
      (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1000000LL + wall % 1000000;
  g_base_ticks = static_cast<uint32_t>(us_to_ticks(of_day));
  g_have_last = false;
}

}  // namespace

uint32_t ticks_now() {
  rebase_if_needed();
  const int64_t elapsed = core::clock().monotonic_us() - g_base_us;
  return g_base_ticks + static_cast<uint32_t>(us_to_ticks(elapsed < 0 ? 0 : elapsed));
}

void ticks_rebase() { g_base_clock = nullptr; }

uint32_t bios_ticks() {
  pump();
  uint32_t t = ticks_now();
  // The same count twice means the caller is waiting; time may pass in empty_poll, so the count is
  // read again.
  if (g_have_last && t == g_last_read) {
    empty_poll();
    t = ticks_now();
  }
  if (!g_have_last || t != g_last_read) poll_found();
  g_have_last = true;
  g_last_read = t;
  return t;
}

int64_t tick_time_us(uint32_t tick) {
  rebase_if_needed();
  const int64_t dt = static_cast<int64_t>(static_cast<uint32_t>(tick - g_base_ticks));
  const int64_t whole = dt / kTickNum, rest = dt % kTickNum;
  // Rounded up: one tick after the base is 54,926 us later, as at 54,925 the count would still be
  // the old one.
  return g_base_us + whole * kTickDen + (rest * kTickDen + kTickNum - 1) / kTickNum;
}

}  // namespace pc
