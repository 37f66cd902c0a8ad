// The turns of a whole game with the real problem bar, on the scripted display over the
// sample tree: the end of a game won or lost and the points of the fish left. The
// pupil's objective is always 3 + 4.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/board/board.h"
#include "games/board/game.h"
#include "games/board/opponent.h"
#include "games/board/pieces.h"
#include "games/board/playerturn.h"
#include "games/board/screens.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "kit/program.h"
#include "platform/gx/gxkernel.h"
#include "problembar/probbar.h"
#include "tests/board/art.h"
#include "tests/board/position.h"
#include "tests/kit_fields/screen_fixture.h"
#include "tests/support/addition_objective.h"
#include "tests/support/temp_tree.h"

namespace {

// The requirements box of the first problem, and the answer, which stays in the bar for
// two seconds.
constexpr const char* kRight = "key x\ntype 7\nkey Enter\nwait 3s\n";
constexpr const char* kWrong = "key x\ntype 5\nkey Enter\nwait 21s\nwait 3s\n";

class GameTurns : public fieldtest::Screen {
 protected:
  static void SetUpTestSuite() {
    ASSERT_FALSE(suitetest::SampleTree().empty());
    ASSERT_TRUE(suitetest::CopySampleTree(fieldtest::tree()));
  }
  void SetUp() override {
    setenv("SUITE_SOUND_OUTPUT", "null", 1);
    fieldtest::Screen::SetUp();
    boardtest::WriteArt();
    WriteAddition();
    ASSERT_EQ(AlphaWrite("MASTEROBJ", "fdpadd.obj"), 0);
    GXSETDISPLAY(gxVGA_13);
    GXSETMODE(gxGRAPHICS);
    board_objects_startup();
    game_bar = new fdp_prob_bar(instructions, FindData("fishbar.atr"));
    load_game_resources();
    save_strip();
    game_bar->ForceRequirements();
    board_score = best_score = 0;
    move_state.game_over = 0;
    computer_level = 1;
    last_pupil_piece = last_computer_piece = -1;
  }
  void TearDown() override {
    delete game_bar;
    game_bar = nullptr;
    board_objects_shutdown();
    fieldtest::Screen::TearDown();
  }
  static void WriteAddition() { ASSERT_TRUE(suitetest::WriteAdditionObjective(FindData("fdpadd.obj"))); }
  static void save_strip() { board_objects()->strip.Get(0, 146, 214, 55); }
  void Board(const char* const rows[6]) {
    boardtest::SetPosition(rows);
    pupil_side = kPupilSide;
    computer_side = kComputerSide;
    place_piece_sprites();
  }
};

TEST_F(GameTurns, AWinAddsTheFishLeftAndTheBonus) {
  const char* rows[6] = {"......",  //
                         "P.....",  //
                         "......",  //
                         "......",  //
                         ".c....",  //
                         "p.p..."};
  Board(rows);
  // The cursor starts on the first fish, the king; the fish on (0, 5) jumps the last
  // computer fish. A key after the greeting, Enter on the scores box.
  Script(std::string(kRight) + "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Up\nkey Right\nkey Right\nkey Enter\nwait 10s\nkey Space\n" +
         "key Enter\n");
  play_turns();
  EXPECT_EQ(move_state.game_over, 1);
  EXPECT_EQ(board_score, 1500 + 5000 + 2 * 5000 + 10000 + 50000);
  EXPECT_EQ(best_score, board_score);
  EXPECT_EQ(fieldtest::calls().abt, 0);
}

TEST_F(GameTurns, ALossStillCountsThePupilsBlockedFish) {
  // After the wrong answer the computer (level 1: any jump first) eats the fish on
  // (4, 3); the fish on (0, 1) is blocked and the pupil has lost.
  const char* rows[6] = {".c....",  //
                         "p.....",  //
                         "...c..",  //
                         "....p.",  //
                         "......",  //
                         "......"};
  Board(rows);
  Script(std::string(kWrong) + "wait 15s\nkey Space\nkey Enter\n");
  play_turns();
  EXPECT_EQ(move_state.game_over, 1);
  EXPECT_EQ(board_score, 5000);
  EXPECT_EQ(best_score, 5000);
  EXPECT_EQ(boardtest::Drawing(),
            ".c....\n"
            "p.....\n"
            "......\n"
            "......\n"
            ".....c\n"
            "......\n");
}

TEST_F(GameTurns, LeavingInTheProblemEndsTheGameWithoutPoints) {
  const char* rows[6] = {".c....", "......", "......", "......", "......", "p....."};
  Board(rows);
  Script("key x\nkey Esc\n");
  play_turns();
  EXPECT_EQ(move_state.game_over, 0);
  EXPECT_EQ(board_score, 0);
  EXPECT_EQ(fieldtest::calls().abt, 0);  // no scores box: back to the level screen
}

}  // namespace
