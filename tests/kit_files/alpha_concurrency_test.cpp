#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "kit/alpha.h"
#include "platform/core/clock.h"
#include "platform/dos/file.h"
#include "temp_drive.h"

namespace {

constexpr const char* kFile = "T:\\ALPHA\\0.alf";
constexpr int kKeys = 150;

// Two processes write different keys into one record file at the same time.
TEST(AlphaConcurrency, TwoWritersLoseNothing) {
  TempDrive t;
  t.mkdir("alpha");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  const char* who = pid == 0 ? "CHILD" : "PARENT";
  int failures = 0;
  for (int i = 0; i < kKeys; ++i) {
    std::string key = std::string(who) + std::to_string(i);
    if (AlphaWriteFile(kFile, key.c_str(), std::string("v").append(std::to_string(i)).c_str()) != 0) ++failures;
  }
  if (pid == 0) ::_exit(failures == 0 ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(t.read("alpha/0.alf").size(), size_t{2 * kKeys * kAlphaRecordSize});
  for (const char* w : {"CHILD", "PARENT"}) {
    for (int i = 0; i < kKeys; ++i) {
      char v[kAlphaValueBuffer] = "";
      std::string key = std::string(w) + std::to_string(i);
      ASSERT_EQ(AlphaReadFile(kFile, key.c_str(), v), 0) << key;
      EXPECT_EQ(std::string(v), std::string("v").append(std::to_string(i))) << key;
    }
  }
}

// Another process (a station outside this program's clock) holds the record file for a
// while, as a writer holds it; a read and a write wait for it. On a script's clock, which
// moves only when slept on, the wait must still take real time: a retry loop that only
// sleeps on that clock spins a core, and the clock runs on by minutes in a second,
// firing time-outs that never came. So the clock moves on no faster than real time.
TEST(AlphaConcurrency, WaitingForAFileAnotherProcessHoldsTakesRealTime) {
  TempDrive t;
  t.mkdir("alpha");
  ASSERT_EQ(AlphaWriteFile(kFile, "FNAME", "Ann"), 0);
  core::VirtualClock script_clock;
  for (const bool writing : {false, true}) {
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int h = -1;
      const char c = dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &h) == 0 ? 'y' : 'n';
      (void)!::write(held[1], &c, 1);
      core::host_clock().sleep_us(300000);
      dos::close(h);
      ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    core::set_clock(&script_clock);
    const int64_t real0 = core::host_clock().monotonic_us(), clock0 = script_clock.monotonic_us();
    char v[kAlphaValueBuffer] = "";
    const int rc = writing ? AlphaWriteFile(kFile, "LNAME", "Lee") : AlphaReadFile(kFile, "FNAME", v);
    const int64_t real = core::host_clock().monotonic_us() - real0, on_clock = script_clock.monotonic_us() - clock0;
    core::set_clock(nullptr);
    ::waitpid(pid, nullptr, 0);
    ::close(held[0]);
    ::close(held[1]);
    EXPECT_EQ(rc, 0) << (writing ? "write" : "read");
    EXPECT_GT(on_clock, 0) << "the wait went through the clock";
    EXPECT_LE(on_clock, real) << (writing ? "write" : "read") << ": " << on_clock << " us on the clock in " << real
                              << " us";
  }
  char v[kAlphaValueBuffer] = "";
  EXPECT_EQ(AlphaReadFile(kFile, "LNAME", v), 0);
  EXPECT_STREQ(v, "Lee");
}

}  // namespace
