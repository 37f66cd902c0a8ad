/*
 * Checks how tiles come into being: the pixel positions of board cells and lookahead slots, the
 * filling and dealing of the token bag, the text of real values, and the drawn tile with its
 * sprite. Problems come from Group, whose fixed operands make the tokens predictable. The drawing
 * tests deal from a bag filled by hand and read the screen back. They rely on the global
 * tile_graphics, lookahead_count and current_picture_set, which the TileDrawing fixture sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "drill/aparms.h"
#include "games/tiles/board.h"
#include "games/tiles/pictureset.h"
#include "games/tiles/tilebag.h"
#include "games/tiles/tilegraphics.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/sprites.h"
#include "kit/tempbuffer.h"
#include "platform/dos/crt.h"
#include "tests/kit_fields/screen_fixture.h"
#include "tests/tiles/board_fixture.h"

namespace {

using fieldtest::Pixel;

// Minimum and maximum are equal for each operand, so a problem has just one possible form:
// Group(kMathSub, 0, 7, 3, 0) gives 7 - 3 = 4. An op2 of 0 means two operands, and c is then not
// used in the problem.
MathParms Group(int8_t op1, int8_t op2, int32_t a, int32_t b, int32_t c) {
  MathParms g = MathParmsDefaults();
  g.Operator[0] = op1;
  g.Operator[1] = op2;
  const int32_t v[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    g.MinOperand[k] = g.MaxOperand[k] = v[k];
    g.Increment[k] = 1;
    g.MinExponent[k] = g.MaxExponent[k] = 1;
  }
  // Wide enough for the answers used here, which are 4, 17 and 7.
  g.MinAnswer = 0;
  g.MaxAnswer = 1000;
  g.Flags = MathFlag::horizontal;
  return g;
}

TEST(TileBoard, CellsAndLookaheadSlotsHaveTheirPixels) {
  // Cells are 20 by 17 pixels from (53, 14) on: 53 + 8 * 20 = 213 and 14 + 9 * 17 = 167. This is
  // the last of nine columns and ten rows.
  int c = 8, r = 9;
  EXPECT_EQ(cell_to_pixel(&c, &r), 0);
  EXPECT_EQ(c, 213);
  EXPECT_EQ(r, 167);
  c = 0, r = 0;
  EXPECT_EQ(cell_to_pixel(&c, &r), 0);
  EXPECT_EQ(c, 53);
  EXPECT_EQ(r, 14);
  // One step outside each edge. On failure the column and row passed in must stay unchanged.
  for (auto [col, row] : {std::pair{9, 0}, {-1, 3}, {0, 10}, {0, -1}}) {
    c = col, r = row;
    EXPECT_EQ(cell_to_pixel(&c, &r), 1);
    EXPECT_EQ(c, col);
    EXPECT_EQ(r, row);
    EXPECT_EQ(valid_cell(col, row), 0);
  }
  // With two slots, 0 and 1 are valid and 2 is the first one refused. Slots lie 20 pixels apart,
  // at y 25 and 45.
  lookahead_count = 2;
  int x = -7, y = -7;
  EXPECT_EQ(lookahead_position(0, &x, &y), 0);
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 25);
  EXPECT_EQ(lookahead_position(1, &x, &y), 0);
  EXPECT_EQ(y, 45);
  x = y = -7;
  EXPECT_EQ(lookahead_position(2, &x, &y), 1);
  EXPECT_EQ(lookahead_position(-1, &x, &y), 1);
  EXPECT_EQ(x, -7);
}

TEST(TileBag, AProblemBecomesItsFiveTokens) {
  const MathParms g = Group(kMathSub, 0, 7, 3, 0);
  TessraLevel_t level;
  level.problems = 1;
  TessraBag_t bag;
  ASSERT_EQ(fill_bag(bag, level, &g, 1), 0);
  ASSERT_EQ(bag.count, 5);
  const int16_t tokens[5] = {Number_tk, Minus_tk, Number_tk, Equal_tk, Number_tk};
  const int32_t values[5] = {7, 0, 3, 0, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bag.tokens[i], tokens[i]) << i;
    if (tokens[i] == Number_tk) {
      EXPECT_EQ(bag.values[i].type, IntLiteral_tk);
      EXPECT_EQ(bag.values[i].value.l, values[i]);
    }
  }
  EXPECT_EQ(bag.next, 0);
}

TEST(TileBag, ThreeProblemsAndFourWildcardsDealEveryTokenOnce) {
  // A fixed seed makes the shuffle repeatable; the check below that the order has changed depends
  // on it.
  dos::srand(7);
  const MathParms g = Group(kMathAdd, 0, 12, 5, 0);
  TessraLevel_t level;
  level.problems = 3;
  level.wildcards = 4;
  TessraBag_t bag;
  ASSERT_EQ(fill_bag(bag, level, &g, 1), 0);
  // Three problems of five tokens and four wildcards. The wildcards stand behind the problems in
  // `tokens`; the mixing is in `order`.
  ASSERT_EQ(bag.count, 19);
  for (int i = 15; i < 19; ++i) EXPECT_EQ(bag.tokens[i], Wildcard_tk);
  EXPECT_EQ(bag.values[0].value.l, 12);  // a two-digit operand is one token

  // `order` must hold each index from 0 to 18 once, so its sorted copy is compared with the plain
  // sequence.
  std::vector<int16_t> order(bag.order, bag.order + bag.count);
  std::vector<int16_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int16_t> all(19);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(sorted, all);
  EXPECT_NE(order, all);

  int dealt = 0;
  for (; !bag_empty(bag); bag_next(bag)) ++dealt;
  EXPECT_EQ(dealt, 19);
  EXPECT_EQ(bag_token(bag), None_tk);
}

TEST(TileBag, ThreeOperandsGiveSevenTokensAndAFullBagDropsTheRest) {
  const MathParms g = Group(kMathAdd, kMathMul, 1, 2, 3);
  TessraLevel_t level;
  level.problems = 1;
  TessraBag_t bag;
  ASSERT_EQ(fill_bag(bag, level, &g, 1), 0);
  ASSERT_EQ(bag.count, 7);
  EXPECT_EQ(bag.tokens[1], Plus_tk);
  EXPECT_EQ(bag.tokens[3], Times_tk);
  // The answer is 7 because the multiplication goes first: 1 + 2 * 3.
  EXPECT_EQ(bag.values[6].value.l, 7);

  level.problems = 15;  // 105 tokens
  level.wildcards = 3;
  // Overfilling is no error: the result is still 0 and the count stops at kBagSize.
  ASSERT_EQ(fill_bag(bag, level, &g, 1), 0);
  EXPECT_EQ(bag.count, kBagSize);
}

TEST(TileFace, RealValuesLoseTrailingZeros) {
  const std::pair<float, const char*> cases[] = {
      {2.5f, "2.5"}, {10.0f, "10"}, {0.0f, "0"}, {0.125f, "0.125"}, {-3.0f, "-3"}};
  for (auto [v, want] : cases) {
    char text[32];
    format_real(v, text, sizeof text);
    EXPECT_STREQ(text, want);
  }
}

class TileDrawing : public fieldtest::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    font_ = FindFont("bit5x4.gft");
    font_.Set(20, 0, txLEFT, txTOP, txBACKGROUND, -1, -1);
    wildcard_.Size(4, 4);
    TempBuffer ink(4, 4, 77);
    wildcard_ = ink;
    // These point to members of the fixture, so TearDown resets them before the members are
    // destroyed.
    tile_graphics() = {&anim_, &font_, &wildcard_};
    tiletest::ClearBoard();
    lookahead_count = 3;
    // The face colour 140 that the pixel checks expect belongs to this picture set.
    current_picture_set = 1;
  }
  void TearDown() override {
    tiletest::ClearBoard();
    tile_graphics() = {};
    current_picture_set = 0;
    Screen::TearDown();
  }
  SaveAnim anim_;
  Font font_;
  TempBuffer wildcard_;
};

TEST_F(TileDrawing, ATileShowsItsFaceAtItsSlotAndBecomesASprite) {
  TessraBag_t bag;
  bag.count = 3;
  bag.tokens[0] = Number_tk;
  bag.values[0] = {IntLiteral_tk, {12}};
  bag.tokens[1] = Wildcard_tk;
  bag.values[1].type = Wildcard_tk;
  bag.tokens[2] = Plus_tk;
  // An unshuffled order, so the tokens are dealt as they were entered.
  for (int i = 0; i < 3; ++i) bag.order[i] = static_cast<int16_t>(i);

  TessraTile_t number(bag, 1);  // slot 1 at (14, 45)
  EXPECT_EQ(number.token, Number_tk);
  EXPECT_EQ(number.type, IntLiteral_tk);
  EXPECT_EQ(number.value.l, 12);
  // Constructing a tile takes the next token from the bag, so the order in which the tiles are
  // made below matters.
  EXPECT_EQ(bag.next, 1);
  ASSERT_NE(number.sprite, nullptr);
  EXPECT_EQ(number.sprite->rect.r.x, 14);
  EXPECT_EQ(number.sprite->rect.r.y, 45);
  EXPECT_EQ(number.sprite->rect.r.w, 20);
  EXPECT_EQ(number.sprite->rect.r.h, 17);
  // The sprite's layer is in the bits above the low byte.
  EXPECT_EQ(number.sprite->priority >> 8, 16);
  // Face colour 140 inside, the two-glyph text "12" centred in the tile font's colour.
  const int w = font_.Width("12"), h = font_.CellHeight();
  const int tx = 14 + (20 - w) / 2, ty = 45 + (17 - h) / 2;
  EXPECT_EQ(Pixel(15, 46), 140);
  EXPECT_EQ(Pixel(32, 60), 140);
  EXPECT_EQ(Pixel(tx, ty), 20);
  EXPECT_EQ(Pixel(tx + w - 1, ty + h - 1), 20);
  EXPECT_EQ(Pixel(tx - 1, ty), 140);

  // Slot 0 is at (14, 25). The 4 by 4 wildcard picture starts one pixel inside it and covers (15,
  // 26) to (18, 29), so (19, 26) shows the face again.
  TessraTile_t wild(bag, 0);
  EXPECT_EQ(wild.token, Wildcard_tk);
  EXPECT_EQ(wild.type, Wildcard_tk);
  EXPECT_EQ(Pixel(15, 26), 77);
  EXPECT_EQ(Pixel(18, 29), 77);
  EXPECT_EQ(Pixel(19, 26), 140);

  TessraTile_t plus(bag, 2);
  EXPECT_EQ(plus.token, Plus_tk);
  EXPECT_EQ(bag_empty(bag), 1);
}

TEST_F(TileDrawing, AnUndrawableTokenOrSlotEndsTheProgram) {
  TessraBag_t bag;  // empty: no token to draw
  // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test run. Slot
  // 0 is valid, which leaves the missing token as the cause.
  EXPECT_EXIT({ TessraTile_t t(bag, 0); }, ::testing::ExitedWithCode(1),
              "");
  bag.count = 1;
  bag.tokens[0] = Plus_tk;
  // Now there is a token, but slot 3 lies past the three lookahead slots.
  EXPECT_EXIT({ TessraTile_t t(bag, 3); }, ::testing::ExitedWithCode(1), "");
}

}  // namespace
