// The q_ drawing routines, the bevelled boxes and rectangle arithmetic, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "kit/bitmap.h"
#include "kit/draw.h"
#include "kit/rect.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

namespace {

// The screen block at (x, y) as rows of digits (colours 0..9).
std::string block(int x, int y, int w, int h) {
  // Each pixel becomes one character, so a colour above 9 would show as something other than a
  // digit.
  std::string s;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) s += static_cast<char>('0' + px(x + c, y + r));
    s += '\n';
  }
  return s;
}

}  // namespace

TEST(KitDraw, RectangleEdgesAreInclusive) {
  // The arguments are x, y, width and height, so the last column inside is 10 + 5 - 1 = 14.
  Rect r(10, 10, 5, 5);
  EXPECT_EQ(r.in(14, 14), 1);
  EXPECT_EQ(r.in(10, 10), 1);
  EXPECT_EQ(r.in(15, 10), 0);
  EXPECT_EQ(r.in(10, 9), 0);
}

TEST(KitDraw, FilledAndOutlinedRectangles) {
  clear_screen(0);
  q_setcolor(5);
  q_rectangle(0, 4, 3, 1, 1);  // corners in any order
  q_setcolor(6);
  q_rectangle(kOutline, 7, 1, 7, 3);  // x1 = x2: a one-pixel column
  q_setcolor(4);
  // Takes a width and a height where q_rectangle takes two corners: 4 by 3 from (0, 5) covers
  // columns 0 to 3 and rows 5 to 7.
  q_rectwh(kOutline, 0, 5, 4, 3);
  EXPECT_EQ(block(0, 0, 9, 8),
            "000000000\n"
            "055550060\n"
            "055550060\n"
            "055550060\n"
            "000000000\n"
            "444400000\n"
            "400400000\n"
            "444400000\n");
  EXPECT_EQ(q_getcolor(), 4);
  EXPECT_EQ(q_getpixel(1, 1), 5);
}

TEST(KitDraw, ThreeDBoxAndThreeDRect) {
  clear_screen(0);
  // The 4 by 3 box is the inside, and two one-pixel rings are added around it, which makes 8 by 7
  // from (8, 8). The outer ring has colour 3 at the top and left and 1 at the bottom and right,
  // the inner ring the reverse. Colour 2 fills the inside and the corners where 1 and 3 meet.
  ThreeDBox(10, 10, 4, 3, 1, 2, 3);
  EXPECT_EQ(block(8, 8, 8, 7),
            "33333332\n"
            "31111121\n"
            "31222231\n"
            "31222231\n"
            "31222231\n"
            "32333331\n"
            "21111111\n");
  EXPECT_EQ(gxtest::count_outside(8, 8, 8, 7, 0), 320 * 200 - 56);
  clear_screen(0);
  // ThreeDRect keeps its single ring inside the given size, so nothing is added around the 4 by 3.
  ThreeDRect(10, 10, 4, 3, 1, 2, 3);
  EXPECT_EQ(block(10, 10, 4, 3),
            "3333\n"
            "3221\n"
            "3111\n");
  EXPECT_EQ(curcolor, 2) << "the drawing colour keeps the last colour used";
}

TEST(KitDraw, DrawingOffTheScreenIsCutOff) {
  clear_screen(0);
  q_setcolor(7);
  rect(-10, -10, 2, 2);
  rect(318, 198, 400, 300);
  // The inside is the whole screen, so both rings fall off it and colour 2 covers the 7 drawn
  // before.
  ThreeDBox(0, 0, 320, 200, 1, 2, 3);
  EXPECT_EQ(px(0, 0), 2);
  EXPECT_EQ(px(319, 199), 2);
  EXPECT_EQ(q_getpixel(-1, 5), 0);
  EXPECT_EQ(q_getpixel(320, 5), 0);
}

TEST(KitDraw, RectangleArithmetic) {
  // Rectangles that only touch do not overlap, and their And has no width. Or passes over an empty
  // rectangle, so the one at (9, 9) with width 0 does not stretch the result.
  struct Case {
    Rect a, b;
    int overlaps;
    Rect and_, or_;
  } cases[] = {
      {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), 1, Rect(5, 5, 5, 5), Rect(0, 0, 15, 15)},
      {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), 0, Rect(10, 0, 0, 5), Rect(0, 0, 15, 10)},
      {Rect(0, 0, 0, 0), Rect(5, 6, 7, 8), 0, Rect(0, 0, 0, 0), Rect(5, 6, 7, 8)},
      {Rect(1, 2, 3, 4), Rect(9, 9, 0, 3), 0, Rect(1, 2, 0, 0), Rect(1, 2, 3, 4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    // And and Or change the rectangle they are called on, so each works on its own copy.
    Rect a = c.a;
    a.And(c.b);
    EXPECT_EQ(a.r.x, c.and_.r.x);
    EXPECT_EQ(a.r.y, c.and_.r.y);
    EXPECT_EQ(a.r.w, c.and_.r.w);
    EXPECT_EQ(a.r.h, c.and_.r.h);
    Rect o = c.a;
    o.Or(c.b);
    EXPECT_EQ(o.r.x, c.or_.r.x);
    EXPECT_EQ(o.r.y, c.or_.r.y);
    EXPECT_EQ(o.r.w, c.or_.r.w);
    EXPECT_EQ(o.r.h, c.or_.r.h);
  }
}

TEST(KitDraw, ScreenRectangleOperations) {
  kit_graphics_startup();
  EXPECT_EQ(screenrect.r.w, 320);
  clear_screen(0);
  q_setcolor(8);
  // With -1 the current drawing colour, 8, is used.
  Rect(2, 2, 3, 2).Fill(-1);
  // Reaches only columns 0 to 3 and rows 0 to 2, so of the block just filled two pixels turn to 9.
  Rect(0, 0, 4, 3).ChangeColor(8, 9);
  // The arguments are a distance: one row down. Starting at the bottom saves the row of 8s before
  // the row above lands on it.
  Rect(2, 2, 3, 2).CopyBottomUp(0, 1);  // moved down over itself
  EXPECT_EQ(block(0, 0, 6, 5),
            "000000\n"
            "000000\n"
            "009980\n"
            "009980\n"
            "008880\n");
}
