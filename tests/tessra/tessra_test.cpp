// Tessra end to end: the game run on a copy of the sample tree, driven by a script on the
// headless display, with the menu stand-in on PATH recording how it was started.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "kit/alpha.h"
#include "sample/pictures/pcx_writer.h"
#include "sample/tessra/art.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_tree.h"

namespace {

using suitetest::Outcome;

// A screenshot compared through the suite palette.
struct Shot : suitetest::Screenshot {
  bool Is(int x, int y, int index) const { return Screenshot::Is(x, y, index, sample::suite_palette()); }
  // A tile of the first picture set in the board cell: its face colour just inside the top.
  bool TileAt(int column, int row) const { return Is(column * 20 + 53 + 6, row * 17 + 14 + 1, kFace); }
  static constexpr int kFace = 38;
};

// One level of five wildcards, one lookahead tile and one horizontal equation: a row of
// five wildcards always reads as an equation, whatever order the bag deals them in.
constexpr const char* kOneLevel = "0 1 5 1 0 0\n";

// Script lines that put the next five tiles side by side on the bottom row.
std::string FiveAcross() {
  std::string s;
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < k; ++i) s += "key Right\n";
    s += "key Enter\nidle\n";
  }
  return s;
}

class Tessra : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    ASSERT_FALSE(suitetest::SampleTree().empty());
    dir_ = suitetest::MakeTempFolder("tessra");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(suitetest::CopySampleTree(dir_));
    suitetest::MapDriveQ(dir_);
    std::ofstream(dir_ + "DATA/one.dat") << kOneLevel;
  }
  void TearDown() override { suitetest::RemoveTree(dir_); }

  Outcome Run(const std::string& script, const std::string& args = "'PQ:\\' -dl one.dat",
              bool stubs = true) {
    suitetest::ProgramRun run;
    run.program = build_ + "/games/tiles/tessra";
    run.folder = dir_;
    run.args = args;
    run.env = {"DOSDRIVE_Q=" + dir_};
    run.stubs = stubs;
    return suitetest::RunProgram(run, script);
  }
  std::string StubLog() { return suitetest::StubLog(dir_); }
  Shot Load(const char* name) {
    Shot s;
    EXPECT_TRUE(s.Load(dir_ + name)) << name;
    return s;
  }
  std::string Shoot(const char* name) { return "shot " + dir_ + name + "\n"; }

  std::string build_, dir_;
};

TEST_F(Tessra, PlayedLevelIsScoredAndTheBestScoreGoesToTheMenu) {
  const std::string script = "wait 1s\nkey Right\nidle\n" + Shoot("choice.png") +
                             "key Enter\nwait 1s\nkey Space\n" + FiveAcross() +
                             // the equation's pause and removal, then the win animation
                             "wait 30s\n" + Shoot("win.png") + "key Space\nwait 1s\n" +
                             // Enter: a new game; Esc on the difficulty screen leaves
                             "key Enter\nwait 1s\n" + Shoot("again.png") + "key Esc\nwait 1s\n";
  const Outcome r = Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  // Difficulty 1 doubles the 30 points the row of wildcards gives at difficulty 0.
  EXPECT_EQ(StubLog(), "vestry gTESSRA.EXE r60\n");
  // Right moved the highlight from the first icon to the second.
  const Shot choice = Load("choice.png");
  EXPECT_TRUE(choice.Is(74, 105, sample::kTessraHighlight));
  EXPECT_FALSE(choice.Is(15, 105, sample::kTessraHighlight));
  // The level's goal met, the win animation ran to its end and left a congratulation.
  EXPECT_TRUE(Load("win.png").Is(89, 57 + 40, 15));  // the picture's white frame
  // The new game's difficulty screen keeps the last choice.
  EXPECT_TRUE(Load("again.png").Is(74, 105, sample::kTessraHighlight));
}

TEST_F(Tessra, MouseChoosesTheDifficulty) {
  struct Case {
    const char* name;
    const char* choose;
    const char* menu;  // the points scale with the difficulty: 30 x (difficulty + 1)
  } cases[] = {
      {"a click on the third icon", "click 153 140\n", "vestry gTESSRA.EXE r90\n"},
      {"released off the icons, then Enter", "move 200 140\npress\nmove 200 60\nrelease\nkey Enter\n",
       "vestry gTESSRA.EXE r120\n"},
  };
  for (const Case& c : cases) {
    // The row scores but, with wildcard numbers barred from the goals, the level goes on:
    // Esc ends the game and Esc on the scores box leaves.
    const Outcome r = Run(std::string("wait 1s\n") + c.choose + "wait 1s\nkey Space\n" + FiveAcross() +
                          "wait 10s\nkey Esc\nwait 1s\nkey Esc\nwait 1s\n");
    EXPECT_EQ(r.code, 0) << c.name << r.out;
    EXPECT_EQ(StubLog(), c.menu) << c.name;
    std::remove((dir_ + "stub.log").c_str());
  }
}

TEST_F(Tessra, TileFallsOnTheTimerAndFollowsTheKeys) {
  const std::string script = "wait 1s\nkey Enter\nwait 1s\nkey Space\n"
                             "wait 2700ms\n" + Shoot("a.png") +   // not yet a full delay
                             "key Right\nidle\n" + Shoot("b.png") +
                             "wait 500ms\n" + Shoot("c.png") +    // Right did not delay the step
                             "key F2\nwait 2s\nkey Space\n"       // the rules box restarts the delay
                             "wait 2700ms\n" + Shoot("d.png") +
                             "wait 500ms\n" + Shoot("e.png") +
                             "key Left\nkey Left\nidle\n" + Shoot("f.png") +  // column 0 stops it
                             "key Enter\nidle\n" + Shoot("g.png") +
                             "key Esc\nwait 1s\nkey Esc\nwait 1s\n";
  const Outcome r = Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gTESSRA.EXE r0\n");
  struct Expect {
    const char* shot;
    int column, row;
  } expect[] = {{"a.png", 0, 0}, {"b.png", 1, 0}, {"c.png", 1, 1}, {"d.png", 1, 1},
                {"e.png", 1, 2}, {"f.png", 0, 2}, {"g.png", 0, 9}};
  for (const Expect& e : expect) {
    const Shot s = Load(e.shot);
    EXPECT_TRUE(s.TileAt(e.column, e.row)) << e.shot;
    for (int c = 0; c < 9; ++c) {
      for (int row = 1; row < 10; ++row) {
        if (c != e.column || row != e.row) {
          EXPECT_FALSE(s.TileAt(c, row)) << e.shot << " " << c << "," << row;
        }
      }
    }
  }
}

TEST_F(Tessra, DescriptionQueryWritesTheRecordAndEnds) {
  const Outcome r = Run("wait 1s\n", "'PQ:\\' Q");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "");
  for (const char* key : {"DESCRIPTION", "HIGHTITLE"}) {
    char value[kAlphaValueBuffer] = "";
    ASSERT_EQ(AlphaReadFile("Q:\\ALPHA\\0.alf", key, value), 0) << key;
    EXPECT_STREQ(value, "Tessra") << key;
  }
}

TEST_F(Tessra, MissingFilesAndBadSwitchesEndWithCodeOne) {
  struct Case {
    const char* remove;  // a file of the tree, or null
    const char* args;
    const char* message;
  } cases[] = {
      {"DATA/tsralevl.dat", "'PQ:\\'", "Error: Unable to open Q:\\DATA\\tsralevl.dat\n"},
      {nullptr, "'PQ:\\' -dl nosuch.dat", "Error: Unable to open Q:\\DATA\\nosuch.dat\n"},
      {nullptr, "'PQ:\\' -dl", "Error: Argument dl has no associated value.\n"},
      {nullptr, "'PQ:\\' /DMP", "Error: Argument dmp has no associated value.\n"},
      {"MATH/IMAGES/ndisps9.pcx", "'PQ:\\'", "Error: unable to get palette from file Q:\\MATH\\IMAGES\\ndisps9.pcx("},
      {"MATH/IMAGES/tsrasel.pcx", "'PQ:\\'", "Error: Unable to load select level file Q:\\MATH\\IMAGES\\tsrasel.pcx("},
      {"MATH/IMAGES/tsraicon.pcx", "'PQ:\\'", "Error: Unable to load tessra icon image Q:\\MATH\\IMAGES\\tsraicon.pcx into memory("},
      {"MATH/IMAGES/tsrabg91.pcx", "'PQ:\\'", "Error: unable to display background Q:\\MATH\\IMAGES\\tsrabg91.pcx("},
  };
  for (const Case& c : cases) {
    if (c.remove) {
      ASSERT_EQ(std::remove((dir_ + c.remove).c_str()), 0) << c.remove;
    }
    const Outcome r = Run("wait 1s\nkey Enter\nwait 1s\n", c.args);
    EXPECT_EQ(r.code, 1) << c.args << " " << (c.remove ? c.remove : "");
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(StubLog(), "") << c.message;
    TearDown();
    SetUp();
  }
}

TEST_F(Tessra, ALevelThatCannotDealItsTilesLeavesThroughTheErrorBoxToTheMenu) {
  struct Case {
    const char* what;
    const char* level;
    const char* group;  // the current objective's only group, or null for the sample's
  } cases[] = {
      {"a group that no problem meets (0 / 0 alone)", "4 1 0 2 0 0\n", "O1/ M10 X10 M20 X20 XA99 F64"},
      {"no problems and no wildcards", "0 1 0 1 0 0\n", nullptr},
      {"fewer tiles than lookahead slots", "0 3 2 1 0 0\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir_ + "DATA/one.dat") << c.level;
    if (c.group) {
      ASSERT_EQ(AlphaWriteFile("Q:\\ALPHA\\0.alf", "CGROUP1", c.group), 0);
      ASSERT_EQ(AlphaWriteFile("Q:\\ALPHA\\0.alf", "CGROUP2", ""), 0);
    }
    // The difficulty, the rules box, then the error box until a key.
    const Outcome r = Run("wait 1s\nkey Enter\nwait 1s\nkey Space\nwait 1s\n" + Shoot("box.png") +
                          "key Enter\nwait 1s\n");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Error: -1 on line "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Insanity"), std::string::npos) << r.out;
    EXPECT_EQ(StubLog(), "vestry a gTESSRA.EXE\n");
    EXPECT_TRUE(Load("box.png").Is(104, 94, 34)) << "the error box's face";
    TearDown();
    SetUp();
  }
}

TEST_F(Tessra, MenuThatCannotStartShowsTheErrorBoxAndEndsWithTheLeaveCode) {
  const Outcome r = Run("wait 1s\nkey Esc\nwait 1s\n" + Shoot("box.png") + "key Enter\nwait 1s\n", "'PQ:\\'",
                        false);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "");
  // The box covers the middle of the difficulty screen's plain background.
  EXPECT_FALSE(Load("box.png").Is(160, 100, sample::kDeepBlue));
}

}  // namespace
