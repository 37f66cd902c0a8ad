// The demo program on the kit, run end to end under scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct DemoRun {
  std::string out;
  int code = -1;
};

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/pcdemoXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  DemoRun run(const std::string& script) {
    const std::string path = dir_ + "/script.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the demo starts.
    std::ofstream(path) << script;
    const std::string cmd = "cd '" + dir_ + "' && SUITE_SCRIPT='" + path + "' '" KIT_DEMO "' 2>&1";
    DemoRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = pclose(p);
    // A demo killed by a signal has no exit status and gives -1, as does a failed popen.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string dir_;
};

// A key without a character prints as 256 plus its scan code: F5 is 0x3F, so 256 + 63 = 319.
TEST_F(DemoTest, KeysAndClicksReachTheProgramInOrder) {
  DemoRun r = run("key F5\ntype a\nclick 10 20\nclick 300 190 right\nkey Esc\n");
  EXPECT_EQ(r.out, "key 319\nkey 97\nclick 10 20 left\nclick 300 190 right\nkey 27\nabt 0 1\n");
  EXPECT_EQ(r.code, 0);
}

TEST_F(DemoTest, TheEndOfTheScriptLeavesThroughTheOrderlyExit) {
  DemoRun r = run("key Enter\nshot a.png pointer\n");
  EXPECT_EQ(r.out, "key 13\nabt 0 0\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(std::ifstream(dir_ + "/a.png").good());
}

// The waits add up to 301 s, past the 300 s deadline, so "key a" is never printed.
TEST_F(DemoTest, TheIdleTimeOutEndsTheProgramAfter300Seconds) {
  DemoRun r = run("wait 299s\nshot before.png\nwait 2s\nkey a\n");
  EXPECT_EQ(r.out, "abt 0 0\n") << "the time-out came before the key";
  EXPECT_TRUE(std::ifstream(dir_ + "/before.png").good());
}

TEST_F(DemoTest, ABadScriptIsACleanError) {
  DemoRun r = run("jump\n");
  EXPECT_EQ(r.out, "Error: script " + dir_ + "/script.txt: line 1: unknown command jump\n");
  EXPECT_EQ(r.code, 1);
}

TEST_F(DemoTest, ADamagedSharedClockFileIsACleanError) {
  // A group file of two stations whose turn lies far past them.
  std::system(("cp '" KEPT_CLOCK_FILE "' '" + dir_ + "/clock'").c_str());
  DemoRun r = run("clock " + dir_ + "/clock 2 1\nkey Esc\n");
  EXPECT_EQ(r.out, "Error: script " + dir_ + "/script.txt: line 1: shared clock " + dir_ +
                       "/clock: the file is not a shared clock\n");
  EXPECT_EQ(r.code, 1);
}

// PrtSc yields no key line.
TEST_F(DemoTest, CtrlCAndPauseDoNotStopTheGuardedProgram) {
  DemoRun r = run("key Ctrl-C\nkey Pause\nkey Ctrl-Break\nkey PrtSc\ntype x\nkey Esc\n");
  // Ctrl-C's word (3) stays in the buffer; Ctrl-Break leaves 0000h (key 256).
  EXPECT_EQ(r.out, "key 3\nkey 256\nkey 120\nkey 27\nabt 0 1\n");
}

}  // namespace
