/*
 * Checks the random numbers against a known sequence, and shows that time and delay go through the
 * clock given to core::set_clock.
 */
#include "platform/dos/crt.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace {

TEST(DosCrt, RandFollowsTheRunTimeSequence) {
  dos::srand(1);
  const int expected[] = {16838, 5758, 10113, 17515, 31051};
  for (int e : expected) EXPECT_EQ(dos::rand(), e);
  dos::srand(1);
  EXPECT_EQ(dos::rand(), 16838);  // the same seed gives the same sequence again
  dos::srand(12345);
  for (int i = 0; i < 1000; ++i) {
    int r = dos::rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, dos::kRandMax);
  }
}

TEST(DosCrt, TimeAndDelayUseTheClockInForce) {
  core::VirtualClock vc(1'000'000'500'000LL);  // 1000000.5 s
  core::set_clock(&vc);
  int32_t t = 0;
  EXPECT_EQ(dos::time(&t), 1'000'000);
  EXPECT_EQ(t, 1'000'000);
  dos::delay(2500);
  // The half second is kept inside the clock: 1000000.5 s plus 2.5 s is exactly 1000003 s, though
  // the first reading was cut to 1000000.
  EXPECT_EQ(dos::time(nullptr), 1'000'003);
  EXPECT_EQ(vc.monotonic_us(), 2'500'000);
  core::set_clock(nullptr);
}

}  // namespace
