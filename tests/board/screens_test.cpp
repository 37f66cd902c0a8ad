// The level screen, the fish screen and the end of a game, driven through the scripted
// display and checked on their results and on video memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/board/board.h"
#include "games/board/pieces.h"
#include "games/board/screens.h"
#include "platform/dos/crt.h"
#include "sample/board/fish_art.h"
#include "services/scores.h"
#include "tests/board/art.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

// Fixture for the tests that need a screen. The board code keeps its state in globals, so a test
// sees what the one before it left unless SetUp resets it. The painted pattern lies under whatever
// the board draws, which lets a test tell an erased place from a drawn one by comparing it with
// the pattern.
class BoardScreens : public fieldtest::Screen {
 protected:
  // The order matters: the sound setting goes in before the base fixture starts, and the art files
  // are written before load_game_resources() reads them. The last argument of setenv, 1, replaces
  // a value already in the environment.
  void SetUp() override {
    setenv("SUITE_SOUND_OUTPUT", "null", 1);
    fieldtest::Screen::SetUp();
    boardtest::WriteArt();
    fieldtest::PaintPattern();
    board_objects_startup();
    load_game_resources();
    reset_board();
    level_choice = 0;
    colour_choice = 0;
    board_score = 0;
    best_score = 0;
  }
  void TearDown() override {
    board_objects_shutdown();
    fieldtest::Screen::TearDown();
  }
};

TEST(ScreenPixels, LevelsAndFishUnderThePointer) {
  struct LevelCase {
    int x, y, result, level;
  };
  // The cases sit on the edges of four icons, each 72 wide, from x 14: 14..85, 86..157, 158..229
  // and 230..301, with y from 120 to 179. For x 158, (158 - 14) / 72 = 2. On a miss the level must
  // still read -1.
  const LevelCase levels[] = {{14, 120, 1, 0}, {85, 179, 1, 0}, {86, 150, 1, 1}, {158, 150, 1, 2},
                              {229, 150, 1, 2}, {301, 150, 1, 3}, {302, 150, 0, -1}, {13, 150, 0, -1},
                              {100, 119, 0, -1}, {100, 180, 0, -1}};
  for (const LevelCase& c : levels) {
    int level = -1;
    EXPECT_EQ(level_at_pixel(c.x, c.y, level), c.result) << c.x << "," << c.y;
    EXPECT_EQ(level, c.level) << c.x << "," << c.y;
  }
  // Six cells of 30 pixels, 3 apart, from x 16: 16..45 is fish 0, 46..48 a gap.
  struct FishCase {
    int x, y, result, index;
  };
  // In the gap at x 46 the offset is 30: 30 / 33 gives index 0, but the remainder 30 is past the
  // fish, so the result is 0 while the index is still stored. Outside the strip the index stays
  // -1.
  const FishCase fish[] = {{16, 163, 1, 0}, {45, 182, 1, 0}, {46, 170, 0, 0}, {49, 170, 1, 1},
                           {210, 170, 1, 5}, {211, 170, 0, -1}, {15, 170, 0, -1}, {30, 183, 0, -1}};
  for (const FishCase& c : fish) {
    int index = -1;
    // The strip's width leaves out the gap after the last fish: 33 * 6 - 3 = 195, so the last
    // column is 16 + 194 = 210 and 211 is a miss.
    EXPECT_EQ(fish_at_pixel(c.x, c.y, index, 16, 163, 33 * 6 - 3, 20, 30, 3), c.result) << c.x << "," << c.y;
    EXPECT_EQ(index, c.index) << c.x << "," << c.y;
  }
}

TEST_F(BoardScreens, TheLevelScreenAnswersKeysClicksAndTheAlarm) {
  struct Case {
    const char* script;
    int start, result;
  };
  // Left from level 0 wraps to 3 and Right from 3 wraps to 0; the x key changes nothing. Esc gives
  // -1, but the alarm gives the current level. A drag takes the level under the release: (250 -
  // 14) / 72 = 3.
  const Case cases[] = {
      {"key Left\nkey Enter\n", 0, 3},
      {"key Right\nkey Enter\n", 3, 0},
      {"key Right\nkey Right\nkey x\nkey Enter\n", 0, 2},
      {"key Esc\n", 2, -1},
      {"wait 301s\n", 1, 1},
      {"click 190 150\n", 0, 2},
      {"move 50 150\npress\nmove 250 150\nrelease\n", 0, 3},
      // Released off the icons: the last level hit is kept and the screen goes on.
      {"move 50 150\npress\nmove 120 150\nmove 120 190\nrelease\nkey Enter\n", 3, 1},
  };
  for (const Case& c : cases) {
    level_choice = static_cast<int16_t>(c.start);
    Script(c.script);
    EXPECT_EQ(select_level(), c.result) << c.script;
    // The icons and the highlight are gone: the level screen's own picture shows.
    EXPECT_EQ(Pixel(40, 130), Pixel(12, 118)) << c.script;
  }
  // F1 shows the instructions without ending the wait, so the script still needs Enter.
  Script("key F1\nkey Enter\n");
  select_level();
  EXPECT_EQ(fieldtest::calls().instructions, 1);
}

// Where the fish screen puts fish i: x from the right edge of the strip, y centred.
int FishX(int i) { return 214 - (6 - i) * (sample::kFishW + 3); }
// The division drops the half pixel: a fish 20 high gives 146 + 17 = 163, the y used in the hit
// test above.
constexpr int kFishY = 146 + (55 - sample::kFishH) / 2;

TEST_F(BoardScreens, TheFishScreenShowsSixFishAndFramesTheChoice) {
  Script("key Esc\n");
  EXPECT_EQ(select_fish(), 0);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Pixel(FishX(i) + 15, kFishY + 12), sample::FishColour(i)) << "fish " << i;
  EXPECT_EQ(FishX(0), 16);
  // The frame is drawn one pixel outside the fish, so it is probed at one less than the top left
  // corner and, below, at the corner just past the width and height.
  EXPECT_EQ(Pixel(FishX(0) - 1, kFishY - 1), 14);  // the frame around fish 0
  EXPECT_EQ(Pixel(FishX(0) + sample::kFishW, kFishY + sample::kFishH), 14);

  fieldtest::PaintPattern();  // a fresh strip, as at the start of every game
  Script("key Right\nkey Right\nkey Enter\n");
  EXPECT_EQ(select_fish(), 1);
  EXPECT_EQ(pupil_colour, 2);
  EXPECT_NE(computer_colour, 2);
  EXPECT_EQ(Pixel(FishX(2) - 1, kFishY - 1), 14);
  EXPECT_NE(Pixel(FishX(0) - 1, kFishY - 1), 14);  // the old frame was taken away
}

TEST_F(BoardScreens, TheFishScreenChoosesByKeysAndClicksButNotInTheGaps) {
  struct Case {
    const char* script;
    int start, result, choice;
  };
  // The gap click starts from choice 1 because fish_at_pixel() stores index 0 for that gap: a
  // caller that ignored the result would end on 0.
  const Case cases[] = {
      {"key Left\nkey Enter\n", 0, 1, 5},
      {"key Right\nkey Enter\n", 5, 1, 0},
      {"click 125 170\n", 0, 1, 3},
      {"click 47 170\nkey Esc\n", 1, 0, 1},  // the gap right of fish 0
      {"wait 301s\n", 4, 0, 4},
  };
  for (const Case& c : cases) {
    colour_choice = static_cast<int16_t>(c.start);
    // 9 lies outside the colours 0..5, so it shows whether a screen left without a choice has
    // touched pupil_colour.
    pupil_colour = 9;
    Script(c.script);
    EXPECT_EQ(select_fish(), c.result) << c.script;
    EXPECT_EQ(colour_choice, c.choice) << c.script;
    if (c.result) EXPECT_EQ(pupil_colour, c.choice) << c.script;
    else EXPECT_EQ(pupil_colour, 9) << c.script;
  }
}

TEST_F(BoardScreens, TheComputerNeverGetsThePupilsColour) {
  // Twelve seeds with seed % 6 try each of the six pupil colours twice, each time with a different
  // random start.
  for (unsigned seed = 0; seed < 12; ++seed) {
    dos::srand(seed);
    colour_choice = static_cast<int16_t>(seed % 6);
    Script("key Enter\n");
    ASSERT_EQ(select_fish(), 1);
    EXPECT_NE(computer_colour, pupil_colour) << seed;
    EXPECT_GE(computer_colour, 0);
    EXPECT_LE(computer_colour, 5);
  }
}

TEST_F(BoardScreens, AGameWithoutScoreEndsAtOnceAndClearsTheBoard) {
  place_piece_sprites();
  // A point inside the cell of piece 6: cells are 34 by 23 from (60, 3), and 15 and 12 step into
  // the cell. Column 2, row 1 would give (143, 38).
  const int x = pieces[6].col * 34 + 60 + 15, y = pieces[6].row * 23 + 3 + 12;
  // Without this check the comparison after end_game() would also pass if no piece had been drawn.
  ASSERT_NE(Pixel(x, y), fieldtest::PatternAt(x, y));
  end_game();
  EXPECT_EQ(fieldtest::calls().abt, 0);
  EXPECT_EQ(Pixel(x, y), fieldtest::PatternAt(x, y));
  EXPECT_EQ(game_resources_loaded(), 0);
  // The sprites belong to the resources just unloaded, so no piece may keep a pointer to one.
  for (const Piece& p : pieces) EXPECT_EQ(p.sprite, nullptr);
  EXPECT_EQ(best_score, 0);
}

TEST_F(BoardScreens, TheScoresBoxWaitsForEnterAndLeavesOnEscOrTheAlarm) {
  board_score = 23000;
  Script("key x\nkey Enter\n");
  end_game();
  EXPECT_EQ(fieldtest::calls().abt, 0);
  EXPECT_EQ(best_score, 23000);
  EXPECT_EQ(run_scores().Newest(0), 23000);

  // The abt counter runs on through the whole test: 0 after Enter, 1 after Esc, 2 after the alarm.
  // A score of 500 leaves the best at 23000.
  board_score = 500;
  Script("key Esc\n");
  end_game();
  EXPECT_EQ(fieldtest::calls().abt, 1);
  EXPECT_EQ(fieldtest::calls().abt_code, 0);
  EXPECT_EQ(best_score, 23000);

  board_score = 1500;
  Script("wait 301s\n");
  end_game();
  EXPECT_EQ(fieldtest::calls().abt, 2);
}

}  // namespace
