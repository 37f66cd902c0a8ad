/*
 * Checks that a VirtualClock put in force with core::set_clock turns a sleep into an immediate
 * jump of both times, and that a null pointer brings back the host clock. The pointer is shared
 * state, so it is reset before vc goes out of scope.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualClock, SleepMovesTimeWithoutWaiting) {
  core::VirtualClock vc(1'000'000);
  core::set_clock(&vc);
  int64_t wall = core::clock().wall_us();
  int64_t mono = core::clock().monotonic_us();
  core::clock().sleep_us(300'000'000);  // 300 seconds, at once
  EXPECT_EQ(core::clock().wall_us() - wall, 300'000'000);
  EXPECT_EQ(core::clock().monotonic_us() - mono, 300'000'000);
  vc.advance(-5);  // time never runs backwards
  EXPECT_EQ(core::clock().monotonic_us() - mono, 300'000'000);
  core::set_clock(nullptr);
}

TEST(HostClock, IsInForceByDefaultAndMonotonic) {
  core::set_clock(nullptr);
  int64_t a = core::clock().monotonic_us();
  core::clock().sleep_us(1000);
  EXPECT_GE(core::clock().monotonic_us() - a, 1000);
}

}  // namespace
