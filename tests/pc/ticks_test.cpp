// The BIOS tick count: its rate, the time of day it starts from, and midnight.
#include "pc_fixture.h"
#include "platform/pc/ticks.h"

namespace {

constexpr int64_t kSecond = 1000000;

// Ticks in a span of microseconds, written out from the PIT rate.
int64_t ticks_in(int64_t us) { return us * 1193182 / 65536 / 1000000; }

class TicksTest : public PcTest {};

TEST_F(TicksTest, CountsFromTheTimeOfDayAtTheBiosRate) {
  // The virtual clock starts at 08:00:00.
  const uint32_t t0 = pc::bios_ticks();
  EXPECT_EQ(t0, ticks_in(8 * 3600 * kSecond));
  display_->virtual_clock().advance(3600 * kSecond);
  EXPECT_EQ(pc::bios_ticks() - t0, 65543u);  // 18.2065 a second
}

TEST_F(TicksTest, KeepsGrowingPastMidnight) {
  // 23:59:50 on the first day of the virtual clock's week.
  pc::shutdown();
  pc::power_on(nullptr);
  core::VirtualClock late(1767657590LL * kSecond);
  core::set_clock(&late);
  const uint32_t before = pc::bios_ticks();
  EXPECT_EQ(before, ticks_in((23 * 3600 + 59 * 60 + 50) * kSecond));
  late.advance(20 * kSecond);
  const uint32_t after = pc::bios_ticks();
  EXPECT_GT(after, pc::kTicksPerDay);
  EXPECT_EQ(after - before, ticks_in(20 * kSecond));
  core::set_clock(nullptr);
}

TEST_F(TicksTest, WaitingForTheNextTickEndsAtTheBoundary) {
  const uint32_t t0 = pc::bios_ticks();
  const int64_t boundary = pc::tick_time_us(t0 + 1);
  EXPECT_GT(boundary, now_us());
  EXPECT_LE(boundary - now_us(), 54926);
  uint32_t t;
  int reads = 0;
  while ((t = pc::bios_ticks()) == t0) ++reads;  // a busy loop: the machine waits for it
  EXPECT_EQ(t, t0 + 1);
  EXPECT_EQ(now_us(), boundary);
  EXPECT_LE(reads, 3);
}

}  // namespace
