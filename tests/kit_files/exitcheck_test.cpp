/*
 * Checks how a program learns that it has been asked to exit: a small file named after NID in the
 * alpha folder under QUILLMOOR. ExitCheck takes a mode and an interval in seconds; the fixture's
 * virtual clock lets the tests step across that interval without waiting.
 */
#include "kit/exitcheck.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "temp_drive.h"

namespace {

class ExitCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::set_clock(&clock);
    // Forgets the last look, so the first ExitCheck of a test looks at once.
    ResetExitCheck();
    ::setenv("QUILLMOOR", "T:\\QM", 1);
    ::setenv("NID", "12345678ABCDEF", 1);
    t.mkdir("qm/alpha");
  }
  void TearDown() override {
    ::unsetenv("QUILLMOOR");
    ::unsetenv("NID");
    core::set_clock(nullptr);
  }
  bool present() const { return !t.read("qm/alpha/xhclpr.EXT").empty(); }
  core::VirtualClock clock;
  TempDrive t;
};

TEST_F(ExitCheckTest, StandAloneOrWithoutRootNeverSeesARequest) {
  // Both files exist, so a 0 below cannot come from a missing request.
  t.write("qm/alpha/0.EXT", "E");
  t.write("qm/alpha/xhclpr.EXT", "E");
  ::setenv("NID", "0", 1);
  EXPECT_EQ(ExitCheck(0, 5), 0);
  ::unsetenv("NID");
  EXPECT_EQ(ExitCheck(0, 5), 0);
  ::setenv("NID", "12345678ABCDEF", 1);
  ::unsetenv("QUILLMOOR");
  EXPECT_EQ(ExitCheck(0, 5), 0);
}

TEST_F(ExitCheckTest, TestsAtMostOncePerIntervalAndLeavesTheFile) {
  EXPECT_EQ(ExitCheck(0, 5), 0);  // no request yet
  t.write("qm/alpha/xhclpr.EXT", "E");
  clock.advance(4'000'000);
  EXPECT_EQ(ExitCheck(0, 5), 0);  // within the interval: not looked at
  clock.advance(1'000'000);
  EXPECT_EQ(ExitCheck(0, 5), 1);
  EXPECT_TRUE(present());
  // The file is still there, but the look just before started a new interval.
  EXPECT_EQ(ExitCheck(0, 5), 0);
}

TEST_F(ExitCheckTest, ReadModeTellsTheKindAndDeletesTheFile) {
  t.write("qm/alpha/xhclpr.EXT", "Exit");
  EXPECT_EQ(ExitCheck(1, 5), 1);
  EXPECT_FALSE(present());
  t.write("qm/alpha/xhclpr.EXT", "Q");
  clock.advance(5'000'000);
  // In mode 1 the first letter decides: E gives 1, Q gives 2.
  EXPECT_EQ(ExitCheck(1, 5), 2);
  EXPECT_FALSE(present());
}

}  // namespace
