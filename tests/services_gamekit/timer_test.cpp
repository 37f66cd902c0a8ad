// The countdown timer polled as the games poll it, on the virtual clock: every poll that
// finds the same tick count lets the clock move on to the next tick.
#include <gtest/gtest.h>

#include "platform/pc/ticks.h"
#include "services/timer.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

int g_calls = 0;
int g_result = 0;
int CountingCallback() {
  ++g_calls;
  return g_result;
}

class TimerTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    g_calls = 0;
    g_result = 0;
  }
  // Lets `ticks` BIOS ticks pass.
  void PassTicks(int ticks) {
    const uint32_t until = pc::bios_ticks() + static_cast<uint32_t>(ticks);
    while (pc::bios_ticks() < until) {
    }
  }
};

TEST_F(TimerTest, CountsDownInTicksAndExpiresOnceThenStaysCleared) {
  Timer t;
  const uint32_t start = pc::bios_ticks();
  t.Start(36.4, nullptr, 7);
  int r = 0;
  int zeros = 0;
  while ((r = t.Check()) == 0) ++zeros;
  const uint32_t elapsed = pc::bios_ticks() - start;
  EXPECT_EQ(r, kTimerExpired);
  EXPECT_GT(zeros, 0);
  // Expiry when the whole ticks left reach 0: after 36 or 37 ticks, about two seconds.
  EXPECT_GE(elapsed, 36u);
  EXPECT_LE(elapsed, 37u);
  EXPECT_EQ(t.duration, 0.0);
  EXPECT_EQ(t.end, -1.0);
  EXPECT_EQ(t.argument, 7);
}

TEST_F(TimerTest, StoppedTimersExpireAtTheFirstPoll) {
  // A start with no ticks, a cleared and a paused timer: each reports the end at once.
  Timer zero;
  zero.Start(0, nullptr, 0);
  EXPECT_EQ(zero.Check(), kTimerExpired);

  Timer cleared;
  cleared.Clear();
  EXPECT_EQ(cleared.Check(), kTimerExpired);

  Timer paused;
  paused.Start(100, nullptr, 0);
  paused.Pause();
  EXPECT_EQ(paused.Check(), kTimerExpired);
}

TEST_F(TimerTest, CountdownLongerThanSixteenBitsDoesNotExpireAtOnce) {
  Timer t;
  t.Start(40000, nullptr, 0);
  EXPECT_EQ(t.Check(), 0);
  PassTicks(3);
  EXPECT_EQ(t.Check(), 0);
}

TEST_F(TimerTest, CallbackRunsOncePerPollInWhichATickPassed) {
  Timer t;
  t.Start(20, CountingCallback, 0);
  EXPECT_EQ(t.Check(), 0);  // a fraction of a tick went at the start: no call-back yet
  EXPECT_EQ(g_calls, 0);
  PassTicks(1);
  EXPECT_EQ(t.Check(), 0);
  EXPECT_EQ(g_calls, 1);
  // The same tick again: nothing passed since the last poll.
  EXPECT_EQ(t.Check(), 0);
  EXPECT_EQ(g_calls, 1);
  for (int i = 0; i < 5; ++i) {
    PassTicks(1);
    EXPECT_EQ(t.Check(), 0);
  }
  EXPECT_EQ(g_calls, 6);
}

TEST_F(TimerTest, NonZeroCallbackResultEndsThePollAndKeepsTheRemainingTicks) {
  Timer t;
  t.Start(20.0, CountingCallback, 0);
  PassTicks(2);
  ASSERT_EQ(t.Check(), 0);
  const double before = t.remaining;
  g_result = 5;
  PassTicks(2);
  EXPECT_EQ(t.Check(), 5);
  EXPECT_EQ(t.remaining, before);
}

TEST_F(TimerTest, PausedTimeIsNotCounted) {
  Timer t;
  t.Start(10, nullptr, 0);
  PassTicks(4);
  t.Pause();
  const double left = t.remaining;
  EXPECT_NEAR(left, 6.0, 1.0);
  // A second pause keeps the ticks left.
  PassTicks(50);
  t.Pause();
  EXPECT_EQ(t.remaining, left);
  t.Resume();
  const uint32_t resumed = pc::bios_ticks();
  while (t.Check() == 0) {
  }
  const uint32_t after = pc::bios_ticks() - resumed;
  EXPECT_GE(after, static_cast<uint32_t>(left) - 1);
  EXPECT_LE(after, static_cast<uint32_t>(left) + 1);
}

TEST_F(TimerTest, RestartGoesBackToTheFullDuration) {
  Timer t;
  t.Start(10, nullptr, 0);
  PassTicks(8);
  t.Restart();
  const uint32_t restarted = pc::bios_ticks();
  while (t.Check() == 0) {
  }
  EXPECT_GE(pc::bios_ticks() - restarted, 9u);
}

TEST_F(TimerTest, RemainingChangedReportsAtMostOncePerTick) {
  Timer t;
  t.Start(18.2 * 3, nullptr, 0);
  EXPECT_EQ(t.RemainingChanged(0.01), -1.0);  // the same tick as the start
  int reports = 0;
  double last = 1e9;
  for (int tick = 0; tick < 10; ++tick) {
    PassTicks(1);
    const double seconds = t.RemainingChanged(0.01);
    ASSERT_NE(seconds, -1.0);
    // Reports lie at least one tick apart.
    EXPECT_LE(seconds, last - 1 / 18.2 + 1e-9);
    last = seconds;
    ++reports;
    EXPECT_EQ(t.RemainingChanged(0.01), -1.0);
  }
  EXPECT_EQ(reports, 10);
}

}  // namespace
