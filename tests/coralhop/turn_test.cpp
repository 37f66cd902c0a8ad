// The pupil's turn on the board, driven through the scripted display: the board cursor,
// the choice of a fish and of its destination, the move and the jump chain with its
// points; and the end-of-game points and the pupil's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "games/board/board.h"
#include "games/board/game.h"
#include "games/board/pieces.h"
#include "games/board/playerturn.h"
#include "games/board/screens.h"
#include "kit/alpha.h"
#include "tests/board/art.h"
#include "tests/board/position.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

// Each test sets a position with Board, puts the cursor on a square, queues its input with Script
// and then calls the turn code, which reads that input until it has a result. The position, score
// and cursor are globals shared with the game, so SetUp resets them. The painted pattern is the
// background against which a cursor or mark left behind shows up.
class PupilTurn : public fieldtest::Screen {
 protected:
  void SetUp() override {
    setenv("SUITE_SOUND_OUTPUT", "null", 1);
    fieldtest::Screen::SetUp();
    boardtest::WriteArt();
    // Painted before anything of the board is drawn, so that whatever is taken away later must
    // bring the pattern back.
    fieldtest::PaintPattern();
    board_objects_startup();
    load_game_resources();
    reset_board();
    board_score = 0;
    // -1 means that no fish has been moved yet.
    last_pupil_piece = -1;
  }
  void TearDown() override {
    // The reverse of SetUp: the board's objects go while the screen they were started on is still
    // there.
    board_objects_shutdown();
    fieldtest::Screen::TearDown();
  }
  // Row 0 is the top one. A p is a pupil's fish, a c the computer's, a capital a king and a dot an
  // empty square. The sprites are placed from the pieces, so the position has to be set first.
  void Board(const char* const rows[6]) {
    boardtest::SetPosition(rows);
    place_piece_sprites();
  }
  // The same two fields hold the cursor's square and, once a fish is chosen, the destination.
  static void CursorOn(int col, int row) {
    move_state.dest_col = static_cast<int16_t>(col);
    move_state.dest_row = static_cast<int16_t>(row);
  }
};

TEST_F(PupilTurn, TheBoardCursorWrapsFollowsTheMouseAndGivesUp) {
  struct Case {
    const char* script;
    int col, row, result, end_col, end_row;
  };
  const Case cases[] = {
      {"key Up\nkey Enter\n", 0, 0, 1, 0, 5},
      {"key Left\nkey Enter\n", 0, 0, 1, 5, 0},
      {"key Down\nkey Right\nkey Enter\n", 5, 5, 1, 0, 0},
      {"key Home\nkey x\nkey Esc\n", 2, 3, 0, 2, 3},
      {"wait 301s\n", 2, 3, 0, 2, 3},
      {"click 129 80\n", 0, 0, 1, 2, 3},
      // x 92 lies in the gap right of column 0: the click neither moves nor chooses.
      {"click 92 80\nkey Esc\n", 4, 4, 0, 4, 4},
      // Dragged over (1, 1), released in a gap: the cursor stays there, nothing chosen.
      {"move 75 10\npress\nmove 110 35\nmove 92 35\nrelease\nkey Esc\n", 4, 4, 0, 1, 1},
  };
  for (const Case& c : cases) {
    CursorOn(c.col, c.row);
    Script(c.script);
    // The result is 1 for a chosen square and 0 for Esc or the time-out. Columns are 34 pixels
    // apart from x 60 and rows 23 apart from y 3, so the click at 129, 80 falls in column 2, which
    // starts at 128, and row 3, which starts at 72.
    EXPECT_EQ(select_square(board_objects()->cursor), c.result) << c.script;
    EXPECT_EQ(move_state.dest_col, c.end_col) << c.script;
    EXPECT_EQ(move_state.dest_row, c.end_row) << c.script;
    // The cursor is taken off the board.
    EXPECT_EQ(Pixel(mark_x(c.end_col), mark_y(c.end_row)), fieldtest::PatternAt(mark_x(c.end_col), mark_y(c.end_row)))
        << c.script;
  }
  // Help does not end the selection; Esc is needed for the call to return.
  Script("key F1\nkey Esc\n");
  select_square(board_objects()->cursor);
  EXPECT_EQ(fieldtest::calls().instructions, 1);
}

TEST_F(PupilTurn, AJumpChainEatsEveryFishAndScoresMoreForEachJump) {
  const char* rows[6] = {"......",  //
                         "......",  //
                         "...c..",  //
                         "......",  //
                         ".c....",  //
                         "p....c"};
  Board(rows);
  CursorOn(0, 5);
  // The fish on (0, 5) jumps to (2, 3); the chain goes on over (3, 2) to (4, 1).
  Script("key Enter\nkey Up\nkey Up\nkey Right\nkey Right\nkey Enter\n");
  EXPECT_EQ(pupil_move(), 1);
  // The first jump earns 5000 and the second 10000.
  EXPECT_EQ(board_score, 5000 + 10000);
  EXPECT_EQ(boardtest::Drawing(),
            "......\n"
            "....p.\n"
            "......\n"
            "......\n"
            "......\n"
            ".....c\n");
  // Two of the three computer fish are eaten; the one on (5, 5) is left.
  EXPECT_EQ(move_state.living[kComputerSide], 1);
  EXPECT_EQ(move_state.jump, 0);
  // The pupil's pieces are numbered from kSidePieces on, and this is the only one.
  EXPECT_EQ(last_pupil_piece, kSidePieces);
}

TEST_F(PupilTurn, IllegalDestinationsAreIgnoredAndTheFishItselfCancelsTheChoice) {
  const char* rows[6] = {"c.....",  //
                         "......",  //
                         "......",  //
                         "..c...",  //
                         ".p.p..",  //
                         "......"};
  Board(rows);
  CursorOn(1, 4);
  Script(
      "key Enter\n"
      "key Up\nkey Enter\n"           // (1, 3): not a playing square
      "key Right\nkey Enter\n"        // (2, 3): taken by the computer
      "key Down\nkey Left\nkey Enter\n"  // (1, 4): the fish itself, chosen again
      "key Right\nkey Right\nkey Enter\n"  // the fish on (3, 4)
      "key Down\nkey Left\nkey Enter\n"    // (2, 5): behind a normal fish
      "key Up\nkey Up\nkey Right\nkey Right\nkey Enter\n");  // (4, 3): a step
  // A refused destination keeps the fish chosen and the cursor where it is, so each group of keys
  // starts from the square of the one before. Choosing (1, 4) again lets go of that fish, and only
  // then can Enter on (3, 4) take the other.
  EXPECT_EQ(pupil_move(), 1);
  EXPECT_EQ(boardtest::Drawing(),
            "c.....\n"
            "......\n"
            "......\n"
            "..c.p.\n"
            ".p....\n"
            "......\n");
  // A step without a jump earns nothing.
  EXPECT_EQ(board_score, 0);
  // Fish are numbered in reading order, so the one from (3, 4) comes after the one on (1, 4).
  EXPECT_EQ(last_pupil_piece, kSidePieces + 1);
}

TEST_F(PupilTurn, LeavingTheBoardEndsTheTurnAndTakesTheMarkAway) {
  const char* rows[6] = {"c.....", "......", "......", "......", ".p....", "......"};
  // Left before a fish is chosen, after it, and by the time-out after it; the position must be
  // unchanged in each case.
  for (const char* script : {"key Esc\n", "key Enter\nkey Esc\n", "key Enter\nwait 301s\n"}) {
    Board(rows);
    CursorOn(1, 4);
    Script(script);
    EXPECT_EQ(pupil_move(), 0) << script;
    EXPECT_EQ(Pixel(mark_x(1), mark_y(4)), fieldtest::PatternAt(mark_x(1), mark_y(4))) << script;
    EXPECT_EQ(boardtest::Drawing(), "c.....\n......\n......\n......\n.p....\n......\n") << script;
    for (Piece& p : pieces) {
      // Board places new sprites in the next round, so the old ones must be out of the list first,
      // and the cleared pointer keeps a sprite from being removed twice.
      if (p.sprite) board_objects()->sprites.Remove(p.sprite);
      p.sprite = nullptr;
    }
  }
}

TEST_F(PupilTurn, TheCursorStartsOnTheLastFishMovedWhileItLives) {
  const char* rows[6] = {"c.....", "......", "......", "......", ".p.p..", "p....."};
  Board(rows);
  // The third fish in reading order, the one on (0, 5).
  last_pupil_piece = kSidePieces + 2;
  place_pupil_cursor();
  EXPECT_EQ(move_state.dest_col, 0);
  EXPECT_EQ(move_state.dest_row, 5);
  // Once that fish is captured, the cursor falls back to the first one living, on (1, 4).
  pieces[kSidePieces + 2].status = kCaptured;
  place_pupil_cursor();
  EXPECT_EQ(move_state.dest_col, 1);
  EXPECT_EQ(move_state.dest_row, 4);
}

TEST(GameEnd, SurvivingFishCountFiveThousandAndKingsTenThousand) {
  const char* rows[6] = {"..P...", ".....C", "......", "p.....", ".p...c", "p....."};
  boardtest::SetPosition(rows);
  // The pupil has three normal fish and one king, 15000 + 10000 = 25000; the computer's king and
  // fish do not count.
  EXPECT_EQ(surviving_fish_points(), 3 * 5000 + 10000);
}

TEST_F(PupilTurn, ThePupilIsGreetedByTheFirstWordOfTheFirstName) {
  struct Case {
    const char* fname;
    const char* name;
  };
  const Case cases[] = {{"Anna Maria", "Anna"},
                        {"  Lee", "Lee"},
                        {"Bartholomewsworthington", "Bartholomewswort"},
                        {"", "Foo"},
                        {nullptr, "Foo"}};
  std::filesystem::create_directories(fieldtest::tree() + "ALPHA");
  for (const Case& c : cases) {
    if (c.fname) ASSERT_EQ(AlphaWrite("FNAME", c.fname), 0);
    else AlphaWrite("FNAME", nullptr);
    // No case expects x, so a call that left the buffer untouched would fail.
    char name[kNameSize] = "x";
    // Leading spaces are skipped, the word ends at the next space or after 16 letters, and Foo
    // takes the place of a name that is empty or missing.
    read_pupil_name(name);
    EXPECT_STREQ(name, c.name) << (c.fname ? c.fname : "(none)");
  }
}

}  // namespace
