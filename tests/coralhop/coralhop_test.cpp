// Coralhop end to end: the game run on a copy of the sample tree, driven by a script on
// the headless display, with the menu stand-in on PATH recording how it was started.
// The pupil's objective is replaced by one whose problem is always 3 + 4, so that a
// script knows the answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/alpha.h"
#include "tests/support/addition_objective.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_tree.h"

// The objective writer links the kit, which calls the program's exit and help; this test
// program never leaves through them.
void abt(int, int) { std::abort(); }
int instructions() { return 0; }

namespace {

using suitetest::Outcome;

// A screenshot, its pixels as 0xRRGGBB.
struct Shot : suitetest::Screenshot {
  // The body of a fish on the square, or the square's own colour when it is empty.
  uint32_t Square(int col, int row) const { return Packed(col * 34 + 60 + 15, row * 23 + 3 + 12); }
};

// Script pieces: the level and fish screens taken as they come, the objective's
// requirements box dismissed, and the problem answered right or wrong (a wrong number
// is only "not right yet": the 20-second clock has to run out). The result stays in the
// bar for two seconds, and the animations of the moves take their time, while the keys
// that come meanwhile wait in the keyboard buffer; a new problem drops them.
constexpr const char* kStart = "key Enter\nkey Enter\nkey x\n";
constexpr const char* kRight = "type 7\nkey Enter\nwait 3s\n";
constexpr const char* kWrong = "type 5\nkey Enter\nwait 21s\nwait 3s\n";
// The fish on (1, 4) steps to (0, 3): chosen with Enter, its destination clicked.
constexpr const char* kMove = "key Enter\nclick 75 82\n";
// Time for the moves and the computer's turn, up to the next problem.
constexpr const char* kMoves = "wait 15s\n";

class Coralhop : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    ASSERT_FALSE(suitetest::SampleTree().empty());
    dir_ = suitetest::MakeTempFolder("coralhop");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(suitetest::CopySampleTree(dir_));
    suitetest::MapDriveQ(dir_);
    WriteAddition();
    ASSERT_EQ(AlphaWriteFile(kRecord, "MASTEROBJ", "fdpadd.obj"), 0);
  }
  void TearDown() override { suitetest::RemoveTree(dir_); }

  static void WriteAddition() {
    ASSERT_TRUE(suitetest::WriteAdditionObjective("Q:\\DATA\\fdpadd.obj"));
  }

  std::string Key(const char* key) {
    char value[kAlphaValueBuffer] = "<none>";
    AlphaReadFile(kRecord, key, value);
    return value;
  }

  Outcome Run(const std::string& script, const std::string& args = "'PQ:\\'", bool stubs = true) {
    suitetest::ProgramRun run;
    run.program = build_ + "/games/board/coralhop";
    run.folder = dir_;
    run.args = args;
    run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + dir_};
    run.stubs = stubs;
    return suitetest::RunProgram(run, script);
  }
  std::string StubLog() { return suitetest::StubLog(dir_); }
  std::string Shoot(const char* name) { return std::string("shot ") + dir_ + name + "\n"; }

  static constexpr const char* kRecord = "Q:\\ALPHA\\0.alf";
  std::string build_, dir_;
};

TEST_F(Coralhop, ARightAnswerLetsThePupilMoveAFish) {
  const std::string script = std::string(kStart) + Shoot("before.png") + kRight + kMove + kMoves + Shoot("after.png") +
                             "key Esc\nkey Esc\n";
  const Outcome r = Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  // 1500 for the answer; Esc in the next problem ends the game, Esc on the scores box
  // leaves with the best score.
  EXPECT_EQ(StubLog(), "vestry gcoralhop.EXE r1500\n") << r.out;
  EXPECT_NE(Key("FDPMASTERED"), "<none>");

  Shot before, after;
  ASSERT_TRUE(before.Load(dir_ + "before.png"));
  ASSERT_TRUE(after.Load(dir_ + "after.png"));
  const uint32_t fish = before.Square(1, 4), empty = before.Square(0, 3);
  ASSERT_NE(fish, empty);
  EXPECT_EQ(after.Square(0, 3), fish);
  EXPECT_EQ(after.Square(1, 4), empty);
}

TEST_F(Coralhop, AWrongAnswerLosesTheTurnToTheComputer) {
  const std::string script =
      std::string(kStart) + Shoot("before.png") + kWrong + kMoves + Shoot("after.png") + "key Esc\nkey Esc\n";
  const Outcome r = Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  // No points: the game ends without the scores box and Esc on the level screen leaves.
  EXPECT_EQ(StubLog(), "vestry gcoralhop.EXE r0\n") << r.out;

  Shot before, after;
  ASSERT_TRUE(before.Load(dir_ + "before.png"));
  ASSERT_TRUE(after.Load(dir_ + "after.png"));
  // The pupil's fish have not moved; one of the computer's has.
  for (int col = 0; col < 6; col += 2) EXPECT_EQ(after.Square(col, 5), before.Square(col, 5)) << col;
  for (int col = 1; col < 6; col += 2) EXPECT_EQ(after.Square(col, 4), before.Square(col, 4)) << col;
  int changed = 0;
  for (int row = 0; row < 4; ++row)
    for (int col = (row + 1) % 2; col < 6; col += 2) changed += after.Square(col, row) != before.Square(col, row);
  EXPECT_EQ(changed, 2);  // the square it left and the square it went to
}

TEST_F(Coralhop, LeavingStartsTheMenuWithTheBestScore) {
  struct Case {
    std::string script, log;
  };
  const Case cases[] = {
      {"key Esc\n", "vestry gcoralhop.EXE r0\n"},
      // Esc on the board after a right answer keeps its points.
      {std::string(kStart) + kRight + "key Esc\nkey Esc\n", "vestry gcoralhop.EXE r1500\n"},
      // 300 seconds without input on the board, then on the scores box.
      {std::string(kStart) + kRight + "wait 301s\nwait 301s\n", "vestry gcoralhop.EXE r1500\n"},
      // Enter on the scores box starts a new game; its level screen is left with Esc.
      {std::string(kStart) + kRight + "key Esc\nkey Enter\nkey Esc\n", "vestry gcoralhop.EXE r1500\n"},
      // 300 seconds on the fish screen end the game before it starts.
      {"key Enter\nwait 301s\nkey Esc\n", "vestry gcoralhop.EXE r0\n"},
  };
  for (const Case& c : cases) {
    std::remove((dir_ + "stub.log").c_str());
    const Outcome r = Run(c.script);
    EXPECT_EQ(r.code, 0) << c.script << r.out;
    EXPECT_EQ(StubLog(), c.log) << c.script << r.out;
  }
}

TEST_F(Coralhop, TheDescriptionQueryWritesTheRecordAndEndsAtOnce) {
  const Outcome r = Run("key Esc\n", "'PQ:\\' Q");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "");
  EXPECT_EQ(Key("DESCRIPTION"), "Coralhop");
  EXPECT_EQ(Key("HIGHTITLE"), "Coralhop");
}

TEST_F(Coralhop, AMissingObjectiveIsReportedAndTheGameLeavesToTheMenu) {
  ASSERT_EQ(AlphaWriteFile(kRecord, "MASTEROBJ", "fdpnone.obj"), 0);
  // The objective engine's report waits for its OK; its fatal errors are an ordinary exit.
  const Outcome r = Run("key Enter\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gcoralhop.EXE r0\n") << r.out;
}

TEST_F(Coralhop, AStartUpErrorShowsTheErrorBoxAndStartsTheMenuWithA) {
  ASSERT_EQ(std::remove((dir_ + "MATH/IMAGES/reefbrd3.pcx").c_str()), 0);
  const Outcome r = Run("key Enter\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("Error: Unable to get palette("), std::string::npos) << r.out;
  EXPECT_EQ(StubLog(), "vestry a gcoralhop.EXE\n") << r.out;
}

TEST_F(Coralhop, AMenuProgramThatCannotStartEndsWithCode255) {
  const Outcome r = Run("key Esc\nkey Enter\n", "'PQ:\\'", false);
  EXPECT_EQ(r.code, 255) << r.out;
  EXPECT_EQ(StubLog(), "");
}

}  // namespace
