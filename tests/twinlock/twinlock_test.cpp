// Twinlock end to end: the game run alone on a copy of the sample tree, driven by a
// script on the headless display, with the menu stand-in on PATH recording how it was
// started. The pupil's record holds one parameter group whose problem is always 5 + 3,
// so that every card matches every other and a script knows the answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"
#include "tests/support/waiting_card_game.h"

namespace {

using suitetest::Outcome;

// One 160-byte record of the pupil's record file: the key at 0, the value at 30.
std::string Record(const std::string& key, const std::string& value) {
  std::string r(160, '\0');
  r.replace(0, key.size(), key);
  r.replace(30, value.size(), value);
  return r;
}

// Keys that turn up the card at row-major index i (the cursor being on index i - 1)
// and answer it right. A kept pair is shown for a moment before the next turn: the keys
// of the next card wait until then.
std::string TakeCard(int i) {
  std::string s;
  if (i > 0) s += i % 5 == 0 ? "key Right\nkey Down\n" : "key Right\n";
  s += "key Enter\ntype 8\nkey Enter\n";
  return i % 2 == 1 ? s + "wait 1s\n" : s;
}

class Twinlock : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    dir_ = suitetest::MakeTempFolder("twinlock");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(suitetest::CopySampleTree(dir_));
    std::ofstream alpha(dir_ + "ALPHA/0.alf", std::ios::binary | std::ios::trunc);
    alpha << Record("FNAME", "Sam Rivers") << Record("MASTEROBJ", "O1+ M15 X15 M23 X23 XA99")
          << Record("MGROUP1", "O1+ M15 X15 M23 X23 XA99 F128");
  }
  void TearDown() override { suitetest::RemoveTree(dir_); }

  Outcome Run(const std::string& script, const std::string& args = "'PQ:\\'") {
    suitetest::ProgramRun run;
    run.program = build_ + "/games/cards/twinlock";
    run.folder = dir_;
    run.args = args;
    run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + dir_};
    return suitetest::RunProgram(run, script);
  }
  std::string StubLog() { return suitetest::StubLog(dir_); }

  std::string build_, dir_;
};

TEST_F(Twinlock, AWholeGameAloneLeavesWithItsScore) {
  std::string script = "wait 1s\n";
  for (int i = 0; i < 20; ++i) script += TakeCard(i);
  // The picture's animation runs until a key; then the scores box; Esc in the next game.
  script += "wait 2s\nkey Space\nwait 1s\nkey Enter\nwait 2s\nkey Esc\n";
  const Outcome r = Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string log = StubLog();
  ASSERT_EQ(log.rfind("vestry gTWINLOCK.EXE r", 0), 0u) << log << r.out;
  // Ten pairs alone (10,000 each), the end bonus of 200,000 / 10 turns and the answers.
  const long score = std::atol(log.c_str() + std::string("vestry gTWINLOCK.EXE r").size());
  EXPECT_GT(score, 10 * 10000 + 20000);
  EXPECT_LE(score, 10 * 10000 + 20000 + 20 * 1000);
}

TEST_F(Twinlock, FiveWrongAnswersScoreNothing) {
  std::string script = "wait 1s\n";
  for (int i = 0; i < 5; ++i) script += "key Enter\ntype 9\nkey Enter\nwait 5 ticks\nkey Enter\n";
  script += "wait 1s\nkey Enter\nwait 2s\nkey Esc\n";
  const Outcome r = Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry a gTWINLOCK.EXE\n") << r.out;
}

TEST_F(Twinlock, LeavingAndTheCommandLine) {
  struct Case {
    const char* args;
    const char* script;
    int code;
    const char* log;
  } cases[] = {
      // Best 0: as after an error.
      {"'PQ:\\'", "wait 1s\nkey Esc\n", 0, "vestry a gTWINLOCK.EXE\n"},
      {"d 'PQ:\\'", "wait 1s\nkey Esc\n", 255, ""},  // debug: to DOS, silently
      {"Q 'PQ:\\'", "", 0, ""},                       // the description query
  };
  for (const Case& c : cases) {
    std::remove((dir_ + "stub.log").c_str());
    const Outcome r = Run(c.script, c.args);
    EXPECT_EQ(r.code, c.code) << c.args << r.out;
    EXPECT_EQ(StubLog(), c.log) << c.args;
    EXPECT_EQ(r.out.find("Error"), std::string::npos) << c.args << r.out;
  }
  const std::string alpha = suitetest::ReadFile(dir_ + "ALPHA/0.alf");
  EXPECT_NE(alpha.find("Pair Quest"), std::string::npos);
  EXPECT_NE(alpha.find("Points"), std::string::npos);
}

int16_t Field16(const std::string& file, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(file[at]) |
                              static_cast<uint8_t>(file[at + 1]) << 8);
}

TEST_F(Twinlock, APupilJoinsAWaitingGameAndPlaysItsTurn) {
  ASSERT_EQ(std::system(("mkdir -p " + dir_ + "TWINGAME").c_str()), 0);
  {
    std::ofstream game(dir_ + "TWINGAME/TWIN0000.BAF", std::ios::binary);
    game << suitetest::WaitingCardGame(1);
  }
  std::ofstream(dir_ + "ALPHA/1.alf", std::ios::binary)
      << Record("FNAME", "Sam Rivers") << Record("MGROUP1", "O1+ M15 X15 M23 X23 XA99 F128");
  // "With others", yes to Ann's game, then a pair (every card is 5 + 3), and Esc.
  const std::string script =
      "wait 1s\nkey Enter\nwait 1s\nkey y\nwait 3s\n"
      "key Enter\ntype 8\nkey Enter\nkey Right\nkey Enter\ntype 8\nkey Enter\n"
      "wait 3s\nkey Esc\n";
  suitetest::ProgramRun run;
  run.program = build_ + "/games/cards/twinlock";
  run.folder = dir_;
  run.args = "'PQ:\\'";
  run.unset = {"QUILLMOOR"};
  run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + dir_, "NID=1"};
  const Outcome r = suitetest::RunProgram(run, script);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog().rfind("vestry gTWINLOCK.EXE r", 0), 0u) << StubLog() << r.out;

  const std::string file = suitetest::ReadFile(dir_ + "TWINGAME/TWIN0000.BAF");
  ASSERT_GT(file.size(), 1692u + 52u);
  ASSERT_EQ((file.size() - 1640) % 52, 0u);
  // The joiner's record over the host's: joined, with both names.
  EXPECT_EQ(Field16(file, 1642), 2);
  EXPECT_EQ(file.substr(1640 + 18, 4), std::string("Ann\0", 4));
  EXPECT_EQ(file.substr(1640 + 35, 4), std::string("Sam\0", 4));
  // The last record: the joiner left (phase 3) after keeping one pair.
  const size_t last = file.size() - 52;
  EXPECT_EQ(Field16(file, last + 8), 3);
  EXPECT_EQ(Field16(file, last + 16), 1);
  EXPECT_EQ(Field16(file, last + 14), 0);
  // Somewhere before it, the two cards were taken off (state 4).
  int removed = 0;
  for (size_t at = 1692; at < last; at += 52) removed += Field16(file, at + 10) == 4;
  EXPECT_GE(removed, 2);
}

}  // namespace
