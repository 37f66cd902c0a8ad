// The computer's strategies on fixed positions, level by level, with a seeded generator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "games/board/board.h"
#include "games/board/opponent.h"
#include "platform/dos/crt.h"
#include "tests/board/position.h"

namespace {

using boardtest::SetPosition;

struct Choice {
  int rung, piece, col, row, jump;
  int dest_col, dest_row;
};

class Opponent : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::srand(7);
    reset_start_pieces();
  }
  // Runs the ladder and checks that the position is as before.
  Choice Choose(int level) {
    const std::string before = boardtest::Drawing();
    Choice c{};
    c.piece = c.col = c.row = -1;
    c.rung = choose_computer_move(level, c.piece, c.col, c.row, c.jump);
    c.dest_col = move_state.dest_col;
    c.dest_row = move_state.dest_row;
    EXPECT_EQ(boardtest::Drawing(), before);
    EXPECT_EQ(move_state.selected, c.piece);
    EXPECT_EQ(move_state.jump, c.jump);
    return c;
  }
};

// Piece 0 at (2, 1) can jump to (4, 3), where the fish at (5, 4) jumps back; piece 1 at
// (0, 3) can jump safely to (2, 5).
const char* kTwoJumps[6] = {"......", "..c...", "...p..", "c.....", ".p...p", "......"};

TEST_F(Opponent, EveryLevelJumpsAndLevelsAboveOnePreferASafeJump) {
  SetPosition(kTwoJumps);
  struct Case {
    int level, rung, piece, dest_col, dest_row;
  };
  const Case cases[] = {
      {0, kRungJump, 0, 4, 3},  // below 1 plays as level 1
      {1, kRungJump, 0, 4, 3},
      {2, kRungSafeJump, 1, 2, 5},
      {3, kRungSafeJump, 1, 2, 5},
      {9, kRungSafeJump, 1, 2, 5},  // above 4 plays as level 4
  };
  for (const Case& k : cases) {
    const Choice c = Choose(k.level);
    EXPECT_EQ(c.rung, k.rung) << "level " << k.level;
    EXPECT_EQ(c.piece, k.piece) << "level " << k.level;
    EXPECT_EQ(c.col, pieces[k.piece].col);
    EXPECT_EQ(c.row, pieces[k.piece].row);
    EXPECT_EQ(c.jump, 1);
    EXPECT_EQ(c.dest_col, k.dest_col) << "level " << k.level;
    EXPECT_EQ(c.dest_row, k.dest_row) << "level " << k.level;
  }
}

TEST_F(Opponent, AnUnsafeJumpIsTakenWhenNoJumpIsSafe) {
  const char* rows[6] = {"......", "..c...", "...p..", "......", ".....p", "......"};
  SetPosition(rows);
  const Choice c = Choose(4);
  EXPECT_EQ(c.rung, kRungJump);
  EXPECT_EQ(c.piece, 0);
  EXPECT_EQ(c.dest_col, 4);
  EXPECT_EQ(c.dest_row, 3);
  EXPECT_EQ(move_state.jumped_col, 3);
  EXPECT_EQ(move_state.jumped_row, 2);
}

// Piece 0 at (1, 0) has a double jump to (5, 4), where the fish at (4, 5) can jump over
// (3, 4); piece 1 at (0, 1) has a double jump ending safely on (0, 5).
const char* kTwoDoubleJumps[6] = {".c....", "c.p...", ".p....", "....p.", ".p.c..", "....p."};

TEST_F(Opponent, DoubleJumpsAreSafeFirstOnLevelFourAndFirstInOrderOnLevelThree) {
  SetPosition(kTwoDoubleJumps);
  Choice c = Choose(4);
  EXPECT_EQ(c.rung, kRungSafeDoubleJump);
  EXPECT_EQ(c.piece, 1);
  EXPECT_EQ(c.dest_col, 2);  // the first landing square
  EXPECT_EQ(c.dest_row, 3);
  EXPECT_EQ(move_state.jumped_col, 1);
  EXPECT_EQ(move_state.jumped_row, 2);

  c = Choose(3);
  EXPECT_EQ(c.rung, kRungDoubleJump);
  EXPECT_EQ(c.piece, 0);
  EXPECT_EQ(c.dest_col, 3);
  EXPECT_EQ(c.dest_row, 2);
  EXPECT_EQ(move_state.jumped_col, 2);
  EXPECT_EQ(move_state.jumped_row, 1);

  // Without piece 1's second fish no double jump is safe: level 4 takes piece 0's.
  pieces[piece_at(1, 4)].status = kCaptured;
  c = Choose(4);
  EXPECT_EQ(c.rung, kRungDoubleJump);
  EXPECT_EQ(c.piece, 0);
}

TEST_F(Opponent, AFirstJumpOntoTheLastRowIsNoDoubleJump) {
  // (0, 3) jumps to (2, 5); crowned there it could go on over (3, 4), but the search
  // tests the second jump with the piece still a normal fish.
  const char* rows[6] = {"......", "......", "......", "c.....", ".p.p..", "......"};
  SetPosition(rows);
  const Choice c = Choose(3);
  EXPECT_EQ(c.rung, kRungSafeJump);
  EXPECT_EQ(c.dest_col, 2);
  EXPECT_EQ(c.dest_row, 5);
}

TEST_F(Opponent, StepsAvoidSquaresThePupilCanJumpUntilNoneIsSafe) {
  // (2, 1) steps to (1, 2) or (3, 2); the fish at (0, 3) could jump over (1, 2).
  const char* rows[6] = {"......", "..c...", "......", "p.....", "......", "......"};
  SetPosition(rows);
  for (int level = 2; level <= 4; ++level) {
    const Choice c = Choose(level);
    EXPECT_EQ(c.rung, kRungSafeStep) << "level " << level;
    EXPECT_EQ(c.jump, 0);
    EXPECT_EQ(c.dest_col, 3);
    EXPECT_EQ(c.dest_row, 2);
  }
  // With a fish at (4, 3) as well, both steps are unsafe: a random step.
  const char* both[6] = {"......", "..c...", "......", "p...p.", "......", "......"};
  SetPosition(both);
  const Choice c = Choose(4);
  EXPECT_EQ(c.rung, kRungRandom);
  EXPECT_EQ(c.piece, 0);
  EXPECT_EQ(c.dest_row, 2);
  EXPECT_TRUE(c.dest_col == 1 || c.dest_col == 3);
  EXPECT_EQ(move_state.jumped_col, -1);
}

TEST_F(Opponent, AStrategyThatFindsNothingPutsTheSelectionBack) {
  const char* rows[6] = {"......", "..c...", "......", "p...p.", "......", "......"};
  SetPosition(rows);
  move_state.selected = 9;
  move_state.jump = 1;
  move_state.jumped_col = move_state.jumped_row = 3;
  int piece = 7, col = -1, row = -1, jump = 1;
  EXPECT_EQ(find_safe_step(piece, col, row, jump), 0);
  EXPECT_EQ(piece, 7);
  EXPECT_EQ(move_state.selected, 9);
  EXPECT_EQ(jump, 0);
  EXPECT_EQ(move_state.jump, 0);
  EXPECT_EQ(move_state.jumped_col, -1);
  EXPECT_EQ(move_state.jumped_row, -1);
  EXPECT_EQ(find_jump(piece, col, row, jump), 0);
  EXPECT_EQ(find_safe_double_jump(piece, col, row, jump), 0);
  EXPECT_EQ(piece, 7);
  EXPECT_EQ(move_state.selected, 9);
}

TEST_F(Opponent, RandomStepsRepeatWithTheSeedAndAreLegal) {
  Choice first[8];
  for (int run = 0; run < 2; ++run) {
    dos::srand(1234);
    reset_start_pieces();
    reset_board();
    for (int turn = 0; turn < 8; ++turn) {
      const Choice c = Choose(1);
      EXPECT_EQ(c.rung, kRungRandom);
      // A legal forward step of a computer fish onto an empty square.
      EXPECT_LT(c.piece, kSidePieces);
      EXPECT_EQ(c.dest_row, c.row + 1);
      EXPECT_EQ(std::abs(c.dest_col - c.col), 1);
      EXPECT_EQ(piece_owner_at(c.dest_col, c.dest_row), 0);
      if (run == 0) {
        first[turn] = c;
      } else {
        EXPECT_EQ(c.piece, first[turn].piece);
        EXPECT_EQ(c.dest_col, first[turn].dest_col);
      }
      // Make the step so that the next turn sees a new position.
      pieces[c.piece].col = static_cast<int16_t>(c.dest_col);
      pieces[c.piece].row = static_cast<int16_t>(c.dest_row);
      if (!side_can_move(kComputerSide)) break;
    }
  }
}

TEST_F(Opponent, NoStepAtAllEndsTheRandomSearch) {
  // The only computer fish is blocked; the search gives up instead of drawing forever.
  const char* rows[6] = {"......", "......", "......", "......", "c.....", ".p...."};
  SetPosition(rows);
  int piece = -1, col = -1, row = -1, jump = 0;
  EXPECT_EQ(random_move(piece, col, row, jump), 0);
}

}  // namespace
