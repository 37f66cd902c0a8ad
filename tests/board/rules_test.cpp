// The board's move rules on small positions: steps, jumps, the jump search order, the
// move tests, crowning, and the square/pixel mapping.
#include <gtest/gtest.h>

#include "games/board/board.h"
#include "tests/board/position.h"

namespace {

using boardtest::SetPosition;

TEST(BoardStart, TwelvePiecesOnTheirSquaresAndBothSidesCanMove) {
  reset_board();
  EXPECT_EQ(boardtest::Drawing(),
            ".c.c.c\n"
            "c.c.c.\n"
            "......\n"
            "......\n"
            ".p.p.p\n"
            "p.p.p.\n");
  EXPECT_EQ(pieces[3].facing, kFacingRight);
  EXPECT_EQ(pieces[6].facing, kFacingLeft);
  EXPECT_EQ(move_state.living[kPupilSide], 6);
  EXPECT_EQ(move_state.living[kComputerSide], 6);
  // The destination starts on (1, 4), the square of piece 6, the pupil's first fish.
  EXPECT_EQ(move_state.dest_col, 1);
  EXPECT_EQ(move_state.dest_row, 4);
  EXPECT_EQ(side_can_move(kPupilSide), 1);
  EXPECT_EQ(side_can_move(kComputerSide), 1);
  // Off the board the owner is 0, the same answer as for an empty square; column 6 is the first
  // one past the right edge.
  EXPECT_EQ(piece_owner_at(-1, 0), 0);
  EXPECT_EQ(piece_owner_at(6, 1), 0);
}

// One call of valid_destination: the position, the side (1 moves the 'p' pieces, 2 the 'c'
// pieces), the squares from and to, then the expected result, jump flag and jumped square. The
// jumped square is -1, -1 where no jump is expected.
struct DestinationCase {
  const char* name;
  const char* rows[6];
  int side, from_col, from_row, to_col, to_row;
  int legal, jump, over_col, over_row;
};

// Squares are given as column, row. In "jump" the fish goes from (2, 3) to (4, 1), so the square
// between, (3, 2), must hold an enemy and the landing square must be empty. The three cases after
// it break one of these conditions each. In "unplayed_square" the target (3, 3) has an even sum of
// column and row, and the fish stand on squares with an odd sum.
const DestinationCase kDestinations[] = {
    {"edge_step", {"......", "......", "......", "p.....", "......", "......"}, 1, 0, 3, 1, 2, 1, 0, -1, -1},
    {"edge_step_back", {"......", "......", "......", "p.....", "......", "......"}, 1, 0, 3, 1, 4, 0, 0, -1, -1},
    {"right_edge_step", {"......", "......", ".....p", "......", "......", "......"}, 1, 5, 2, 4, 1, 1, 0, -1, -1},
    {"unplayed_square", {"......", "......", "......", "..p...", "......", "......"}, 1, 2, 3, 3, 3, 0, 0, -1, -1},
    {"occupied", {"......", "......", "...c..", "..p...", "......", "......"}, 1, 2, 3, 3, 2, 0, 0, -1, -1},
    {"jump", {"......", "......", "...c..", "..p...", "......", "......"}, 1, 2, 3, 4, 1, 1, 1, 3, 2},
    {"jump_landing_taken", {"......", "....c.", "...c..", "..p...", "......", "......"}, 1, 2, 3, 4, 1, 0, 0, -1, -1},
    {"jump_over_own", {"......", "......", "...p..", "..p...", "......", "......"}, 1, 2, 3, 4, 1, 0, 0, -1, -1},
    {"jump_over_empty", {"......", "......", "......", "..p...", "......", "......"}, 1, 2, 3, 4, 1, 0, 0, -1, -1},
    {"straight_two_rows", {"......", "......", ".c.c..", "..p...", "......", "......"}, 1, 2, 3, 2, 1, 0, 0, -1, -1},
    {"three_rows", {"......", "......", "......", "..p...", "......", "......"}, 1, 2, 3, 5, 0, 0, 0, -1, -1},
    {"normal_jumps_back", {"......", "......", "......", "..p...", "...c..", "......"}, 1, 2, 3, 4, 5, 0, 0, -1, -1},
    {"king_steps_back", {"......", "......", "......", "..P...", "......", "......"}, 1, 2, 3, 1, 4, 1, 0, -1, -1},
    {"king_jumps_back", {"......", "..P...", "...c..", "......", "......", "......"}, 1, 2, 1, 4, 3, 1, 1, 3, 2},
    {"king_sideways", {"......", "......", "......", "..P...", "......", "......"}, 1, 2, 3, 4, 3, 0, 0, -1, -1},
    {"computer_steps_down", {".c....", "......", "......", "......", "......", "......"}, 2, 1, 0, 2, 1, 1, 0, -1, -1},
    {"computer_not_up", {"......", "..c...", "......", "......", "......", "......"}, 2, 2, 1, 1, 0, 0, 0, -1, -1},
    {"computer_jumps_down", {".c....", "..p...", "......", "......", "......", "......"}, 2, 1, 0, 3, 2, 1, 1, 2, 1},
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }

class Destination : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(Destination, IsJudgedByTheRules) {
  const DestinationCase& c = GetParam();
  SetPosition(c.rows);
  // The piece to move is not an argument: it is passed through move_state.selected, so it must be
  // set after SetPosition and before the call. The assertion catches a case whose start square is
  // empty in its drawing.
  move_state.selected = static_cast<int16_t>(piece_at(c.from_col, c.from_row));
  ASSERT_GE(move_state.selected, 0);
  move_state.jump = 1;  // cleared by every call
  // Cases without a jump expect -1 afterwards, so no square from earlier play may remain here.
  move_state.jumped_col = move_state.jumped_row = -1;
  EXPECT_EQ(valid_destination(c.side, c.to_col, c.to_row), c.legal);
  EXPECT_EQ(move_state.jump, c.jump);
  EXPECT_EQ(move_state.jumped_col, c.over_col);
  EXPECT_EQ(move_state.jumped_row, c.over_row);
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, Destination, ::testing::ValuesIn(kDestinations),
                         [](const auto& info) { return std::string(info.param.name); });

// Both kings stand on (3, 2) with an enemy at (2, 1) and another at (4, 3), so two jumps are open
// and the result shows which direction is tried first. The pupil's king starts with up, the
// computer's with down.
TEST(JumpFrom, KingsTryTheirSidesDirectionsInOrder) {
  const char* pupil_king[6] = {"......", "..c...", "...P..", "....c.", "......", "......"};
  SetPosition(pupil_king);
  ASSERT_EQ(jump_from(3, 2), 1);
  EXPECT_EQ(move_state.selected, piece_at(3, 2));
  EXPECT_EQ(move_state.dest_col, 1);  // up-left comes before down-right
  EXPECT_EQ(move_state.dest_row, 0);
  EXPECT_EQ(move_state.jumped_col, 2);
  EXPECT_EQ(move_state.jumped_row, 1);

  const char* computer_king[6] = {"......", "..p...", "...C..", "....p.", "......", "......"};
  SetPosition(computer_king);
  ASSERT_EQ(jump_from(3, 2), 1);
  EXPECT_EQ(move_state.dest_col, 5);  // down-right first
  EXPECT_EQ(move_state.dest_row, 4);
  EXPECT_EQ(move_state.jumped_col, 4);
  EXPECT_EQ(move_state.jumped_row, 3);
}

TEST(JumpFrom, NoJumpLeavesTheSquaresAndTheFlagAlone) {
  // A normal fish does not jump backwards, nor off the board.
  const char* rows[6] = {"......", "c.....", ".p....", "..p...", "...c..", "......"};
  SetPosition(rows);
  // These values are set after SetPosition, which resets the board state, and differ from the
  // squares tried below, so a stray write would show.
  move_state.dest_col = 4;
  move_state.dest_row = 1;
  move_state.jumped_col = 3;
  move_state.jumped_row = 2;
  move_state.jump = 1;
  // From (2, 3) the way up-left is held by its own fish and up-right is empty. The enemy at (3, 4)
  // could be jumped backwards onto (4, 5), which takes a king.
  EXPECT_EQ(jump_from(2, 3), 0);
  // The enemy at (0, 1) is next to this fish, but the landing square would be (-1, 0).
  EXPECT_EQ(jump_from(1, 2), 0);
  EXPECT_EQ(move_state.selected, piece_at(1, 2));
  EXPECT_EQ(move_state.dest_col, 4);
  EXPECT_EQ(move_state.dest_row, 1);
  EXPECT_EQ(move_state.jumped_col, 3);
  EXPECT_EQ(move_state.jumped_row, 2);
  EXPECT_EQ(move_state.jump, 1);
  // An empty square selects nothing.
  EXPECT_EQ(jump_from(4, 3), 0);
  EXPECT_EQ(move_state.selected, piece_at(1, 2));
}

// The calls build on each other: a call on an occupied square changes the selection even when it
// returns 0, and the next check relies on what the last one left.
TEST(PieceCanMove, SelectsThePieceAndTestsItsSideAndItsMoves) {
  reset_board();
  EXPECT_EQ(piece_can_move(kPupilSide, 1, 4), 1);
  EXPECT_EQ(move_state.selected, 6);
  EXPECT_EQ(piece_can_move(kPupilSide, 0, 5), 0);  // blocked by its own side
  EXPECT_EQ(move_state.selected, 9);
  EXPECT_EQ(piece_can_move(kComputerSide, 1, 4), 0);  // not the computer's
  EXPECT_EQ(move_state.selected, 6);
  EXPECT_EQ(piece_can_move(kPupilSide, 0, 3), 0);  // empty: the selection stays
  EXPECT_EQ(move_state.selected, 6);
  // A fish that can only jump can move.
  const char* rows[6] = {"......", "......", "......", ".c.c..", "..p...", "......"};
  SetPosition(rows);
  // Both forward steps are taken by enemies, but the landing squares (0, 2) and (4, 2) are empty.
  EXPECT_EQ(piece_can_move(kPupilSide, 2, 4), 1);
}

TEST(SideCanMove, ASideOfBlockedFishOrWithoutFishHasLost) {
  const char* blocked[6] = {"......", "......", "......", "..c...", ".c....", "p....."};
  SetPosition(blocked);
  // The fish at (0, 5) has one way forward, (1, 4). An enemy stands there, and the landing square
  // behind it, (2, 3), is taken too.
  EXPECT_EQ(side_can_move(kPupilSide), 0);
  EXPECT_EQ(side_can_move(kComputerSide), 1);
  const char* no_pupil[6] = {"......", ".c....", "......", "......", "......", "......"};
  SetPosition(no_pupil);
  EXPECT_EQ(side_can_move(kPupilSide), 0);
  // Side 3 is neither player; the answer is 1 on this board, although the pupil has no fish left.
  EXPECT_EQ(side_can_move(3), 1);
  // A king in the corner behind two fish is blocked; elsewhere it moves backwards too.
  const char* king[6] = {"......", "......", "......", "..p...", ".p....", "C....."};
  SetPosition(king);
  EXPECT_EQ(side_can_move(kComputerSide), 0);
  // Piece 0 is the king, as SetPosition numbers the computer's pieces from 0. Changing the table
  // directly is enough to move it, here to (4, 3) with free squares around it.
  pieces[0].col = 4;
  pieces[0].row = 3;
  EXPECT_EQ(side_can_move(kComputerSide), 1);
}

TEST(Crowning, OnlyANormalFishOnItsFarRow) {
  const char* fixed[6] = {".p.P..", "......", "......", "......", "..c...", "c....."};
  SetPosition(fixed);
  EXPECT_EQ(crown_due(kPupilSide, piece_at(1, 0)), 1);
  EXPECT_EQ(crown_due(kPupilSide, piece_at(3, 0)), 0);      // already a king
  EXPECT_EQ(crown_due(kComputerSide, piece_at(1, 0)), 0);   // not the computer's
  EXPECT_EQ(crown_due(kComputerSide, piece_at(0, 5)), 1);
  EXPECT_EQ(crown_due(kComputerSide, piece_at(2, 4)), 0);   // not yet on row 5
  // -1 stands for no piece, as in an empty square's result from piece_at, and must be answered
  // with 0.
  EXPECT_EQ(crown_due(kComputerSide, -1), 0);
}

TEST(Squares, PixelsMapToSquaresExceptInTheGaps) {
  struct Case {
    int x, y, result, col, row;
  };
  // Squares repeat every 34 pixels across from x = 60 and every 23 down from y = 3, but just the
  // first 30 columns of pixels count as a hit. So 123 - 60 = 63 is column 1 with 29 over, a hit,
  // while 124 leaves 30 and falls in the gap. Downwards there is no gap: 140 - 3 = 137 is row 5
  // with 22 over.
  const Case cases[] = {
      {93, 3, 0, 0, 0},    {60, 140, 1, 0, 5},  {259, 3, 1, 5, 0},   {123, 3, 1, 1, 0},
      {124, 3, 0, 1, 0},   {94, 26, 1, 1, 1},   {59, 50, 0, -9, -9}, {260, 50, 0, -9, -9},
      {100, 2, 0, -9, -9}, {100, 141, 0, -9, -9},
  };
  for (const Case& c : cases) {
    // The -9 tells two misses apart: in a gap the column and row are still written, outside the
    // board they stay untouched.
    int col = -9, row = -9;
    EXPECT_EQ(pixel_to_square(c.x, c.y, col, row), c.result) << c.x << "," << c.y;
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
  // The point is converted in place, from column and row to pixels: 5 x 34 + 60 = 230 and 5 x 23 +
  // 3 = 118. The mark lies one pixel further left and up.
  BoardPoint p{5, 5};
  square_to_pixel(p);
  EXPECT_EQ(p.x, 230);
  EXPECT_EQ(p.y, 118);
  EXPECT_EQ(mark_x(5), 229);
  EXPECT_EQ(mark_y(5), 117);
}

// A point from record_move keeps its values through the next four calls; the fifth reuses its
// slot, so a caller must be done with it by then. The test holds wherever in the ring the first
// call lands.
TEST(Squares, TheMoveRingKeepsTheLastFivePoints) {
  BoardPoint* first = record_move(1, 2);
  BoardPoint* kept[4];
  for (int i = 0; i < 4; ++i) kept[i] = record_move(i, i);
  for (BoardPoint* p : kept) EXPECT_NE(p, first);
  EXPECT_EQ(first->x, 1);
  EXPECT_EQ(first->y, 2);
  EXPECT_EQ(record_move(3, 4), first);
  EXPECT_EQ(first->x, 3);
  EXPECT_EQ(kept[0]->x, 0);
}

}  // namespace
