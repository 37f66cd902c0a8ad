// GX Graphics: lines of a style and thickness, relative lines and rectangle outlines.
#include <gtest/gtest.h>

#include "platform/gx/gxgraphics.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

TEST(GxGraphics, RelativeLineFromTheCurrentPoint) {
  clear_screen(0);
  GRSETCOLOR(33);
  GRSETLINESTYLE(0xFFFF, 1);
  GRMOVETO(127, 102);
  GRLINEREL(52, 0);
  for (int x = 127; x <= 179; ++x) EXPECT_EQ(px(x, 102), 33) << x;
  EXPECT_EQ(gxtest::count_outside(127, 102, 53, 1, 33), 0);
  int x = 0, y = 0;
  GRGETPOS(&x, &y);
  EXPECT_EQ(x, 179);
  EXPECT_EQ(y, 102);
}

TEST(GxGraphics, ThickOutlinesAreCentredOnTheEdgesAndClipped) {
  clear_screen(0);
  GRSETCOLOR(14);
  GRSETLINESTYLE(0xFFFF, 3);
  GRDRAWRECT(20, 20, 30, 30);
  // Each edge is three pixels thick, one either side of the edge line.
  EXPECT_EQ(px(19, 25), 14);
  EXPECT_EQ(px(21, 25), 14);
  EXPECT_EQ(px(22, 25), 0);
  EXPECT_EQ(px(25, 31), 14);
  EXPECT_EQ(px(25, 32), 0);
  EXPECT_EQ(px(25, 25), 0);
  GRDRAWRECT(-1, -1, 400, 300);  // nothing but what is on the screen is written
  EXPECT_EQ(px(0, 0), 14);
  GRSETLINESTYLE(0xFFFF, 1);
}

TEST(GxGraphics, DashPatternStepsAlongTheLine) {
  clear_screen(0);
  GRSETCOLOR(5);
  GRSETLINESTYLE(0xF0F0, 1);
  GRLINE(0, 10, 15, 10);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(px(x, 10), (x / 4) % 2 == 0 ? 5 : 0) << x;
  EXPECT_EQ(GRSETLINESTYLE(0xFFFF, 0), -33);
  GRSETLINESTYLE(0xFFFF, 1);
}
