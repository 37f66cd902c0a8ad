#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "kit/alpha.h"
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

}  // namespace
