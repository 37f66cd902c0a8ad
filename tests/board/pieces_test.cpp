// The fish as sprites on the screen: picture names, the new board, the swim, the eel, the
// crown and the computer's whole turn, checked on video memory after each animation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/board/board.h"
#include "games/board/opponent.h"
#include "games/board/pieces.h"
#include "platform/pc/ticks.h"
#include "sample/board/fish_art.h"
#include "tests/board/art.h"
#include "tests/board/position.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::PatternAt;
using fieldtest::Pixel;

// The centre of a fish picture (always body colour) and a pixel of the king's crown.
constexpr int kBodyX = 15, kBodyY = 12;
constexpr int kCrownX = 11, kCrownY = 2;

class Pieces : public fieldtest::Screen {
 protected:
  void SetUp() override {
    setenv("SUITE_SOUND_OUTPUT", "null", 1);
    fieldtest::Screen::SetUp();
    boardtest::WriteArt();
    fieldtest::PaintPattern();
    board_objects_startup();
    load_game_resources();
    pupil_colour = 1;     // green
    computer_colour = 4;  // red
    reset_board();
  }
  void TearDown() override {
    board_objects_shutdown();
    fieldtest::Screen::TearDown();
  }
  static int X(int col) { return col * 34 + 60; }
  static int Y(int row) { return row * 23 + 3; }
  // The screen shows the background pattern over the whole square of a piece.
  static bool SquareIsBare(int col, int row) {
    for (int y = Y(row) - 1; y < Y(row) + sample::kEelFrameH; ++y)
      for (int x = X(col) - 1; x < X(col) + sample::kEelFrameW; ++x)
        if (Pixel(x, y) != PatternAt(x, y)) return false;
    return true;
  }
  static bool ShowsFish(int col, int row, int colour) {
    return Pixel(X(col) + kBodyX, Y(row) + kBodyY) == sample::FishColour(colour);
  }
  static bool ShowsCrown(int col, int row) { return Pixel(X(col) + kCrownX, Y(row) + kCrownY) == 14; }
};

TEST(PieceNames, FollowTheLettersOfColourKingFacingAndKind) {
  EXPECT_STREQ(piece_image_name(5 * 16 + 8 + 4 + 3), "eelrky.pcx");
  EXPECT_STREQ(piece_image_name(1), "fshlngb.pcc");
  EXPECT_STREQ(piece_image_name(0), "fshlnsb.pcc");
  EXPECT_STREQ(piece_image_name(4 + 2), "fshtntb.pcc");
  EXPECT_STREQ(piece_image_name(2), "fshtntb.pcc");
  EXPECT_STREQ(piece_image_name(2 * 16 + 8 + 4 + 0), "fshrkso.pcc");
  EXPECT_EQ(piece_image_name(96), nullptr);
  EXPECT_EQ(piece_image_name(-1), nullptr);
  EXPECT_EQ(GetPieceImage(6, 0, 0, 0), nullptr);
  const std::string path = GetPieceImage(5, 1, 1, 3);
  EXPECT_NE(path.find("MATH\\IMAGES\\eelrky.pcx"), std::string::npos) << path;
}

TEST(Path, PointsRunFromStartTowardsTheEndTruncated) {
  const BoardPoint a{60, 3}, b{94, 26};
  BoardPoint points[20];
  ASSERT_EQ(interpolate_path(&a, &b, points, 20), 1);
  EXPECT_EQ(points[0].x, 60);
  EXPECT_EQ(points[0].y, 3);
  EXPECT_EQ(points[1].x, 61);  // 34 / 19 = 1.79, cut to 1
  EXPECT_EQ(points[10].x, 60 + 17);
  EXPECT_EQ(points[10].y, 3 + 12);  // 23 / 19 x 10 = 12.1
  EXPECT_GE(points[19].x, 93);
  for (int i = 1; i < 20; ++i) EXPECT_GE(points[i].x, points[i - 1].x);
  // Leftwards the cut goes towards zero too: never past the end.
  BoardPoint back[20];
  ASSERT_EQ(interpolate_path(&b, &a, back, 20), 1);
  EXPECT_EQ(back[1].x, 93);
  EXPECT_LE(back[19].x, 61);
  EXPECT_GE(back[19].x, 60);

  BoardPoint one[1];
  EXPECT_EQ(interpolate_path(&a, &b, one, 1), 1);
  EXPECT_EQ(one[0].x, 60);
  EXPECT_EQ(interpolate_path(&a, &b, points, 0), 0);
  EXPECT_EQ(interpolate_path(nullptr, &b, points, 20), 0);
  EXPECT_EQ(interpolate_path(&a, &b, nullptr, 20), 0);
}

TEST_F(Pieces, ANewBoardShowsEveryFishInItsOwnersColour) {
  place_piece_sprites();
  for (int i = 0; i < kPieces; ++i) {
    ASSERT_NE(pieces[i].sprite, nullptr) << i;
    EXPECT_TRUE(ShowsFish(pieces[i].col, pieces[i].row, i < 6 ? computer_colour : pupil_colour)) << i;
  }
  EXPECT_TRUE(SquareIsBare(1, 2));
  EXPECT_FALSE(ShowsCrown(1, 0));
}

TEST_F(Pieces, ASwimTurnsTheFishAndEndsExactlyOnTheSquare) {
  place_piece_sprites();
  EXPECT_EQ(swim_piece(6, 3, record_move(2, 3), record_move(1, 4)), 0);
  EXPECT_EQ(swim_piece(12, 1, record_move(2, 3), record_move(1, 4)), 0);
  EXPECT_EQ(swim_piece(6, 1, nullptr, record_move(1, 4)), 0);
  EXPECT_EQ(swim_piece(6, 1, record_move(1, 4), record_move(1, 4)), 1);

  ASSERT_EQ(pieces[6].facing, kFacingLeft);
  const uint32_t start = pc::bios_ticks();
  BoardPoint* to = record_move(2, 3);
  BoardPoint* from = record_move(1, 4);
  ASSERT_EQ(swim_piece(6, 1, from, to), 1);
  // A turn and twenty points, each on a timer of 1.82 ticks, which runs out once fewer
  // than one whole tick is left.
  const uint32_t ticks = pc::bios_ticks() - start;
  EXPECT_GE(ticks, 21u);
  EXPECT_LE(ticks, 23u);
  EXPECT_EQ(pieces[6].facing, kFacingRight);
  EXPECT_EQ(pieces[6].col, 1);  // the table keeps the square
  EXPECT_EQ(pieces[6].sprite->rect.r.x, X(2));
  EXPECT_EQ(pieces[6].sprite->rect.r.y, Y(3));
  EXPECT_EQ(pieces[6].sprite->priority >> 8, kPieceLevel);
  EXPECT_TRUE(ShowsFish(2, 3, pupil_colour));
  // The old place is clean again, apart from the neighbours' pictures.
  EXPECT_EQ(Pixel(X(1) + kBodyX, Y(4) + kBodyY), PatternAt(X(1) + kBodyX, Y(4) + kBodyY));

  // Swimming back to the left turns it left again.
  to = record_move(1, 4);
  from = record_move(2, 3);
  ASSERT_EQ(swim_piece(6, 1, from, to), 1);
  EXPECT_EQ(pieces[6].facing, kFacingLeft);
  EXPECT_TRUE(ShowsFish(1, 4, pupil_colour));
}

TEST_F(Pieces, TheEelTakesTheFishOffTheBoardInFourteenFrames) {
  const char* rows[6] = {".c....", "..p...", "......", "......", "......", "......"};
  boardtest::SetPosition(rows);
  pieces[0].facing = kFacingRight;
  place_piece_sprites();
  for (int facing : {kFacingRight, kFacingLeft}) {
    const int victim = facing == kFacingRight ? 0 : 6;
    const int type = facing == kFacingRight ? 2 : 1;
    const int col = pieces[victim].col, row = pieces[victim].row;
    const int living = move_state.living[pieces[victim].owner];
    ASSERT_EQ(pieces[victim].facing, facing);
    const uint32_t start = pc::bios_ticks();
    eel_capture(victim, type);
    const uint32_t ticks = pc::bios_ticks() - start;
    EXPECT_GE(ticks, 28u) << "facing " << facing;  // 14 frames of 2.0 ticks
    EXPECT_LE(ticks, 31u) << "facing " << facing;
    EXPECT_TRUE(SquareIsBare(col, row)) << "facing " << facing;
    EXPECT_EQ(pieces[victim].status, kCaptured);
    EXPECT_EQ(pieces[victim].removed, 1);
    EXPECT_EQ(pieces[victim].col, -1);
    EXPECT_EQ(pieces[victim].sprite, nullptr);
    EXPECT_EQ(move_state.living[pieces[victim].owner], living - 1);
  }
  // A captured fish is not eaten twice.
  eel_capture(0, 2);
  EXPECT_EQ(move_state.living[kComputerSide], 0);
}

TEST_F(Pieces, CrowningGivesTheKingPictureOnlyOnTheFarRow) {
  const char* rows[6] = {".p....", "......", "...p..", "......", "......", "c....."};
  boardtest::SetPosition(rows);
  place_piece_sprites();
  crown_piece(kPupilSide, piece_at(3, 2));
  EXPECT_EQ(pieces[piece_at(3, 2)].status, kNormal);
  EXPECT_FALSE(ShowsCrown(3, 2));
  crown_piece(kComputerSide, piece_at(1, 0));  // not the computer's fish
  EXPECT_FALSE(ShowsCrown(1, 0));
  crown_piece(kPupilSide, piece_at(1, 0));
  EXPECT_EQ(pieces[piece_at(1, 0)].status, kKing);
  EXPECT_TRUE(ShowsCrown(1, 0));
  EXPECT_TRUE(ShowsFish(1, 0, pupil_colour));
  crown_piece(kComputerSide, piece_at(0, 5));
  EXPECT_TRUE(ShowsCrown(0, 5));
  EXPECT_TRUE(ShowsFish(0, 5, computer_colour));
}

TEST_F(Pieces, TheComputersJumpChainGoesOnBackwardsAfterTheCrown) {
  // (0, 3) jumps over (1, 4) onto the last row, is crowned there and jumps on over (3, 4).
  const char* rows[6] = {"......", "......", "......", "c.....", ".p.p..", "....p."};
  boardtest::SetPosition(rows);
  place_piece_sprites();
  computer_level = 1;
  last_computer_piece = -1;
  computersturn();
  EXPECT_EQ(boardtest::Drawing(),
            "......\n"
            "......\n"
            "......\n"
            "....C.\n"
            "......\n"
            "....p.\n");
  EXPECT_EQ(move_state.living[kPupilSide], 1);
  EXPECT_EQ(move_state.jump, 0);
  EXPECT_EQ(last_computer_piece, 0);
  EXPECT_TRUE(ShowsFish(4, 3, computer_colour));
  EXPECT_TRUE(ShowsCrown(4, 3));
  EXPECT_TRUE(SquareIsBare(0, 3));
  EXPECT_TRUE(SquareIsBare(1, 4));
  EXPECT_TRUE(SquareIsBare(3, 4));
}

TEST_F(Pieces, TheComputersCursorTravelsFromItsLastPieceAndWaitsThreeTimesOnIt) {
  const char* rows[6] = {".c....", "......", "......", "......", "......", "p....."};
  boardtest::SetPosition(rows);
  place_piece_sprites();
  computer_level = 2;
  last_computer_piece = 0;
  const uint32_t start = pc::bios_ticks();
  computersturn();
  const uint32_t ticks = pc::bios_ticks() - start;
  // Three cursor waits of 6.0 ticks on the piece, then a swim of 20 or 21 ticks.
  EXPECT_GE(ticks, 18u + 20u);
  EXPECT_LE(ticks, 18u + 23u);
  EXPECT_EQ(pieces[0].row, 1);
  EXPECT_TRUE(ShowsFish(pieces[0].col, 1, computer_colour));
  EXPECT_TRUE(SquareIsBare(1, 0));  // the cursor is gone as well
}

}  // namespace
